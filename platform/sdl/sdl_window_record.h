#pragma once
// What the SDL implementation keeps per window and device context (not part of the interface).
#include <SDL2/SDL.h>

#include <string>

#include "platform/gl_context.h"
#include "platform/window.h"

namespace hxd {

struct PlatformDC {
  PlatformWindow* window = nullptr;
  SDL_GLContext pending = nullptr;  // made by choosePixelFormat, handed out by createGLContext
  int format = 0;
  PixelFormatDescription description;
};

struct PlatformWindow {
  SDL_Window* sdl = nullptr;
  uint32_t sdlId = 0;
  WindowProc proc = nullptr;
  uint32_t classStyle = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  bool alive = false;
  bool paintPending = false;
  bool destroying = false;
  // The largest client size the window keeps (kMaxClientSide, or less for its GL renderer).
  int maxWidth = kMaxClientSide;
  int maxHeight = kMaxClientSide;
  PlatformDC dc;
};

namespace sdl {
SDL_Window* sdlWindowOf(PlatformWindow* window);  // null for null or removed windows
PlatformWindow* windowFromSdlId(uint32_t id);
PlatformWindow* firstLiveWindow();
void leaveFullScreen();  // every full-screen window becomes windowed
// Shrinks a window whose client area exceeds its largest size back to that size.
void keepWithinLargestSize(PlatformWindow* window);
}  // namespace sdl

}  // namespace hxd
