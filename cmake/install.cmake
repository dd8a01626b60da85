# Installing a runnable engine. On Linux the conventional tree:
#   bin/tarnwick
#   lib/tarnwick/lib<NAME>.so          the primitive libraries
#   share/tarnwick/databin/ Book/ *.mvk the data, key and book files
#   share/man/man6/tarnwick.6.gz       the manual page
#   share/doc/tarnwick/                the README, and the licence as copyright
# The engine finds these from its own folder (../lib/tarnwick,
# ../share/tarnwick), so the tree works under any prefix. On Windows
# everything stays in one folder, as the build lays it out, so that an
# unpacked archive runs wherever it lands.
if(WIN32)
  set(TARNWICK_INSTALL_BINDIR .)
  set(TARNWICK_INSTALL_LIBDIR .)
  set(TARNWICK_INSTALL_DATADIR .)
else()
  set(TARNWICK_INSTALL_BINDIR bin)
  set(TARNWICK_INSTALL_LIBDIR lib/tarnwick)
  set(TARNWICK_INSTALL_DATADIR share/tarnwick)
endif()

install(TARGETS tarnwick RUNTIME DESTINATION ${TARNWICK_INSTALL_BINDIR})
# Each library is installed byte for byte as the build made it (stripped at
# link time in an optimised build): the engine refuses one whose size or
# digest differs from the build's record, and a strip at install time would
# change both. A Windows DLL is the run-time file; its import library is for
# linkers only and stays out. A shared library on Linux is read and mapped,
# never run by itself: it is installed without the execute bits (0644), as
# Debian wants.
if(WIN32)
  set(library_install PROGRAMS)
else()
  set(library_install FILES)
endif()
foreach(name IN LISTS TARNWICK_PRIMITIVES)
  install(${library_install} $<TARGET_FILE:${name}> DESTINATION ${TARNWICK_INSTALL_LIBDIR})
endforeach()
# A stripped install, such as the packages', also drops the executable's
# notes of the compilers' versions (.comment) that strip keeps: nothing reads
# them, and Debian counts them as needless bytes. The libraries lost theirs
# when they were built.
if(NOT WIN32)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\${root}/${TARNWICK_INSTALL_BINDIR}/tarnwick\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
install(FILES ${TARNWICK_OUTPUT_DIR}/mirvelkey1.mvk ${TARNWICK_OUTPUT_DIR}/mirvelkey2.mvk
  DESTINATION ${TARNWICK_INSTALL_DATADIR})
install(FILES
  ${TARNWICK_OUTPUT_DIR}/databin/Starboard.bin
  ${TARNWICK_OUTPUT_DIR}/databin/Transkqv.bin
  ${TARNWICK_OUTPUT_DIR}/databin/Double.vec
  DESTINATION ${TARNWICK_INSTALL_DATADIR}/databin)
install(FILES ${TARNWICK_OUTPUT_DIR}/Book/pelgrin.pgq DESTINATION ${TARNWICK_INSTALL_DATADIR}/Book)
# The documents: on Linux where the system keeps them (the licence as the
# package's copyright file, which Debian wants there under that name, and the
# changelog that a native Debian package must carry) and the manual page;
# both gzipped, as Debian's policy asks and man and zless read anywhere. On
# Windows in the one folder, beside the executable.
if(WIN32)
  install(FILES README.md LICENSE DESTINATION .)
else()
  install(FILES README.md DESTINATION share/doc/tarnwick)
  install(FILES LICENSE DESTINATION share/doc/tarnwick RENAME copyright)
  find_program(TARNWICK_GZIP gzip REQUIRED)
  # Installs docs/NAME as NAME.gz in DESTINATION; -n leaves the time out, so
  # that the same source gives the same package.
  function(tarnwick_install_gzipped name destination)
    set(copy ${CMAKE_BINARY_DIR}/docs/${name})
    add_custom_command(
      OUTPUT ${copy}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/${name} ${copy}
      COMMAND ${TARNWICK_GZIP} -9nf ${copy}
      DEPENDS ${PROJECT_SOURCE_DIR}/docs/${name}
      COMMENT "Compressing docs/${name}")
    string(REPLACE "." "_" target gzipped_${name})
    add_custom_target(${target} ALL DEPENDS ${copy}.gz)
    install(FILES ${copy}.gz DESTINATION ${destination})
  endfunction()
  tarnwick_install_gzipped(tarnwick.6 share/man/man6)
  tarnwick_install_gzipped(changelog share/doc/tarnwick)
endif()
