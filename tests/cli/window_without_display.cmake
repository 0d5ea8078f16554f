# A window run with no display to open it on ends at once with status 1 and says so, whether
# SDL finds no video driver at all or falls back on one that shows nothing; before the fix it
# ran unseen until killed. A headless run needs no display (screenshot_without_display).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/quit.txt "frames 2\nquit\n")
set(no_display --unset=DISPLAY --unset=WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy)
foreach(driver "" offscreen dummy)
  set(environment ${no_display})
  if(driver)
    list(APPEND environment SDL_VIDEODRIVER=${driver})
  endif()
  foreach(scripted OFF ON)
    set(script)
    if(scripted)
      set(script --script ${WORK_DIR}/quit.txt)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
                            ${TEMPO} ${script} --data-dir ${WORK_DIR}/data
                    TIMEOUT 30
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 1 OR NOT err MATCHES "tempo: no display to open the window on")
      message(FATAL_ERROR "driver '${driver}' ${script}: status ${status}, stdout: ${out}, "
                          "stderr: ${err}")
    endif()
  endforeach()
endforeach()
