# Profile-guided optimisation (GCC). A build configured with
# TARNWICK_PROFILE=generate is instrumented: what it runs writes a profile
# into TARNWICK_PROFILE_DIR. A build with TARNWICK_PROFILE=use optimises the
# engine and the primitives for the profile found there, and is an ordinary
# build when there is none. The profile is keyed by each object's path within
# its build tree, so that one taken in one tree serves another; a source
# changed since the profile was taken is built without it for the parts that
# changed.
set(TARNWICK_PROFILE "off" CACHE STRING "Profile-guided optimisation: off, generate or use")
set_property(CACHE TARNWICK_PROFILE PROPERTY STRINGS off generate use)
set(TARNWICK_PROFILE_DIR "${CMAKE_SOURCE_DIR}/build/profile-data" CACHE PATH
    "Where the instrumented build writes its profile and the optimised build reads it")

if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  if(NOT TARNWICK_PROFILE STREQUAL "off")
    message(STATUS "Profile-guided optimisation: only with GCC on Linux; built without")
  endif()
  return()
endif()

set(profile_path_flags "-fprofile-dir=${TARNWICK_PROFILE_DIR}"
    "-fprofile-prefix-path=${CMAKE_BINARY_DIR}")
if(TARNWICK_PROFILE STREQUAL "generate")
  # Atomic counters: the searches with several threads update them too.
  add_compile_options(-fprofile-generate -fprofile-update=atomic ${profile_path_flags})
  add_link_options(-fprofile-generate)
  message(STATUS "Profile-guided optimisation: instrumented, profile to ${TARNWICK_PROFILE_DIR}")
elseif(TARNWICK_PROFILE STREQUAL "use")
  file(GLOB_RECURSE profiles "${TARNWICK_PROFILE_DIR}/*.gcda")
  list(LENGTH profiles profile_count)
  if(profile_count GREATER 0)
    # Code the profile never ran is still optimised for speed, and a file
    # without a profile (or with a stale one) is no reason to fail.
    add_compile_options(-fprofile-use -fprofile-partial-training ${profile_path_flags}
                        -Wno-missing-profile -Wno-coverage-mismatch)
    message(STATUS "Profile-guided optimisation: ${profile_count} profiles in ${TARNWICK_PROFILE_DIR}")
  else()
    message(STATUS "Profile-guided optimisation: no profile in ${TARNWICK_PROFILE_DIR}; built without")
  endif()
endif()
