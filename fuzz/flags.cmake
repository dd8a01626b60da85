# Compiler settings of the fuzz build, included before any target exists so
# that the engine core and every primitive library carry the coverage hooks
# the fuzzer steers by, and the sanitizers that turn a stray read into a
# finding.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz targets need clang (libFuzzer); use the fuzz preset")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# A search peeks for waiting input every PollInterval nodes. The fuzz targets
# hand the engine all of their input at once, so every search has input
# waiting; peeking sooner ends it within a few thousand nodes, which keeps one
# input to milliseconds. Node counts of unpeeked searches are unchanged.
set(TARNWICK_POLL_INTERVAL 1000 CACHE STRING "" FORCE)
