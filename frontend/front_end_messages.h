#pragma once
// How the front end tells the user about its files: an "Error" box with the exclamation icon,
// owned by the game window or by no window, and for the files it cannot do without the end of
// the program.
#include <string_view>

namespace hxd {

void frontEndMessage(std::string_view text, bool ownedByMainWindow);
[[noreturn]] void frontEndFatal(std::string_view text, bool ownedByMainWindow, int exitCode);

// Tests see the messages here instead of in boxes (null restores the boxes). The text still
// goes to standard error.
using FrontEndMessageHook = void (*)(std::string_view text, bool ownedByMainWindow);
void setFrontEndMessageHook(FrontEndMessageHook hook);

// The exit code of every .sgs file that can be neither opened nor created.
constexpr int kSgsFileExitCode = -20;

}  // namespace hxd
