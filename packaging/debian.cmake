# The install layout of a native build, under CMAKE_INSTALL_PREFIX:
#   bin/zphost                                zphost, which finds the plug-in in ../lib/zpxg/plugin/
#   lib/zpxg/plugin/zpxg.so                   the plug-in
#   share/man/man1/zphost.1.gz                the manual page
#   share/bash-completion/completions/zphost  the bash completion
#   share/doc/zpxg/                           README.md, docs/, copyright, changelog
# and the Debian package of it, zpxg_VERSION_ARCH.deb in build/, made by
#   cpack --preset deb                        (after a build of the native preset)

set(doc_dir share/doc/${PROJECT_NAME})
install(TARGETS zphost RUNTIME DESTINATION bin)
# Two folders below lib: for a shared object in lib or one folder below it,
# CPack adds maintainer scripts that run ldconfig, which a plug-in that only
# zphost opens has no need of (lintian warns of them).
install(TARGETS zpxg LIBRARY DESTINATION lib/zpxg/plugin)
install(FILES ${PROJECT_BINARY_DIR}/share/man/man1/zphost.1.gz DESTINATION share/man/man1)
install(FILES ${PROJECT_BINARY_DIR}/share/bash-completion/completions/zphost
        DESTINATION share/bash-completion/completions)

# The copyright file in Debian's machine-readable form, with the licence text
# of LICENSE: the paragraphs after its copyright line, each line indented by
# a space and an empty line written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(FIND "${licence}" "Permission is hereby granted" licence_start)
string(SUBSTRING "${licence}" ${licence_start} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " ZPXG_LICENCE_TEXT " ${licence}")
configure_file(debian/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${doc_dir})
file(GLOB user_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*)
install(FILES ${user_docs} DESTINATION ${doc_dir}/docs)

# The changelog as Debian keeps it: in its own format, compressed without a
# name or time in the header.
configure_file(debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(zpxg_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "zpxg developers <zpxg@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "XG setups of MIDI songs, made with the zpxg plug-in")
# CPack puts the summary before these lines.
set(CPACK_PACKAGE_DESCRIPTION "zphost makes the XG parameter changes of the zpxg plug-in: XG System ON,
Master Volume, the five XG effect blocks with every effect type and
parameter, and the multi-part parameters. It writes them as SysEx or MIDI
files from a setup of a few lines, puts a whole setup into a song, reads a
song's setup back as text to edit, and says what each parameter takes.
.
The package holds zphost, the plug-in it loads, the manual page zphost(1),
the bash completion and the documents.")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The completion works only where bash-completion loads it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS bash-completion)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
include(CPack)
