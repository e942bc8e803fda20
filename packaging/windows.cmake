# The release package of the Windows build: zpxg-VERSION-win32.zip, holding
# the plug-in, zphost.exe, the web page (zpxg.html, from the web preset), the
# text on installing the plug-in (INSTALL.txt), the licence (LICENSE.txt) and
# the documents (a README for its users and docs/), with its SHA-256 sum beside it
# (zpxg-VERSION-win32.zip.sha256). Made in build-windows/ by
#   scripts/package.sh                (the page, then the Windows build and its package)
#   cpack --preset windows            (after a build of the windows and web presets)

install(TARGETS zpxg zphost RUNTIME DESTINATION .)
# The page is built by another preset (emscripten); packaging fails without it.
set(ZPXG_WEB_PAGE ${PROJECT_SOURCE_DIR}/build-web/bin/zpxg.html CACHE FILEPATH "The web page the package carries")
install(FILES ${ZPXG_WEB_PAGE} DESTINATION .)

# In the Windows way, with CRLF line ends.
configure_file(INSTALL.txt.in ${CMAKE_CURRENT_BINARY_DIR}/INSTALL.txt @ONLY NEWLINE_STYLE WIN32)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/INSTALL.txt DESTINATION .)
# The MIT licence, which goes with every copy; LICENSE holds nothing that
# configure_file would replace.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE WIN32)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)
# The README of the zip is for the people who use the plug-in and zphost.exe.
install(FILES README-windows.md DESTINATION . RENAME README.md)
# docs/ as it is: what the README and docs/windows.md link to is there.
file(GLOB user_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*)
install(FILES ${user_docs} DESTINATION docs)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win32)
set(CPACK_PACKAGE_CHECKSUM SHA256)
# zphost.exe is built with its symbols; the package carries it without them.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
include(CPack)
