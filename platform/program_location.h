#pragma once
// Where the running program lives and how the desktop knows its windows.
#include <filesystem>

namespace hxd {

// The class of the game's and the launcher's windows, as the desktop entry names it.
constexpr const char* kDesktopClass = "hexadrome";

// The folder holding the running executable (symbolic links resolved); empty when unknown.
std::filesystem::path programDirectory();

// Gives this process's windows the desktop class `name` (X11 WM_CLASS, Wayland app id) unless
// the environment already chooses one, so that a menu entry and every window it leads to count
// as one application. Call before the first window; programs started from here inherit it.
void setDesktopClass(const char* name);

}  // namespace hxd
