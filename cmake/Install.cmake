# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it
# (scripts/package): the program, its assets (found from the program's own place), the
# desktop entry, the icons at the usual sizes, the AppStream metainfo and the man page.
include(GNUInstallDirs)

set(SPIDER_APP_ID com.tarvenko.spider)
set(SPIDER_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(SPIDER_ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS spider RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Beside bin/ as ../share/spider-tarvenko/assets, where the program looks when it finds
# no assets next to itself. The icons go to the desktop's own folders instead.
install(DIRECTORY ${SPIDER_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spider-tarvenko/assets
  PATTERN "icons" EXCLUDE
  PATTERN ".*-stamp" EXCLUDE)
foreach(size IN LISTS SPIDER_ICON_SIZES)
  install(FILES ${SPIDER_ASSET_DIR}/icons/${size}x${size}/spider-tarvenko.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${SPIDER_APP_ID}.png)
endforeach()
install(FILES ${SPIDER_PACKAGING_DIR}/${SPIDER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${SPIDER_PACKAGING_DIR}/${SPIDER_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${SPIDER_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SPIDER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page, compressed as Debian keeps them (without a time stamp, so builds repeat).
configure_file(${SPIDER_PACKAGING_DIR}/spider.6.in ${CMAKE_BINARY_DIR}/packaging/spider.6 @ONLY)
find_program(SPIDER_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/spider.6.gz
  COMMAND ${SPIDER_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/packaging/spider.6 > ${CMAKE_BINARY_DIR}/packaging/spider.6.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/spider.6
  COMMENT "Compressing the man page")
add_custom_target(spider_man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/spider.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/spider.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spider-tarvenko)
set(CPACK_PACKAGE_VENDOR Tarvenko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spider solitaire with one, two or four suits")
set(CPACK_PACKAGE_DESCRIPTION
  "Build runs from King down to Ace in one suit on a table of ten columns. Unlimited undo and redo, numbered deals, keyboard play, statistics with streaks, in six languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Spider Tarvenko developers <spider@tarvenko.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from the program itself; the fonts the texts are drawn in by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
include(CPack)
