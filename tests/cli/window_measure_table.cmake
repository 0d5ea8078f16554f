# bench/window/measure.sh's table from runs given to it: where the floor takes more memory than
# the game (the floor's OpenGL probe on a machine without a GPU), the memory column shows the
# game's total, never a negative figure.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# FIRST_FRAME_MS PEAK_KIB CPU_SECONDS, one run a line.
file(WRITE ${WORK_DIR}/floor.runs "191 107300 7.3\n180 107000 7.1\n200 107400 7.5\n")
file(WRITE ${WORK_DIR}/game.runs "113 35000 0.95\n110 35100 0.96\n115 34900 0.94\n")
execute_process(COMMAND bash ${SOURCE_DIR}/bench/window/measure.sh --table ${WORK_DIR}/floor.runs
                        ${WORK_DIR}/game.runs
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(memory "| peak memory (MiB) | 104.8 | 34.2 | 34.2 MiB in all | within 64 MiB | yes |")
string(FIND "${out}" "${memory}" found)
if(NOT status EQUAL 0 OR found EQUAL -1 OR out MATCHES "\\| -[0-9]")
  message(FATAL_ERROR "status ${status}, stdout: ${out}, stderr: ${err}")
endif()
