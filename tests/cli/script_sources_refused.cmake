# Script sources that are not a script of a sane size, and a screenshot the disk does not take:
# usage or script errors (status 2), with nothing run and nothing on standard output.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# expect_refused(MESSAGE ARGS...): status 2, MESSAGE on standard error, empty standard output.
function(expect_refused message)
  execute_process(COMMAND ${TEMPO} --headless --data-dir ${WORK_DIR}/data ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "${message}" found)
  if(NOT status EQUAL 2 OR found EQUAL -1 OR NOT out STREQUAL "")
    message(FATAL_ERROR "${ARGN}: status ${status}, stdout: ${out}, stderr: ${err}")
  endif()
endfunction()

# An endless source once filled the memory (std::bad_alloc); a folder once ran as an empty script.
expect_refused("script: /dev/zero is larger than 4 MiB, the most a script may be" --script /dev/zero)
expect_refused("script: ${WORK_DIR} is a directory, not a script" --script ${WORK_DIR})

# /dev/full takes the file's opening and refuses its bytes: once reported as written. The
# message names the line, the file and the reason.
execute_process(COMMAND stat -c %F /dev/full OUTPUT_VARIABLE kind OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
if(NOT kind STREQUAL "character special file")
  message(FATAL_ERROR "/dev/full is missing; restore it with: mknod -m 666 /dev/full c 1 7")
endif()
file(WRITE ${WORK_DIR}/full.txt "frames 1\nscreenshot /dev/full\ndump\n")
expect_refused("script:2: cannot write the screenshot /dev/full: " --script ${WORK_DIR}/full.txt)
expect_refused("No space left on device" --script ${WORK_DIR}/full.txt)
