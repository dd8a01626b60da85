# Cross-compiling the engine for Linux on 64-bit ARM with Debian's
# g++-aarch64-linux-gnu; qemu-user runs what the build itself must run.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(cross_prefix aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${cross_prefix}-gcc)
set(CMAKE_CXX_COMPILER ${cross_prefix}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${cross_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The build runs its own generators (data, key and book files) under the
# emulator, which finds the ARM C and C++ runtimes in the cross toolchain's
# root.
find_program(TARNWICK_QEMU_AARCH64 qemu-aarch64)
if(TARNWICK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARNWICK_QEMU_AARCH64} -L /usr/${cross_prefix})
endif()
