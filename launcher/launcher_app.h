#pragma once
// The launcher program: its window, the platform's services for the form, and the message loop.
#include <filesystem>

namespace hxd {

// Shows the dialog until it is closed or the game is started; returns the process exit code.
// `base` is where the game paths are looked up (empty: the layout of useGameDirectories);
// `game` is the program Start runs (empty: the one in `base`).
int runLauncher(const std::filesystem::path& base = {}, const std::filesystem::path& game = {});

}  // namespace hxd
