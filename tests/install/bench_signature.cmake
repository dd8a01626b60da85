# "bench" of ENGINE (started by RUNNER) counts EXPECTED nodes in total.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(WRITE "${WORK_DIR}/input.txt" "uci\nbench\n")
execute_process(
  COMMAND ${RUNNER} "${ENGINE}"
  WORKING_DIRECTORY "${WORK_DIR}"
  INPUT_FILE "${WORK_DIR}/input.txt"
  OUTPUT_VARIABLE output
  RESULT_VARIABLE status
  TIMEOUT 3000)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the engine ended with ${status}:\n${output}")
endif()
string(REGEX MATCH "\nbench total: nodes ([0-9]+)" total "${output}")
if(NOT CMAKE_MATCH_1 STREQUAL EXPECTED)
  message(FATAL_ERROR "bench total '${CMAKE_MATCH_1}', wanted ${EXPECTED}:\n${output}")
endif()
message(STATUS "bench total: ${CMAKE_MATCH_1} nodes\n${total}")
file(REMOVE_RECURSE "${WORK_DIR}")
