# Configuring the build tree again, as run.sh does at every start, and building the program must
# leave an up-to-date program alone: nothing is compiled or linked.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SRC} -B ${BIN} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring ${BIN} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BIN} --target controller
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the program failed:\n${out}")
endif()
if(out MATCHES "Building CXX|Linking CXX|Stamping the software time")
  message(FATAL_ERROR "an up-to-date program was built again:\n${out}")
endif()
