# Installs the engine as a user would get it and plays from a folder that
# has nothing of the engine's, then compares its bench figures with those of
# the engine in the build tree: the same nodes prove that the installed engine
# found its libraries and every data, key and book file.
#
#   MODE=install  cmake --install into a fresh prefix (the Linux tree)
#   MODE=zip      cpack's .zip unpacked into a fresh folder (Windows, one folder)
# BUILD_DIR, WORK_DIR, BUILT_ENGINE (the engine of the build tree); RUNNER, if
# set, starts the engine (wine for the Windows build).

cmake_minimum_required(VERSION 3.25)

function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

function(expect_file path)
  if(NOT EXISTS "${path}")
    fail("missing after ${MODE}: ${path}")
  endif()
endfunction()

# A game's worth of commands: a book move, a search out of the book (the
# mate of 1.f3 e5 2.g4, which the search must find), then a short bench: a
# fixed search that no input interrupts, so it runs to its end before the end
# of input ends the engine.
set(script "uci\nposition startpos\ngo movetime 100\nposition startpos moves f2f3 e7e5 g2g4\ngo depth 3\nbench 3\n")
function(play engine folder result)
  file(WRITE "${folder}/input.txt" "${script}")
  execute_process(
    COMMAND ${RUNNER} "${engine}"
    WORKING_DIRECTORY "${folder}"
    INPUT_FILE "${folder}/input.txt"
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status
    TIMEOUT 300)
  if(NOT status EQUAL 0)
    fail("${engine} ended with ${status}:\n${output}\n${errors}")
  endif()
  set(${result} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
set(elsewhere "${WORK_DIR}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")

if(MODE STREQUAL "install")
  set(prefix "${WORK_DIR}/prefix")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    fail("cmake --install failed")
  endif()
  set(engine "${prefix}/bin/tarnwick")
  expect_file("${prefix}/lib/tarnwick/libLIST_ROOT_MOVES.so")
  expect_file("${prefix}/share/tarnwick/databin/Starboard.bin")
  expect_file("${prefix}/share/tarnwick/mirvelkey1.mvk")
  expect_file("${prefix}/share/tarnwick/Book/pelgrin.pgq")
  expect_file("${prefix}/share/man/man6/tarnwick.6.gz")
  expect_file("${prefix}/share/doc/tarnwick/copyright")
  file(GLOB in_bin RELATIVE "${prefix}/bin" "${prefix}/bin/*")
  if(NOT in_bin STREQUAL "tarnwick")
    fail("bin/ should hold the engine alone, holds: ${in_bin}")
  endif()
elseif(MODE STREQUAL "zip")
  execute_process(COMMAND cpack -G ZIP -B "${WORK_DIR}/package"
                  WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE status OUTPUT_QUIET)
  file(GLOB archives "${WORK_DIR}/package/*.zip")
  if(NOT status EQUAL 0 OR NOT archives)
    fail("cpack -G ZIP failed")
  endif()
  set(unpacked "${WORK_DIR}/unpacked")
  file(MAKE_DIRECTORY "${unpacked}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf ${archives} WORKING_DIRECTORY "${unpacked}")
  file(GLOB top RELATIVE "${unpacked}" "${unpacked}/*")
  list(LENGTH top folders)
  if(NOT folders EQUAL 1)
    fail("the archive should hold one folder, holds: ${top}")
  endif()
  set(engine "${unpacked}/${top}/tarnwick.exe")
  expect_file("${unpacked}/${top}/LIST_ROOT_MOVES.dll")
  expect_file("${unpacked}/${top}/databin/Starboard.bin")
  expect_file("${unpacked}/${top}/Book/pelgrin.pgq")
  expect_file("${unpacked}/${top}/LICENSE")
else()
  fail("MODE must be install or zip")
endif()

play("${engine}" "${elsewhere}" installed)
foreach(expected "\nuciok\n" "\nbestmove " "\nbench total: nodes ")
  string(FIND "${installed}" "${expected}" at)
  if(at EQUAL -1)
    fail("the installed engine did not answer '${expected}':\n${installed}")
  endif()
endforeach()
string(FIND "${installed}" "info string" at)
if(NOT at EQUAL -1)
  fail("the installed engine complained:\n${installed}")
endif()
# The first move comes from the book, found in the installed tree: a move
# played without a search line before it (without the book the engine would
# search and report); the second from the search, which must see the mate.
string(FIND "${installed}" "\nuciok\n" started REVERSE)
string(SUBSTRING "${installed}" ${started} -1 after_start)
string(FIND "${after_start}" "\nbestmove " first_move)
string(SUBSTRING "${after_start}" 0 ${first_move} before_first_move)
if(before_first_move MATCHES "info depth")
  fail("the installed engine did not play its first move from the book:\n${installed}")
endif()
string(FIND "${installed}" "\nbestmove d8h4" at)
if(at EQUAL -1)
  fail("the installed engine did not find the mate in one:\n${installed}")
endif()

# The same bench by the engine in the build tree: the installed engine must
# count the same nodes.
file(MAKE_DIRECTORY "${WORK_DIR}/reference")
play("${BUILT_ENGINE}" "${WORK_DIR}/reference" built)
string(REGEX MATCHALL "\nbench[^\n]*" installed_lines "${installed}")
string(REGEX MATCHALL "\nbench[^\n]*" built_lines "${built}")
string(REGEX REPLACE " (nps|time) [0-9]+" "" installed_lines "${installed_lines}")
string(REGEX REPLACE " (nps|time) [0-9]+" "" built_lines "${built_lines}")
if(NOT installed_lines STREQUAL built_lines)
  fail("installed and built engines differ:\n${installed_lines}\n--\n${built_lines}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
