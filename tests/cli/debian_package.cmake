# The Debian package that CPack makes passes Debian's own checkers with no error and no warning:
# lintian on the .deb, appstreamcli on its metainfo, desktop-file-validate on its desktop entry,
# man on its manual page. Then the packaged program, from /usr/games, plays with the packaged
# content. CPack works in this test's own folder, so it races with no other test or build.
get_filename_component(build_dir ${TEMPO} DIRECTORY)
set(work ${WORK_DIR})
set(root ${work}/root)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/run)

# A failure keeps the work folder, under the build tree, to look into.
function(fail)
  string(JOIN "" message ${ARGV})
  message(FATAL_ERROR "${message}")
endfunction()

get_filename_component(cmake_bin ${CMAKE_COMMAND} DIRECTORY)
find_program(cpack NAMES cpack HINTS ${cmake_bin} NO_DEFAULT_PATH)
foreach(tool lintian appstreamcli desktop-file-validate man dpkg-deb gzip)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    fail("${tool} is missing: scripts/deps.sh installs it (TEST_PACKAGES)")
  endif()
endforeach()
if(NOT cpack)
  fail("cpack is missing beside ${CMAKE_COMMAND}")
endif()

# run(NAME COMMAND...): runs the command in the run folder; NAME_status, NAME_out, NAME_err.
macro(run name)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${work}/run RESULT_VARIABLE ${name}_status
                  OUTPUT_VARIABLE ${name}_out ERROR_VARIABLE ${name}_err)
endmacro()

run(cpack ${cpack} --config ${build_dir}/CPackConfig.cmake -G DEB -B ${work}/out)
file(GLOB debs ${work}/out/*.deb)
list(LENGTH debs count)
if(NOT cpack_status EQUAL 0 OR NOT count EQUAL 1)
  fail("cpack: status ${cpack_status}, packages: ${debs}\n${cpack_out}${cpack_err}")
endif()
set(deb ${debs})

run(lintian lintian --pedantic --display-info ${deb})
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" complaints "${lintian_out}")
if(complaints OR NOT lintian_status EQUAL 0)
  fail("lintian (status ${lintian_status}) on ${deb}:\n${lintian_out}${lintian_err}")
endif()

run(unpack dpkg-deb -x ${deb} ${root})
run(fields dpkg-deb -f ${deb} Version Section)
if(NOT unpack_status EQUAL 0 OR NOT fields_status EQUAL 0)
  fail("dpkg-deb: ${unpack_err}${fields_err}")
endif()
string(REGEX MATCH "Version: ([^\n]*)" _ "${fields_out}")
set(package_version ${CMAKE_MATCH_1})
if(NOT fields_out MATCHES "Section: games" OR NOT EXISTS ${root}/usr/games/tempo
   OR EXISTS ${root}/usr/bin/tempo)
  fail("a games-section package has its program in /usr/games only:\n"
                      "${fields_out}")
endif()

# The newest changelog entry is this version; the metainfo's newest release is its upstream one.
run(changelog gzip -dc ${root}/usr/share/doc/tempo/changelog.Debian.gz)
string(REGEX MATCH "^tempo \\(([^)]+)\\)" _ "${changelog_out}")
if(NOT CMAKE_MATCH_1 STREQUAL package_version)
  fail("the changelog's newest entry is '${CMAKE_MATCH_1}', the package's "
                      "version ${package_version}: add an entry to packaging/changelog.Debian")
endif()
file(GLOB metainfo ${root}/usr/share/metainfo/*.metainfo.xml)
file(READ ${metainfo} metainfo_text)
string(REGEX MATCH "<release version=\"([^\"]+)\"" _ "${metainfo_text}")
set(release ${CMAKE_MATCH_1})
string(REGEX REPLACE "-[^-]*$" "" upstream_version ${package_version})
if(NOT release STREQUAL upstream_version)
  fail("the metainfo's newest release is '${release}', the package's "
                      "${upstream_version}")
endif()

run(appstream appstreamcli validate --no-net ${metainfo})
if(NOT appstream_status EQUAL 0 OR appstream_out MATCHES "(^|\n)[EW]: ")
  fail("appstreamcli validate: status ${appstream_status}:\n"
                      "${appstream_out}${appstream_err}")
endif()
run(desktop desktop-file-validate ${root}/usr/share/applications/tempo.desktop)
if(NOT desktop_status EQUAL 0 OR NOT "${desktop_out}${desktop_err}" STREQUAL "")
  fail("desktop-file-validate: status ${desktop_status}:\n"
                      "${desktop_out}${desktop_err}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/lib/installed_layout.cmake)
check_manual_page(${root}/usr/share/man/man6/tempo.6.gz ${root}/usr/games/tempo)
check_copyright(${root}/usr/share/doc/tempo/copyright ${SOURCE_DIR}/LICENSE)
check_reads_installed_content(${root}/usr/games/tempo ${root}/usr/share/tempo/content)

# A short headless run of the packaged, stripped program from /usr/games.
file(WRITE ${work}/run/play.txt "wait 1\nclick AutoPlayButton\nwait 2\ndump\n")
run(play ${root}/usr/games/tempo --headless --start Play --data-dir ${work}/run/data
    --script play.txt)
string(REGEX MATCH "(^|\n)(warn|error): [^\n]*" problem "${play_err}")
if(NOT play_status EQUAL 0 OR problem OR NOT play_out MATCHES "\"gameMode\"")
  fail("the packaged game's run: status ${play_status}\n${play_out}${play_err}")
endif()
file(REMOVE_RECURSE ${work})
