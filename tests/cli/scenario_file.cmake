# The committed scenario runs through the real binary: dumps on stdout, log lines on stderr.
file(REMOVE_RECURSE ${WORK_DIR}/data)  # a first run each time
execute_process(COMMAND ${TEMPO} --headless --script ${SOURCE_DIR}/tests/scenarios/first_run.txt
                        --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\"load AdvE\"" loads "${out}")
list(LENGTH loads count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "status ${status}, loads of AdvE: ${count}, stdout: ${out}, stderr: ${err}")
endif()
