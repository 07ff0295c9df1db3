# Install rules and the Debian package. Included by the top-level
# CMakeLists.txt for the X11 build, once the korvex target exists.
# Debian puts games in /usr/games, which is on every user's PATH; the
# programs only korvex starts stay off it (KORVEX_INSTALL_HELPERDIR).
set(KORVEX_APP_ID example.korvex.Korvex)

install(TARGETS korvex RUNTIME DESTINATION ${KORVEX_INSTALL_GAMESDIR})
install(TARGETS korvex-refusal korvex-card korvex-tray RUNTIME DESTINATION ${KORVEX_INSTALL_HELPERDIR})
install(FILES data/${KORVEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/korvex.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES data/icons/${size}x${size}/korvex.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# KWin lets only a program whose desktop entry asks for it use its fake
# input, the one way to move the pointer on KDE Plasma's Wayland session;
# the entry names the program by its installed path.
if(TARGET korvex_platform_kwin)
  set(KORVEX_PROGRAM /usr/${KORVEX_INSTALL_GAMESDIR}/korvex)
  configure_file(data/korvex-fake-input.desktop.in ${CMAKE_BINARY_DIR}/data/korvex-fake-input.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/data/korvex-fake-input.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

configure_file(data/${KORVEX_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/data/${KORVEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${KORVEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages go in compressed, as Debian keeps them.
configure_file(data/korvex.6 ${CMAKE_BINARY_DIR}/data/korvex.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data/korvex.6.gz
                   COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/data/korvex.6
                   DEPENDS ${CMAKE_BINARY_DIR}/data/korvex.6)
add_custom_target(korvex_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/data/korvex.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/data/korvex.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvex RENAME copyright)

# cpack -G DEB in the build folder makes korvex_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvex)
set(CPACK_PACKAGE_VENDOR "The Korvex crew")
set(CPACK_PACKAGE_CONTACT "The Korvex crew <crew@korvex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop toy that shoots at the mouse pointer")
set(CPACK_PACKAGE_INSTALL_DIRECTORY korvex)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://korvex.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its fonts at run time: the title card asks for Arial, for which
# Liberation Sans stands in, and Arial Black, which fontconfig gives DejaVu
# Sans (with Liberation alone it falls to a monospaced face).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
# On KDE Plasma's Wayland session Qt draws through its Wayland platform, with
# the layer-shell plugin; both load at run time.
if(TARGET korvex_platform_kwin)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-wayland, layer-shell-qt")
endif()
# Under the summary line; CPack indents it as a control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "After a title card, Korvex lays a transparent overlay over the whole
screen. A launcher in the bottom-left corner fires bullets and homing
missiles at the mouse pointer. A hit captures the pointer: it is hidden,
dragged down the screen under a parachute and let go below the bottom edge.

Hold Esc down for two seconds to stop it. It runs on X11 desktops, on
GNOME's Wayland session through its own GNOME Shell extension and, where
built with layer-shell-qt, on KDE Plasma's Wayland session through a KWin
script (press Meta+Shift+Esc to stop it there); other Wayland sessions are
refused.")
include(CPack)
