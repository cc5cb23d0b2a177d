# The menu entry's Exec for programs installed in `bindir`: the bare name where that folder is on
# the standard PATH a session starts with, else the absolute path (a ~/.local install's
# ~/.local/games is on no one's PATH).
function(hxd_exec_line out bindir)
  set(standard /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin /usr/games
      /usr/local/games)
  cmake_path(NORMAL_PATH bindir)
  string(REGEX REPLACE "/$" "" bindir "${bindir}")
  if(bindir IN_LIST standard)
    set(${out} hexadrome PARENT_SCOPE)
  elseif(bindir MATCHES "[ \"'`$\\\\]")
    # The entry's quoting: double quotes, with \", \`, \$ and \\ inside.
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${bindir}/hexadrome")
    set(${out} "\"${quoted}\"" PARENT_SCOPE)
  else()
    set(${out} "${bindir}/hexadrome" PARENT_SCOPE)
  endif()
endfunction()
