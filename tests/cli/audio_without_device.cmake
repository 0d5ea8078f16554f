# Without an audio device the game says so in its own one line; the sound libraries' own
# complaints (ALSA's "Unknown PCM ...") do not reach standard error. The window opens on a
# virtual display. (A sanitizer build's leak check, quiet about the D-Bus that SDL's X11 video
# starts, lists no suppressions either.)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/quit.txt "frames 2\nquit\n")
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "xvfb-run is not installed (scripts/test installs it)")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device
                        LSAN_OPTIONS=suppressions=${SOURCE_DIR}/tests/lsan.supp:print_suppressions=0
                        ${XVFB_RUN} -a -s "-screen 0 1920x1080x24"
                        ${TEMPO} --script ${WORK_DIR}/quit.txt --data-dir ${WORK_DIR}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "status ${status}, stdout: ${out}, stderr: ${err}")
endif()
string(REGEX MATCHALL "warn: no sound: " warnings "${err}")
list(LENGTH warnings count)
if(NOT count EQUAL 1 OR NOT err MATCHES "the game plays silent\n")
  message(FATAL_ERROR "not one warning about the sound: ${err}")
endif()
# Every line is one of the game's log lines.
string(REGEX REPLACE "(debug|warn|error): [^\n]*\n" "" rest "${err}")
if(NOT rest STREQUAL "")
  message(FATAL_ERROR "lines on standard error that are not the game's: ${rest}")
endif()
