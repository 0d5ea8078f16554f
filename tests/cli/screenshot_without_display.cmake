# The real binary draws a screenshot with no display to draw on.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/shot.txt "frames 2\nscreenshot ${WORK_DIR}/shots/shot.png\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${TEMPO} --headless --script ${WORK_DIR}/shot.txt --data-dir ${WORK_DIR}/data
                        --window 640x360
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/shots/shot.png)
  message(FATAL_ERROR "status ${status}, stdout: ${out}, stderr: ${err}")
endif()
# A PNG signature, then the IHDR chunk with the width and height as big-endian numbers.
file(READ ${WORK_DIR}/shots/shot.png header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000028000000168")
  message(FATAL_ERROR "not a 640x360 PNG: ${header}")
endif()
