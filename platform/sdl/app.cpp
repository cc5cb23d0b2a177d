/*
 * Ends the process through std::_Exit, which skips atexit handlers, so cleanup is called here
 * explicitly.
 */
#include "platform/app.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/display_mode.h"

namespace hxd {

void exitProcess(int exitCode) {
  changeDisplaySettings(nullptr, 0);
  std::fflush(stdout);
  std::fflush(stderr);
  SDL_Quit();
  std::_Exit(exitCode);
}

}  // namespace hxd
