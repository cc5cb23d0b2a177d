# Writes the menu entry and the manual page for the prefix being installed to, and installs them
# (the programs component). Runs at install time, so CPack's /usr, cmake --install --prefix and
# a packager's prefix each get their own paths; file(INSTALL) honours DESTDIR.
cmake_policy(VERSION 3.25)
function(hxd_full out path)
  if(IS_ABSOLUTE "${path}")
    set(${out} "${path}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${path}" PARENT_SCOPE)
  endif()
endfunction()
hxd_full(HXD_FULL_BINDIR "${HXD_INSTALL_BINDIR}")
hxd_full(HXD_FULL_DATADIR "${HXD_INSTALL_DATADIR}")
hxd_full(applications "${HXD_APPLICATIONS_DIR}")
hxd_full(man6 "${HXD_MAN6_DIR}")
include("${HXD_TEMPLATE_DIR}/desktop/exec_line.cmake")
hxd_exec_line(HXD_EXEC "${HXD_FULL_BINDIR}")

string(MD5 key "${CMAKE_INSTALL_PREFIX}")
set(work "${HXD_WORK_DIR}/${key}")
configure_file("${HXD_TEMPLATE_DIR}/desktop/org.example.Hexadrome.desktop.in"
  "${work}/org.example.Hexadrome.desktop" @ONLY)
configure_file("${HXD_TEMPLATE_DIR}/man/hexadrome.6.in" "${work}/hexadrome.6" @ONLY)
execute_process(COMMAND "${HXD_GZIP}" -9nf "${work}/hexadrome.6" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${work}/hexadrome.6 failed: ${status}")
endif()
# The two programs' pages are the entry's page.
foreach(f hxd.6.gz hxlaunch.6.gz)
  file(CREATE_LINK hexadrome.6.gz "${work}/${f}" SYMBOLIC)
endforeach()
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${work}/org.example.Hexadrome.desktop")
file(INSTALL DESTINATION "${man6}" TYPE FILE
  FILES "${work}/hexadrome.6.gz" "${work}/hxd.6.gz" "${work}/hxlaunch.6.gz")
