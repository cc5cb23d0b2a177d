# What an installation holds (GNUInstallDirs paths below the prefix):
#   games/                  hexadrome (the entry), hxlaunch, hxd (HXD_INSTALL_BINDIR)
#   share/hexadrome/        the generated data, read only, with the defaults of the player's files
#   share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man6/, share/doc/hexadrome/
# The programs find share/hexadrome relative to themselves, so the prefix can be moved. Developer
# tools and benchmarks are not installed.
set(HXD_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/hexadrome)
set(HXD_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/hexadrome)

install(TARGETS hxd hxlaunch RUNTIME DESTINATION ${HXD_INSTALL_BINDIR})
install(PROGRAMS ${HXD_TEXT_DIR}/hexadrome DESTINATION ${HXD_INSTALL_BINDIR})

# The data as generated; the player's own files of the run directory stay out.
foreach(dir du2 gamedata)
  install(DIRECTORY ${HXD_GAME_DIR}/${dir} DESTINATION ${HXD_INSTALL_DATADIR}
    PATTERN "*.sgs" EXCLUDE
    PATTERN "vsetup.dat" EXCLUDE)
endforeach()
install(DIRECTORY ${HXD_DEFAULTS_DIR}/gamedata DESTINATION ${HXD_INSTALL_DATADIR})

install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/org.example.Hexadrome.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HXD_TEXT_DIR}/org.example.Hexadrome.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 64 128 256)
  install(FILES ${HXD_ICONS_DIR}/${size}x${size}/hexadrome.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${HXD_TEXT_DIR}/hexadrome.6.gz ${HXD_TEXT_DIR}/hxd.6.gz ${HXD_TEXT_DIR}/hxlaunch.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright ${HXD_TEXT_DIR}/changelog.gz
  DESTINATION ${HXD_INSTALL_DOCDIR})

# The Debian package: cpack -G DEB in the build directory makes hexadrome_<version>_amd64.deb.
set(CPACK_PACKAGE_NAME hexadrome)
set(CPACK_PACKAGE_VENDOR "The Hexadrome developers")
set(CPACK_PACKAGE_CONTACT "The Hexadrome developers <hexadrome@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player 3-D arcade shooter")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "You fly a craft over ten square levels seen from above and collect each
 level's quota of power cubes while enemy craft chase you along the lanes of
 the field and shoot back. Ammunition, shields and weapon power-ups lie on the
 way; a head-up display with a radar shows the state of play. A menu with five
 save slots, a hi-score table and a launcher for the video mode come with it.")
set(CPACK_PACKAGE_FILE_NAME "hexadrome_${PROJECT_VERSION}_amd64")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens libGL itself when it makes the GL context, so the binaries' own links do not name it;
# any GLX vendor library serves. xdg-open shows the help pages; Mesa's drivers draw without a GPU.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libglx-mesa0 | libglx-vendor")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# gzip: several times faster than xz on the 115 MB of data, which the tests package on every run.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
