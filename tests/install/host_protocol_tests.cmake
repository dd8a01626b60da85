# The protocol tests that drive a cross-built engine (under wine or qemu) are
# a program of the build machine: the release preset's, which a cross build,
# configured with a toolchain for another system, cannot make itself. A fresh
# clone has none, so a set-up test configures the release preset and builds
# that program, before any test that needs it; when the release build is up
# to date, it has nothing to do.

set(TARNWICK_HOST_PROTOCOL_TESTS ${PROJECT_SOURCE_DIR}/build/release/bin/protocol_tests
    CACHE FILEPATH "Protocol test program of a Linux build, run against a cross-built engine")

# Adds the set-up test NAME, which the tests that run the program require
# through the fixture host_protocol_tests. A program named by hand is taken as
# it is.
function(tarnwick_host_protocol_tests name)
  if(NOT TARNWICK_HOST_PROTOCOL_TESTS STREQUAL "${PROJECT_SOURCE_DIR}/build/release/bin/protocol_tests")
    return()
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -P ${PROJECT_SOURCE_DIR}/tests/install/build_host_protocol_tests.cmake)
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP host_protocol_tests TIMEOUT 3600)
endfunction()
