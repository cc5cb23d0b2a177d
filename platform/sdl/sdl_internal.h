#pragma once
// Links between the SDL implementation files (not part of the interface).
#include <SDL2/SDL.h>

#include "platform/gl_context.h"

namespace hxd::sdl {

// keys.cpp
int keyFromSdl(const SDL_Keysym& key);  // 0 for keys the game has no code for
void noteKeyDown(int key, bool down);
void forgetKeys();

// joystick.cpp
void joystickDeviceEvent(const SDL_Event& event);
void pollJoystickCaptures();

// display_mode.cpp
bool fullScreenModeFor(SDL_DisplayMode& mode);  // the mode a pop-up window should take, if any

// gl_context.cpp: the GL attributes a window is created with and a context asks for.
void applyGlAttributes(const PixelFormatRequest& request);
const PixelFormatRequest& lastPixelFormatRequest();

}  // namespace hxd::sdl
