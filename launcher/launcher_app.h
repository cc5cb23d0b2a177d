#pragma once
// The launcher program: its window, the platform's services for the form, and the message loop.
#include <filesystem>

namespace hxd {

// Shows the dialog until it is closed or the game is started; returns the process exit code.
int runLauncher(const std::filesystem::path& base = ".");

}  // namespace hxd
