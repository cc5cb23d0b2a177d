#pragma once
// The system's font files, found through fontconfig so that a distribution's own layout works.
#include <string>
#include <string_view>

namespace hxd::contentgen {

// The path of the installed font file named `fileName` ("DejaVuSans-Bold.ttf"); the usual Debian
// place when fontconfig knows no such file (opening it then reports the missing font).
std::string findFontFile(std::string_view fileName);

// Looks for every font in `dir` alone instead of asking fontconfig (--font-dir of the
// generators): a build that must use exactly these files, and the check that a missing font
// fails the generator. Set before any part runs.
void useFontDirectory(const std::string& dir);

// Every font file that could not be opened so far, with the reason, one per line; empty when
// all opened. A generator that drew with a missing face made wrong pictures, so it fails on this.
std::string fontFailures();
void noteFontFailure(const std::string& pathAndReason);

}  // namespace hxd::contentgen
