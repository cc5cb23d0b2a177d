# The font files the two generators draw their text with (fonts-dejavu-core and
# fonts-dejavu-extra on Debian). Found here so that a missing one stops the configuration with
# its name, and so that the pictures and the data set are made again when a font changes.
set(HXD_GENERATOR_FONT_NAMES DejaVuSans-Bold.ttf DejaVuSansCondensed-Bold.ttf DejaVuSansMono-Bold.ttf)
set(HXD_GENERATOR_FONTS)
foreach(name ${HXD_GENERATOR_FONT_NAMES})
  string(MAKE_C_IDENTIFIER "HXD_FONT_${name}" var)
  find_file(${var} ${name}
    PATHS /usr/share/fonts /usr/local/share/fonts /usr/share/fonts/truetype
    PATH_SUFFIXES truetype/dejavu dejavu TTF
    NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "The font file ${name} is not installed; the data generators draw with it "
      "(Debian: apt-get install fonts-dejavu-core fonts-dejavu-extra, see scripts/packages.txt)")
  endif()
  list(APPEND HXD_GENERATOR_FONTS ${${var}})
endforeach()
