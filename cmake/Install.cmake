# Installing and packaging: `cmake --install` lays out the game as a desktop expects it, and
# CPack makes a Debian package of that layout.
#
#   PREFIX/bin/tempo
#   PREFIX/share/tempo/content/                  the built content: screens, pictures, sounds, rigs
#   PREFIX/share/applications/tempo.desktop
#   PREFIX/share/icons/hicolor/256x256/apps/tempo.png
#
# The game finds its content as ../share/tempo/content beside its executable, so these two
# folders are fixed rather than taken from GNUInstallDirs.

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/appicon ${PROJECT_BINARY_DIR}/tools/appicon)

install(TARGETS tempo RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_BINARY_DIR}/content/ DESTINATION share/tempo/content)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tempo.desktop DESTINATION share/applications)
install(FILES ${TEMPO_ICON_DIR}/tempo.png DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tempo)
set(CPACK_PACKAGE_VENDOR "Tempo")
set(CPACK_PACKAGE_CONTACT "Tempo developers <tempo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A short game: drag up and down to set the dancers' tempo")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick a language, watch a title and a story comic, then drag the pointer up and down to \
drive a character's dance and fill an energy gauge until the finish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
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
