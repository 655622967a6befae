# Packaging.cmake: what `cmake --install` puts where, and the two Debian packages CPack builds from
# it: vorlen (the binary, its desktop entry, AppStream file, icons and manual page) and vorlen-data
# (the resources, the same on every architecture), as Debian's games are split.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Copyright.cmake)

set(VORLEN_APP_ID io.vorlen.Vorlen)
set(VORLEN_RELEASE_DATE 2026-12-23)
set(VORLEN_MAINTAINER "Vorlen Maintainers <maintainers@vorlen.io>")
vorlen_write_metainfo(${CMAKE_BINARY_DIR}/${VORLEN_APP_ID}.metainfo.xml)
vorlen_write_copyright(${CMAKE_BINARY_DIR}/copyright)
if(NOT VORLEN_SHARE_URL)
  message(STATUS "VORLEN_SHARE_URL is not set: shares carry no link, and the AppStream file names no page or screenshots")
endif()

# Games go to games/, their data to share/games/: the binary finds its resources from there.
install(TARGETS vorlen RUNTIME DESTINATION games COMPONENT game)
# As the Debian tools strip a package's binaries: the compiler's notes go too.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/vorlen\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT game)
# The icon theme sizes go to the desktop's icon folders, not among the game's art.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/games/vorlen/resources
        COMPONENT data PATTERN icons EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${VORLEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/${VORLEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/${size}x${size}/vorlen.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VORLEN_APP_ID}.png
          COMPONENT game)
endforeach()

# A build for installing also makes the manual page (from --help and README's keys) and the
# changelog (from the git history), compressed without a time stamp; each package carries the
# copyright file and the changelog in its own doc folder.
if(VORLEN_DISTRIBUTION_BUILD)
  find_program(GZIP gzip REQUIRED)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP VORLEN_DOC_DATE "%Y-%m-%d" UTC)
  else()
    set(VORLEN_DOC_DATE ${VORLEN_RELEASE_DATE})
  endif()
  set(docs ${CMAKE_BINARY_DIR}/docs)
  file(MAKE_DIRECTORY ${docs})
  add_custom_command(OUTPUT ${docs}/vorlen.6.gz
    COMMAND sh -c "sh '${CMAKE_CURRENT_LIST_DIR}/manpage.sh' '$<TARGET_FILE:vorlen>' '${CMAKE_SOURCE_DIR}/README.md' ${PROJECT_VERSION} ${VORLEN_DOC_DATE} > vorlen.6"
    COMMAND ${GZIP} -9nf vorlen.6
    WORKING_DIRECTORY ${docs}
    DEPENDS vorlen ${CMAKE_CURRENT_LIST_DIR}/manpage.sh ${CMAKE_SOURCE_DIR}/README.md VERBATIM)
  add_custom_target(vorlen_manpage ALL DEPENDS ${docs}/vorlen.6.gz)
  # Made on every build: a new commit changes it without touching any file the build knows of.
  add_custom_target(vorlen_changelog ALL
    COMMAND sh -c "sh '${CMAKE_CURRENT_LIST_DIR}/changelog.sh' '${CMAKE_SOURCE_DIR}' vorlen '${VORLEN_MAINTAINER}' > changelog"
    COMMAND ${GZIP} -9nf changelog
    WORKING_DIRECTORY ${docs}
    BYPRODUCTS ${docs}/changelog.gz VERBATIM)
  install(FILES ${docs}/vorlen.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
  install(FILES ${CMAKE_BINARY_DIR}/copyright ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorlen
          COMPONENT game)
  install(FILES ${CMAKE_BINARY_DIR}/copyright ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorlen-data
          COMPONENT data)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlen)
set(CPACK_PACKAGE_VENDOR "The Vorlen developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORLEN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
if(VORLEN_SHARE_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VORLEN_SHARE_URL}")
endif()

set(CPACK_DEBIAN_GAME_PACKAGE_NAME vorlen)
set(CPACK_DEBIAN_GAME_DESCRIPTION "puzzle game: jump from dot to dot and fill the whole grid
Vorlen is a single-player puzzle game on a ten by ten grid of dots. Tap or
click any dot to start, then keep jumping to a dot not visited yet: three
cells away across or down, or two cells away on a diagonal. The game ends on
a dot that leaves no move; fill the whole board for a crown.

Moves can be taken back from a small undo budget that refills over time.
Three skins change the look of the board, or a random one is picked for each
game. The scores keep the best game, the latest ones and a chart of every
game played. It plays with the mouse, touch or the keyboard.")
# The libraries the binary links decide most of the dependencies (dpkg-shlibdeps). The mixer is
# loaded only when a sound device opens, so it is named by hand, from the version that has every
# function the game calls. The share buttons open their page with the desktop's opener.
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "vorlen-data (= ${PROJECT_VERSION}), libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "xdg-utils")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME vorlen-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "puzzle game: jump from dot to dot and fill the whole grid (data)
The pictures, fonts, animations and sounds of Vorlen, a single-player puzzle
game on a ten by ten grid of dots, in the five sizes the game picks from by
the size of its window.")
include(CPack)
