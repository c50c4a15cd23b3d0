# The Debian package: `cpack -G DEB` in a build configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/package does both).

set(CPACK_PACKAGE_NAME quendo)
set(CPACK_PACKAGE_VENDOR "Quendo")
# Debian wants a name and a mail address; the same stands in packaging/changelog.
if(QUENDO_SUPPORT_MAIL)
  set(maintainer_default "Quendo developers <${QUENDO_SUPPORT_MAIL}>")
else()
  set(maintainer_default "Quendo developers <developers@quendo.invalid>")
endif()
set(QUENDO_MAINTAINER "${maintainer_default}" CACHE STRING "The package's maintainer: name <mail address>")
set(CPACK_PACKAGE_CONTACT "${QUENDO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUENDO_MAINTAINER}")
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
# The shared libraries (Qt, FluidSynth, PulseAudio's client, and those of the
# modules, such as Qt Charts for the progress window's chart) come from
# dpkg-shlibdeps; these are what the program loads or reads without linking:
# the soundfont of the music, the font of the highscore list, Qt's own texts
# in the game's languages, and the image plugins for the player's pictures.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "timgm6mb-soundfont, fonts-comic-neue, qt6-translations-l10n, qt6-image-formats-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# What Debian expects of every package beside the program: the copyright,
# the changelog (a native package's changelog.gz) and the manual page,
# compressed as dpkg does (gzip -9n: no name, no time, the same bytes each build).
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quendo)
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^quendo \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog must begin with an entry for ${PROJECT_VERSION}: ${changelog_top}")
endif()
find_program(GZIP gzip REQUIRED)
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${GZIP} -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${changelog_gz} DESTINATION ${doc_dir})

# The manual page is the program's own --help and --version, by help2man.
find_program(HELP2MAN help2man)
set(QUENDO_MANUAL_PAGE "")
if(HELP2MAN)
  set(QUENDO_MANUAL_PAGE ${CMAKE_BINARY_DIR}/packaging/quendo.6)
  add_custom_command(OUTPUT ${QUENDO_MANUAL_PAGE} ${QUENDO_MANUAL_PAGE}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${HELP2MAN} --no-info --section=6 --name=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
            --version-string=${PROJECT_VERSION} --output=${QUENDO_MANUAL_PAGE} $<TARGET_FILE:quendo>
    COMMAND ${GZIP} -9n -c ${QUENDO_MANUAL_PAGE} > ${QUENDO_MANUAL_PAGE}.gz
    DEPENDS quendo VERBATIM)
  install(FILES ${QUENDO_MANUAL_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man is missing (scripts/deps installs it): the package will have no manual page")
endif()
add_custom_target(quendo_package_docs ALL DEPENDS ${changelog_gz} ${QUENDO_MANUAL_PAGE})

set(CPACK_GENERATOR DEB)
include(CPack)

if(BUILD_TESTING)
  if(QUENDO_MANUAL_PAGE)
    add_test(NAME manual_page COMMAND ${CMAKE_SOURCE_DIR}/packaging/check-manual-page ${QUENDO_MANUAL_PAGE})
  endif()
  # Builds the package from this tree and runs lintian on it (skipped without lintian).
  add_test(NAME package_lintian
           COMMAND ${CMAKE_SOURCE_DIR}/packaging/check-package ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/packaging/check)
  set_tests_properties(package_lintian PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS package RUN_SERIAL TRUE)
endif()

# The page that seats a browser's guest (web/, built by scripts/web into this
# folder; scripts/package does so first). Installed where a family's server
# serves it from (docs/SERVER.md: http_files_dir); a build without the page
# installs none.
set(QUENDO_WEB_DIR ${CMAKE_BINARY_DIR}/web CACHE PATH "The built page for browsers' guests")
install(DIRECTORY ${QUENDO_WEB_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quendo/web OPTIONAL)
