# What `cmake --install` puts where, and the Debian package made of it (`cpack -G DEB` in a build
# configured with the prefix /usr, as the "package" preset does).
#
#   bin/chathost, bin/regsvr,         the programs
#   bin/quizzle-import
#   lib/quizzle/Quizzle.so            the module, found by chathost as ../lib/quizzle
#   share/quizzle/Trivia/             answer files everyone may load (read-only)
#   share/man/man1/                   the manual pages
#   share/doc/quizzle/                README, licence, guides, the example service unit
#   lib/znc/quizzle.so                the ZNC module, under ZNC's own prefix (/usr) only: ZNC
#                                     looks nowhere else but in the user's ~/.znc/modules (the
#                                     "znc" component, src/bouncer)
#   share/znc/modules/quizzle/tmpl/   its web page, in the data folder ZNC gives that module
#   WeeChat's plug-in folder          lib/<arch>/weechat/plugins under WeeChat's own prefix,
#                                     share/weechat/plugins (the user's) under any other
#
# No Trivia folder goes beside the module: each user learns into $XDG_DATA_HOME/quizzle/Trivia.
# (quizzle-import and its manual page are installed by src/import.)
if(TARGET chathost)
  install(TARGETS chathost regsvr RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET quizzle_module AND NOT WIN32)
  install(TARGETS quizzle_module LIBRARY DESTINATION lib/quizzle)
  install(FILES ${PROJECT_SOURCE_DIR}/data/Sample.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/quizzle/Trivia)
endif()
if(NOT WIN32)
  file(GLOB manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
  install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  file(GLOB guides CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.service)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${guides}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quizzle)
  # Where Debian's tools look for a package's licence.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quizzle RENAME copyright)
endif()
if(TARGET quizzle_znc)
  # ZNC's CMake files lie in PREFIX/share/znc/cmake.
  get_filename_component(znc_prefix "${ZNC_DIR}/../../.." ABSOLUTE)
  if(CMAKE_INSTALL_PREFIX STREQUAL znc_prefix)
    install(TARGETS quizzle_znc LIBRARY DESTINATION lib/znc)
    install(DIRECTORY ${QUIZZLE_ZNC_DATA_DIR}/tmpl DESTINATION ${CMAKE_INSTALL_DATADIR}/znc/modules/quizzle)
  endif()
endif()
if(TARGET quizzle_weechat)
  get_filename_component(weechat_prefix ${WEECHAT_INCLUDE_DIR} DIRECTORY)
  if(CMAKE_INSTALL_PREFIX STREQUAL weechat_prefix)
    set(weechat_plugin_dir ${CMAKE_INSTALL_LIBDIR}/weechat/plugins)
  else()
    set(weechat_plugin_dir ${CMAKE_INSTALL_DATADIR}/weechat/plugins)
  endif()
  set(QUIZZLE_WEECHAT_PLUGIN_DIR ${weechat_plugin_dir} CACHE STRING "Where the WeeChat plug-in is installed")
  install(TARGETS quizzle_weechat LIBRARY DESTINATION ${QUIZZLE_WEECHAT_PLUGIN_DIR})
endif()

set(CPACK_PACKAGE_NAME quizzle)
set(CPACK_PACKAGE_VENDOR "The Quizzle developers")
set(CPACK_PACKAGE_CONTACT "The Quizzle developers <quizzle@invalid>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "znc, weechat-headless | weechat")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plays trivia for you in a chat channel")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quizzle is a plug-in for chat-bot hosts: when the channel's trivia bot asks a
question Quizzle knows, it answers after a human-like typing delay; when the
bot reveals an answer it did not know, it learns the pair.

This package holds the plug-in module, the terminal IRC client chathost that
hosts it, the registration tool regsvr, a ZNC module and a WeeChat plug-in.")
include(CPack)
