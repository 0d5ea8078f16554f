# The committed scenario runs through the real binary: dumps on stdout, log lines on stderr.
execute_process(COMMAND ${TEMPO} --headless --script ${SOURCE_DIR}/tests/scenarios/enter_and_leave.txt
                        --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\"load DemoB\"" loads "${out}")
list(LENGTH loads count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "status ${status}, loads of DemoB: ${count}, stdout: ${out}, stderr: ${err}")
endif()
