# --help and --version answer on standard output and exit 0.
execute_process(COMMAND ${TEMPO} --help RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "usage: tempo")
  message(FATAL_ERROR "--help: status ${status}, output: ${out}")
endif()
execute_process(COMMAND ${TEMPO} --version RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^tempo [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version: status ${status}, output: ${out}")
endif()
