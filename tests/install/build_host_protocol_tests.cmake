# Configures the release preset in SOURCE_DIR and builds its protocol tests
# (with the engine, libraries and files they start).
foreach(step "--preset;release" "--build;--preset;release;--target;protocol_tests")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake ${step} failed (${status})")
  endif()
endforeach()
