# A malformed script line exits with status 2 and names the line; nothing goes to stdout.
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/bad.txt "dump\nframes 3\nframes three\n")
execute_process(COMMAND ${TEMPO} --headless --script ${WORK_DIR}/bad.txt --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2 OR NOT err MATCHES "script:3: " OR NOT out STREQUAL "")
  message(FATAL_ERROR "status ${status}, stdout: ${out}, stderr: ${err}")
endif()
execute_process(COMMAND ${TEMPO} --headless --script ${WORK_DIR}/missing.txt
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "a missing script file: status ${status}, stderr: ${err}")
endif()
