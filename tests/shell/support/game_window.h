#pragma once
// What the tests that run the real game window share: whether it can run here, its windowed
// setup, a level to play in and the close at the end.
#include <string>

#include "common/video_setup.h"

namespace hxd::test {

// Why the game window cannot run here (no display, no generated game data), or "" when it can;
// when it can, message boxes answer by themselves from then on.
std::string gameWindowUnavailable();

// A window of `width` x `height`, 32 bits, not full screen.
VideoSetup windowedSetup(int width, int height);

// A new player who is not a saved one (nothing is written into the run directory) in level 1,
// with the sequences and the menu out of the way; the caller loads the level.
void unsavedPlayerInLevelOne();

// Closes the window as its close button does and lets the loop run out.
void closeGameWindow(int& code);

}  // namespace hxd::test
