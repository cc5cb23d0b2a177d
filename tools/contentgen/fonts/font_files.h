#pragma once
// The system's font files, found through fontconfig so that a distribution's own layout works.
#include <string>
#include <string_view>

namespace hxd::contentgen {

// The path of the installed font file named `fileName` ("DejaVuSans-Bold.ttf"); the usual Debian
// place when fontconfig knows no such file (opening it then reports the missing font).
std::string findFontFile(std::string_view fileName);

}  // namespace hxd::contentgen
