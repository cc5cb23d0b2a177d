#pragma once
// Shared SDL start-up for the platform layer: one place decides which video driver the process
// uses, so that the game window, message boxes and the offscreen GL context agree.
#include <SDL2/SDL.h>

namespace hxd::sdl {

enum class VideoNeed {
  RealDisplay,        // a visible display (X11 or Wayland) or the driver named in SDL_VIDEODRIVER
  DisplayOrOffscreen  // as above when a display exists, else SDL's offscreen driver
};

// Brings up SDL's video subsystem once per process. Without a display and with RealDisplay it
// fails: the programs never fall back to an invisible driver on their own.
bool ensureVideo(VideoNeed need);
// Brings up the joystick and game-controller subsystems (no display needed).
bool ensureJoystick();
// Brings up SDL's event queue alone (for pumping when neither video nor joystick is up).
bool eventsReady();
// True when an X11 or Wayland display is named in the environment.
bool displayNamed();

}  // namespace hxd::sdl
