# The Debian package: `cpack -G DEB` in a build configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/package does both).

set(CPACK_PACKAGE_NAME quendo)
set(CPACK_PACKAGE_VENDOR "Quendo")
if(QUENDO_SUPPORT_MAIL)
  set(CPACK_PACKAGE_CONTACT "Quendo <${QUENDO_SUPPORT_MAIL}>")
else()
  set(CPACK_PACKAGE_CONTACT "Quendo developers")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory game for one to four players")
set(CPACK_PACKAGE_DESCRIPTION
    "Quendo deals a board of 12 to 72 face-down cards from one of nineteen themes;\n\
the players uncover two at a time and try to find the pairs. One player plays\n\
against the clock for a top-ten list, two to four take turns. With sound\n\
effects, background music, the player's own pictures and five languages.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # quendo_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(QUENDO_HOMEPAGE MATCHES "^https?://")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUENDO_HOMEPAGE})
endif()
# The shared libraries (Qt, FluidSynth, PulseAudio's client) come from
# dpkg-shlibdeps; these are what the program loads or reads without linking:
# the soundfont of the music, the font of the highscore list, Qt's own texts
# in the game's languages, and the image plugins for the player's pictures.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "timgm6mb-soundfont, fonts-comic-neue, qt6-translations-l10n, qt6-image-formats-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

set(CPACK_GENERATOR DEB)
include(CPack)
