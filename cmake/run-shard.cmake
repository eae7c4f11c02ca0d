# Runs one shard of a test program (cmake -P, the command of a <folder>.shard<i> entry): the program
# with its report written at the end of the run. A program that ends before its tests were run to
# the end (a quit left posted by one test ends the process at the next wait of a later one, with
# exit code 0) writes no report: the shard fails, naming the cause, instead of passing with the rest
# of its tests never run.
# In: PROGRAM, REPORT (the report file, removed first), TIMEOUT (seconds; the program is stopped
# after it, before ctest's own limit in ./test.sh (900 s) would stop only this script and leave the
# program running).
file(REMOVE "${REPORT}")
execute_process(COMMAND "${PROGRAM}" "--gtest_output=xml:${REPORT}" RESULT_VARIABLE rc
                TIMEOUT ${TIMEOUT})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${rc}")
endif()
if(NOT EXISTS "${REPORT}")
  message(FATAL_ERROR "${PROGRAM} ended before its tests were run to the end (exit code 0, no report "
                      "written): a test left a quit posted or stopped the process")
endif()
