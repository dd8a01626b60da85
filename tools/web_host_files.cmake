# The data, key and book files of the web build, written by a native build of
# this source tree in <build>/host (only what the files need: the generators,
# the engine's code and the primitive libraries that the book's builder binds).
include(ExternalProject)

set(host_folder ${CMAKE_BINARY_DIR}/host)
set(host_files
  databin/Starboard.bin databin/Transkqv.bin databin/Double.vec
  mirvelkey1.mvk mirvelkey2.mvk Book/pelgrin.pgq)
list(TRANSFORM host_files PREPEND ${host_folder}/bin/ OUTPUT_VARIABLE host_outputs)
list(TRANSFORM host_files PREPEND ${TARNWICK_OUTPUT_DIR}/ OUTPUT_VARIABLE web_outputs)

# A native build of this same source tree that is already up to date (the
# release build, in CI) may lend its files instead, which saves building the
# generators again: -DTARNWICK_HOST_FILES=<its bin folder>.
set(TARNWICK_HOST_FILES "" CACHE PATH
  "bin folder of an up-to-date native build of this tree whose data, key and book files to take")
if(TARNWICK_HOST_FILES)
  set(host_bin ${TARNWICK_HOST_FILES})
  list(TRANSFORM host_files PREPEND ${host_bin}/ OUTPUT_VARIABLE host_outputs)
  add_custom_target(host_files)
else()
  set(host_bin ${host_folder}/bin)
  # The host build must not see emscripten's compilers: they come from the
  # toolchain file, which is not passed on.
  ExternalProject_Add(host_files
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${host_folder}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF
               -DCMAKE_CXX_COMPILER=c++
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_folder} --target data_files --parallel 2
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_outputs})
endif()

set(copies "")
foreach(file IN LISTS host_files)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${host_bin}/${file}
       ${TARNWICK_OUTPUT_DIR}/${file})
endforeach()
add_custom_command(
  OUTPUT ${web_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TARNWICK_OUTPUT_DIR}/databin ${TARNWICK_OUTPUT_DIR}/Book
  ${copies}
  DEPENDS host_files ${host_outputs}
  COMMENT "Copying the data, key and book files of the native build")
add_custom_target(data_files DEPENDS ${web_outputs})
