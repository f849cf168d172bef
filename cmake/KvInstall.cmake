# Installing (cmake --install build --prefix PREFIX) and the Debian package (cpack -G DEB in
# the build folder).
#
# The programs go to PREFIX/bin and their data to PREFIX/share/kelvandrossa/, where DataDir
# (src/core/document/datadirs.h) looks from the program's folder: the two folder names are
# fixed here for that reason, whatever GNUInstallDirs would choose.

set(KV_APP_ID io.github.kelvandrossa.Kelvandrossa)
set(KV_DIST ${PROJECT_SOURCE_DIR}/dist)

install(TARGETS kelvandrossa kvtool RUNTIME DESTINATION bin)
foreach(dir help templates)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION share/kelvandrossa/${dir})
  endif()
endforeach()

install(FILES ${KV_DIST}/${KV_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${KV_DIST}/${KV_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${KV_DIST}/${KV_APP_ID}.mime.xml DESTINATION share/mime/packages RENAME ${KV_APP_ID}.xml)
install(FILES ${KV_DIST}/icons/${KV_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 48 256)
  install(FILES ${KV_DIST}/icons/${KV_APP_ID}-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${KV_APP_ID}.png)
endforeach()

# The Debian package. Its library dependencies come from dpkg-shlibdeps (Qt 6, the C++ runtime,
# libjpeg for the logo pictures, with the versions this build needs); the fonts the board is
# measured with are named here, since no binary links them, and libjpeg and libxlsxwriter (the
# workbook export) are named as well. The menu, MIME and icon caches are refreshed by dpkg's own
# triggers, so the package needs no scripts.
set(CPACK_PACKAGE_NAME kelvandrossa)
set(CPACK_PACKAGE_VENDOR Dravenholt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "production scheduling on a board of coloured strips")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kelvandrossa breaks a screenplay down into scenes and elements and orders the\n"
    "scenes, as coloured strips on a production board, into shooting days with\n"
    "dates and page totals. kvtool, its headless companion, works on the same\n"
    "schedule files from the command line.")
set(CPACK_PACKAGE_CONTACT "Kelvandrossa developers <kelvandrossa@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libjpeg62-turbo, libxlsxwriter4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
include(CPack)
