# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a build configured for Debian's games layout
#   cmake -S . -B build-deb -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
#         -DVESK_DATADIR=share/games/vesk -DVESK_TESTS=OFF -DVESK_BENCH=OFF
#   cmake --build build-deb && (cd build-deb && cpack -G DEB)
# Dependencies: the shared libraries' packages (dpkg-shlibdeps) and the fonts and MIDI
# patches the game draws and plays with, which stay the system's packages.

# The documentation every Debian package carries, compressed as policy wants (the
# package is native: its changelog is changelog.gz).
set(VESK_DEB_DOC ${PROJECT_BINARY_DIR}/debian-doc)
find_program(VESK_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${VESK_DEB_DOC}/changelog.gz ${VESK_DEB_DOC}/vesk.6.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VESK_DEB_DOC}
  COMMAND ${VESK_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/dist/changelog.Debian > ${VESK_DEB_DOC}/changelog.gz
  COMMAND ${VESK_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/dist/vesk.6 > ${VESK_DEB_DOC}/vesk.6.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/changelog.Debian ${PROJECT_SOURCE_DIR}/dist/vesk.6
  COMMENT "Compressing the manual page and the Debian changelog")
add_custom_target(vesk_deb_doc ALL DEPENDS ${VESK_DEB_DOC}/changelog.gz ${VESK_DEB_DOC}/vesk.6.gz)
install(FILES ${VESK_DEB_DOC}/vesk.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright ${VESK_DEB_DOC}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vesk)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The VESK for Linux developers")
set(CPACK_PACKAGE_CONTACT "The VESK for Linux developers <vesk@oruneth.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese 2D role-playing game with a world of its own")
set(CPACK_PACKAGE_DESCRIPTION
    "RPG VESK ~ Oruneth ~ is a Japanese 2D role-playing game: lead a party
across the land of Oruneth, fight active-time battles, descend into random
dungeons, and grow techniques, traits and weapons. Its pictures, music and
story are its own.
.
The game draws a small pixel screen scaled by whole numbers, in a window or
in fullscreen, and plays with the keyboard or any game controller. Its texts
are Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/oruneth/vesk)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, freepats")
# The crisp 10-pixel font; without it those texts are drawn with IPAGothic (Debian
# does not let a package depend on an X font package).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-mplus")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Only the directories the package owns; /usr, /usr/share and the like are the system's.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
