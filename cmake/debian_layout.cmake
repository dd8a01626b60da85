# Run by CPack on the staged tree before each package is made. Debian keeps
# the programs of its games section in /usr/games, so the .deb moves the
# engine there; from /usr/games it still finds ../lib/tarnwick and
# ../share/tarnwick. The .tar.gz keeps bin/, where a prefix puts it.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(GLOB_RECURSE engines "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/tarnwick")
list(LENGTH engines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one bin/tarnwick in the staged tree, found: ${engines}")
endif()
get_filename_component(bin "${engines}" DIRECTORY)
get_filename_component(prefix "${bin}" DIRECTORY)
file(MAKE_DIRECTORY "${prefix}/games")
file(RENAME "${engines}" "${prefix}/games/tarnwick")
file(GLOB left "${bin}/*")
if(left)
  message(FATAL_ERROR "bin/ holds more than the engine: ${left}")
endif()
file(REMOVE_RECURSE "${bin}")
