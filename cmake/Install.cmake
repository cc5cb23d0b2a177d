# What an installation holds (paths below the prefix), in two components that a packager can
# ship apart, as Debian ships games:
#   programs: games/ (HXD_INSTALL_BINDIR): hexadrome (the entry), hxlaunch, hxd;
#             share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man6/,
#             share/doc/hexadrome/
#   data:     share/games/hexadrome/ (HXD_INSTALL_DATADIR): exactly the files the generator's
#             manifest names, read only, with the defaults of the player's files;
#             share/doc/hexadrome-data/
# The programs find the data relative to themselves. The menu entry and the manual page are
# written as they are installed, so they name the prefix that is installed to (also CPack's).
# Developer tools and benchmarks are not installed.
set(HXD_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc)

install(TARGETS hxd hxlaunch RUNTIME DESTINATION ${HXD_INSTALL_BINDIR} COMPONENT programs)
install(PROGRAMS ${HXD_TEXT_DIR}/hexadrome DESTINATION ${HXD_INSTALL_BINDIR} COMPONENT programs)

install(CODE "
  set(HXD_GAME_DIR [[${HXD_GAME_DIR}]])
  set(HXD_DATA_MANIFEST [[${HXD_DATA_MANIFEST}]])
  set(HXD_DEFAULTS_DIR [[${HXD_DEFAULTS_DIR}]])
  set(HXD_DEFAULTS_MANIFEST [[${HXD_DEFAULTS_MANIFEST}]])
  set(HXD_INSTALL_DATADIR [[${HXD_INSTALL_DATADIR}]])
  include([[${CMAKE_SOURCE_DIR}/cmake/InstallData.cmake]])
  " COMPONENT data)

install(FILES ${HXD_TEXT_DIR}/org.example.Hexadrome.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT programs)
foreach(size 64 128 256)
  install(FILES ${HXD_ICONS_DIR}/${size}x${size}/hexadrome.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT programs)
endforeach()
install(CODE "
  set(HXD_TEMPLATE_DIR [[${CMAKE_SOURCE_DIR}/data]])
  set(HXD_WORK_DIR [[${HXD_TEXT_DIR}/installed]])
  set(HXD_GZIP [[${HXD_GZIP}]])
  set(PROJECT_VERSION [[${PROJECT_VERSION}]])
  set(HXD_INSTALL_BINDIR [[${HXD_INSTALL_BINDIR}]])
  set(HXD_INSTALL_DATADIR [[${HXD_INSTALL_DATADIR}]])
  set(HXD_APPLICATIONS_DIR [[${CMAKE_INSTALL_DATADIR}/applications]])
  set(HXD_MAN6_DIR [[${CMAKE_INSTALL_MANDIR}/man6]])
  include([[${CMAKE_SOURCE_DIR}/cmake/InstallText.cmake]])
  " COMPONENT programs)
foreach(pkg_comp hexadrome:programs hexadrome-data:data)
  string(REPLACE ":" ";" pc ${pkg_comp})
  list(GET pc 0 pkg)
  list(GET pc 1 comp)
  install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${HXD_TEXT_DIR}/changelog.gz
    DESTINATION ${HXD_INSTALL_DOCDIR}/${pkg} COMPONENT ${comp})
endforeach()

# The Debian packages: cpack -G DEB in the build directory makes
# hexadrome_<version>_<arch>.deb and hexadrome-data_<version>_all.deb, for /usr. debian/ builds
# the same two as a source package would.
set(CPACK_PACKAGE_NAME hexadrome)
set(CPACK_PACKAGE_VENDOR "The Hexadrome developers")
set(CPACK_PACKAGE_CONTACT "The Hexadrome developers <hexadrome@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs data)
# name_version_arch.deb, the architecture from dpkg --print-architecture.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(hxd_about "You fly a craft over ten square levels seen from above and collect each
level's quota of power cubes while enemy craft chase you along the lanes of
the field and shoot back. Ammunition, shields and weapon power-ups lie on the
way; a head-up display with a radar shows the state of play. A menu with five
save slots, a hi-score table and a launcher for the video mode come with it.")
# Each package's description begins with its own summary line; CPack would put the project's
# summary before it unless that is left at CPack's own default.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME hexadrome)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "single-player 3-D arcade shooter
${hxd_about}")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
# SDL opens libGL itself when it makes the GL context, so the binaries' own links do not name it;
# any GLX vendor library serves. xdg-open shows the help pages; Mesa's drivers draw without a GPU.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS
  "hexadrome-data (= ${PROJECT_VERSION}), libgl1, libglx-mesa0 | libglx-vendor")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "xdg-utils, libgl1-mesa-dri")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME hexadrome-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "single-player 3-D arcade shooter - game data
${hxd_about}
.
This package holds the game's models, levels, fonts, sounds, music and help
pages.")
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# xz as Debian's own packages; in threads it takes the tests about 10 s more than gzip did.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
