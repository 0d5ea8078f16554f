# `cmake --install` lays the game out under a prefix where it plays on its own: a whole play
# under auto-play to the ending, run from the prefix in a folder outside the source and build
# trees, with the installed content. Under a system prefix (/usr, as a package has it) the
# program goes to games/ and finds the same content from there.
get_filename_component(build_dir ${TEMPO} DIRECTORY)
string(RANDOM LENGTH 10 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 suffix)
set(temp $ENV{TMPDIR})
if(NOT temp)
  set(temp /tmp)
endif()
set(root ${temp}/tempo-install-${suffix})
set(prefix ${root}/prefix)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root}/run)

function(fail)
  string(JOIN "" message ${ARGV})
  file(REMOVE_RECURSE ${root})
  message(FATAL_ERROR "${message}")
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/lib/installed_layout.cmake)

# install_into(PREFIX [DESTDIR]): installs the build under PREFIX, staged under DESTDIR if given.
function(install_into prefix)
  set(staging "${ARGN}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${staging}
                          ${CMAKE_COMMAND} --install ${build_dir} --prefix ${prefix}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    fail("cmake --install --prefix ${prefix} (DESTDIR '${staging}'): status ${status}: ${out} ${err}")
  endif()
endfunction()

# check_layout(PREFIX PROGRAM_DIR): every file the game, a desktop and Debian look for.
function(check_layout prefix program_dir)
  foreach(file ${program_dir}/tempo share/tempo/content/manifest.json
               share/tempo/content/screens/Play.json share/tempo/content/rigs/Mirel.json
               share/tempo/content/pictures/hud/finish_normal.png
               share/tempo/content/sounds/SoSweet.wav share/applications/tempo.desktop
               share/icons/hicolor/256x256/apps/tempo.png
               share/metainfo/io.github.tempo_devs.tempo.metainfo.xml share/man/man6/tempo.6.gz
               share/doc/tempo/copyright share/doc/tempo/changelog.Debian.gz
               share/doc/tempo/automation.md)
    if(NOT EXISTS ${prefix}/${file})
      fail("not installed: ${prefix}/${file}")
    endif()
  endforeach()
  foreach(other bin games)
    if(NOT other STREQUAL program_dir AND EXISTS ${prefix}/${other}/tempo)
      fail("the program is in ${program_dir}/ and ${other}/ both under ${prefix}")
    endif()
  endforeach()
endfunction()

# As a package lays it out: a system prefix puts the program in games/, which finds the content.
set(system ${root}/system)
install_into(/usr ${system})
check_layout(${system}/usr games)
check_reads_installed_content(${system}/usr/games/tempo ${system}/usr/share/tempo/content)
file(REMOVE_RECURSE ${system})

# A prefix of one's own keeps the program in bin/, on such a user's PATH.
install_into(${prefix})
check_layout(${prefix} bin)
check_manual_page(${prefix}/share/man/man6/tempo.6.gz ${prefix}/bin/tempo)
check_copyright(${prefix}/share/doc/tempo/copyright ${SOURCE_DIR}/LICENSE)
file(READ ${prefix}/share/doc/tempo/changelog.Debian.gz header LIMIT 10 HEX)
if(NOT header STREQUAL "1f8b0800000000000203")
  fail("the changelog is not compressed with gzip -9n (no name, no time): header ${header}")
endif()
file(READ ${prefix}/share/applications/tempo.desktop desktop)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=tempo" "Icon=tempo" "Categories=Game;")
  string(FIND "${desktop}" "${line}" at)
  if(at EQUAL -1)
    fail("the desktop entry lacks ${line}: ${desktop}")
  endif()
endforeach()
# A PNG signature, then the IHDR chunk with the width and height as big-endian numbers.
file(READ ${prefix}/share/icons/hicolor/256x256/apps/tempo.png header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000010000000100")
  fail("the icon is not a 256x256 PNG: ${header}")
endif()

check_reads_installed_content(${prefix}/bin/tempo ${prefix}/share/tempo/content)

# Auto-play from the first animation to the ending, as tests/scenarios/play_scene1_auto.txt
# plays it, with a screenshot of the ending drawn from the installed pictures and font.
file(WRITE ${root}/run/play.txt
     "wait 1\nclick AutoPlayButton\nwait 0.5\nclick ManualCloseButton\nwait 37\ndump\n"
     "click FinishButton\nwait 9\ndump\nscreenshot ending.png\n")
execute_process(COMMAND ${prefix}/bin/tempo --headless --start Play --script play.txt
                        --data-dir ${root}/run/data --window 640x360
                WORKING_DIRECTORY ${root}/run
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  fail("the installed game's play: status ${status}, stdout: ${out}, stderr: ${err}")
endif()
string(REGEX MATCH "(^|\n)(warn|error): [^\n]*" problem "${err}")
if(problem)
  fail("the installed game's play logged: ${problem}\n${err}")
endif()
string(REPLACE "\n" ";" dumps "${out}")
list(FILTER dumps EXCLUDE REGEX "^$")
list(LENGTH dumps count)
if(NOT count EQUAL 2)
  fail("expected 2 dumps, got ${count}: ${out}")
endif()
list(GET dumps 0 finishable)
list(GET dumps 1 ending)
string(JSON ready GET "${finishable}" play isFinishable)
string(JSON finished GET "${ending}" play isFinished)
string(JSON shown GET "${ending}" play ending)
string(JSON mode GET "${ending}" gameMode)
if(NOT ready OR NOT finished OR NOT shown OR NOT mode STREQUAL "Finish")
  fail("not played to the ending: finishable ${ready}, finished ${finished}, ending ${shown}, "
       "gameMode ${mode}\n${out}")
endif()
file(READ ${root}/run/ending.png header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000028000000168")
  fail("the ending's screenshot is not a 640x360 PNG: ${header}")
endif()
file(REMOVE_RECURSE ${root})
