#include "platform/sdl/sdl_video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hxd::sdl {
namespace {

// Through the hint rather than SDL_VideoInit, so that SDL counts the subsystem as started.
bool tryDriver(const char* name) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name, SDL_HINT_OVERRIDE);
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

bool displayNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

bool ensureVideo(VideoNeed need) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (need == VideoNeed::DisplayOrOffscreen) return true;
    const char* current = SDL_GetCurrentVideoDriver();
    // A process that already runs offscreen cannot show a real window.
    return current && std::strcmp(current, "offscreen") != 0 && std::strcmp(current, "dummy") != 0;
  }
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) {
    // An explicit choice is honoured as given, offscreen included.
    if (tryDriver(chosen)) return true;
    std::fprintf(stderr, "video driver %s: %s\n", chosen, SDL_GetError());
    return false;
  }
  if (displayNamed()) {
    if (std::getenv("DISPLAY") && tryDriver("x11")) return true;
    if (std::getenv("WAYLAND_DISPLAY") && tryDriver("wayland")) return true;
  }
  if (need == VideoNeed::DisplayOrOffscreen) return tryDriver("offscreen");
  SDL_SetError("no display");
  return false;
}

bool ensureJoystick() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  // Joystick events must arrive whether or not the window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  return SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
}

bool eventsReady() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

}  // namespace hxd::sdl
