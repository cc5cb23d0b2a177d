#include "platform/app.h"

#include <SDL2/SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include <signal.h>

#include "platform/display_mode.h"

namespace hxd {

namespace {
ExitHook gExitHook = nullptr;
bool gExiting = false;
volatile std::sig_atomic_t gQuitSignal = 0;

void noteQuitSignal(int) { gQuitSignal = 1; }
}  // namespace

void setExitHook(ExitHook hook) { gExitHook = hook; }

void catchQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = noteQuitSignal;
  sigemptyset(&sa.sa_mask);
  // Installed before the video starts, these stay ours: SDL only takes signals left at default.
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
}

bool takeQuitSignal() {
  if (!gQuitSignal) return false;
  gQuitSignal = 0;
  return true;
}

void exitProcess(int exitCode) {
  if (!gExiting) {
    gExiting = true;
    if (gExitHook) gExitHook(exitCode);
  }
  changeDisplaySettings(nullptr, 0);
  std::fflush(stdout);
  std::fflush(stderr);
  // No SDL_Quit here: with a GL context still current, closing the display makes the software
  // renderer join its threads, which can wait forever when the end comes from the middle of a
  // frame. The display mode is back, the hook has saved and closed the sound device, and the
  // system frees the rest with the process.
  std::_Exit(exitCode);
}

}  // namespace hxd
