# Packages of the installed tree: a .tar.gz and a .deb on Linux (the .deb
# installs under /usr, CPack's default for it, with the engine in /usr/games),
# a .zip on Windows holding one folder with the executable, its DLLs and its
# files.
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Tarnwick developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "UCI chess engine")
# Lines of at most 80 characters, as the .deb's description wants them.
set(CPACK_PACKAGE_DESCRIPTION "A chess engine for the UCI protocol: a chess interface starts it and plays
through it. It has no window and needs no configuration.")
set(TARNWICK_PACKAGE_CONTACT "Tarnwick developers <tarnwick@tarnwick.invalid>"
    CACHE STRING "Maintainer named by the packages")
set(CPACK_PACKAGE_CONTACT "${TARNWICK_PACKAGE_CONTACT}")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR "TGZ;DEB")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_layout.cmake)
  # The archive's name tells the processor; the package's architecture is
  # the target's, whatever machine built it.
  set(CPACK_SYSTEM_NAME Linux-${CMAKE_SYSTEM_PROCESSOR})
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  endif()
  # The runtime the engine and its libraries need, at the versions whose
  # symbols they use (objdump -T: GLIBC_2.34, GLIBCXX_3.4.29 of GCC 11,
  # GCC_3.0). Named here rather than by dpkg-shlibdeps: that reads the build
  # machine's package database, which holds no libraries of a cross target,
  # and with it CPack adds ldconfig calls for the private libraries in
  # lib/tarnwick, which are no business of the linker's cache.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 11)")
endif()

include(CPack)
