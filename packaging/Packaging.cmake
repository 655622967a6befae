# Packaging.cmake: what `cmake --install` puts where, and the Debian package CPack builds from it.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake)

set(VORLEN_APP_ID io.vorlen.Vorlen)
set(VORLEN_RELEASE_DATE 2026-12-23)
vorlen_write_metainfo(${CMAKE_BINARY_DIR}/${VORLEN_APP_ID}.metainfo.xml)
if(NOT VORLEN_SHARE_URL)
  message(STATUS "VORLEN_SHARE_URL is not set: shares carry no link, and the AppStream file names no page or screenshots")
endif()

install(TARGETS vorlen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The icon theme sizes go to the desktop's icon folders, not among the game's art.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorlen/resources
        PATTERN icons EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${VORLEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${VORLEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/${size}x${size}/vorlen.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VORLEN_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlen)
set(CPACK_PACKAGE_VENDOR "The Vorlen developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: jump from dot to dot and fill the whole grid")
set(CPACK_PACKAGE_DESCRIPTION "A single-player puzzle game on a ten by ten grid of dots, played with the mouse or touch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Vorlen developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links decide the dependencies (dpkg-shlibdeps); the mixer and
# SDL_image, loaded only when a sound device opens or an image other than a PNG is read, are
# named by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libsdl2-image-2.0-0")
include(CPack)
