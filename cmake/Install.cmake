# Installing and packaging: `cmake --install` lays out the game as a desktop expects it, and
# CPack makes a Debian package of that layout.
#
#   PREFIX/games/tempo  or  PREFIX/bin/tempo     the program (see below)
#   PREFIX/share/tempo/content/                  the built content: screens, pictures, sounds, rigs
#   PREFIX/share/applications/tempo.desktop
#   PREFIX/share/icons/hicolor/256x256/apps/tempo.png
#   PREFIX/share/metainfo/io.github.tempo_devs.tempo.metainfo.xml
#   PREFIX/share/man/man6/tempo.6.gz
#   PREFIX/share/doc/tempo/                      copyright, changelog.Debian.gz, automation.md
#   PREFIX/share/lintian/overrides/tempo         what lintian reports that does not apply here
#
# The game finds its content as ../share/tempo/content beside its executable, so these
# folders are fixed rather than taken from GNUInstallDirs; games/ and bin/ are both one level
# under the prefix, so either finds it.

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/appicon ${PROJECT_BINARY_DIR}/tools/appicon)

set(TEMPO_METAINFO_ID io.github.tempo_devs.tempo)
set(TEMPO_PACKAGE_MAINTAINER "Tempo developers <tempo-devs@users.noreply.github.com>"
    CACHE STRING "The Maintainer of the Debian package: a name and a reachable address")

# The manual page carries the version; it and the changelog are shipped compressed with no
# name or time stamp in the gzip header, so that two builds give the same bytes.
find_program(TEMPO_GZIP gzip REQUIRED)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/tempo.6.in ${packaging_out}/tempo.6 @ONLY)
set(manpage ${packaging_out}/tempo.6.gz)
set(changelog ${packaging_out}/changelog.Debian.gz)
set(gzip_to [["$1" -9n -c "$2" > "$3"]])  # sh -c: GZIP SOURCE OUTPUT
add_custom_command(
  OUTPUT ${manpage}
  COMMAND sh -c "${gzip_to}" sh ${TEMPO_GZIP} ${packaging_out}/tempo.6 ${manpage}
  DEPENDS ${packaging_out}/tempo.6
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND sh -c "${gzip_to}" sh ${TEMPO_GZIP} ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
          ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(tempo_package_docs ALL DEPENDS ${manpage} ${changelog})

# Debian and the FHS put games in games/ under the system prefixes (/usr, /usr/local, both on a
# Debian user's PATH); a prefix of one's own, such as ~/.local, has only bin/ on PATH. The
# choice is made when installing, because CPack installs the same build under /usr.
install(CODE [[
  if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
    set(TEMPO_PROGRAM_DIR games)
  else()
    set(TEMPO_PROGRAM_DIR bin)
  endif()
]])
install(TARGETS tempo RUNTIME DESTINATION "\${TEMPO_PROGRAM_DIR}")
# A stripped install drops the compiler's version notes too, as Debian's own packages do.
install(CODE "set(TEMPO_OBJCOPY \"${CMAKE_OBJCOPY}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "${TEMPO_OBJCOPY}" --remove-section=.comment --remove-section=.note
                            "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${TEMPO_PROGRAM_DIR}/tempo")
  endif()
]])
# Relocations read-only and bound at start, as Debian builds its packages.
target_link_options(tempo PRIVATE LINKER:-z,relro LINKER:-z,now)

install(DIRECTORY ${PROJECT_BINARY_DIR}/content/ DESTINATION share/tempo/content)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tempo.desktop DESTINATION share/applications)
install(FILES ${TEMPO_ICON_DIR}/tempo.png DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TEMPO_METAINFO_ID}.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${manpage} DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}
              ${PROJECT_SOURCE_DIR}/docs/automation.md
        DESTINATION share/doc/tempo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides
        RENAME tempo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tempo)
set(CPACK_PACKAGE_VENDOR "Tempo developers")
set(CPACK_PACKAGE_CONTACT "${TEMPO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dance game played by dragging the pointer up and down")
# CPack keeps the lines as they are: each under 80 characters, a blank line between paragraphs.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Tempo is a short single-player game. Pick a language, watch a title and a"
       "story comic, then drag the pointer up and down to drive a character's dance:"
       "the faster the drag, the faster she moves and the more the energy gauge"
       "fills. As it fills she moves on to bigger dances, and a full gauge opens the"
       "finale and the ending."
       ""
       "Three dancers, music, sound effects and voices, a manual, and four languages:"
       "English, Japanese and both Chinese scripts. The game can also be driven by"
       "scenario scripts without a window, for tests and bug reports.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# A Debian revision, so that the package's own changelog is changelog.Debian.gz; its newest
# entry names this version.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# What the executable links (ldd, and dpkg -S for the packages), at the lowest versions that have
# the symbols it uses (as dpkg-shlibdeps reads them on Debian 12), and the font the text is
# drawn with. Listed by hand, so that a build machine's extra packages never leak into them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.18), libsdl2-image-2.0-0 (>= 2.0.5), libsdl2-ttf-2.0-0 (>= 2.20.0), \
libsdl2-mixer-2.0-0 (>= 2.6.0), zlib1g (>= 1:1.2.0), libstdc++6 (>= 11), libgcc-s1 (>= 3.0), \
libc6 (>= 2.34), fonts-noto-cjk")
include(CPack)
