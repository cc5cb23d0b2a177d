#include "platform/display_mode.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_window_record.h"

namespace hxd {
namespace {

bool gChanged = false;
SDL_DisplayMode gMode{};

// The desktop mode comes back when the process ends, however it ends normally, as it would after
// a temporary full-screen change.
void restoreAtExit() { changeDisplaySettings(nullptr, 0); }

int modeDepth(const SDL_DisplayMode& m) {
  int bpp = SDL_BITSPERPIXEL(m.format);
  return bpp == 24 ? 32 : bpp;  // a padded 24-bit mode is what a 32-bit request means
}

}  // namespace

namespace sdl {
bool fullScreenModeFor(SDL_DisplayMode& mode) {
  if (!gChanged) return false;
  mode = gMode;
  return true;
}
}  // namespace sdl

DisplayChange changeDisplaySettings(const DisplayModeRequest* request, uint32_t) {
  if (!request) {
    if (gChanged) {
      // Leaving full screen gives the display back its desktop mode.
      sdl::leaveFullScreen();
    }
    gChanged = false;
    return DisplayChange::Successful;
  }
  if (!sdl::ensureVideo(sdl::VideoNeed::RealDisplay)) return DisplayChange::Failed;
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return DisplayChange::Failed;
  const int width = (request->fields & kDmPelsWidth) ? request->width : desktop.w;
  const int height = (request->fields & kDmPelsHeight) ? request->height : desktop.h;
  const int depth =
      (request->fields & kDmBitsPerPixel) ? request->bitsPerPixel : modeDepth(desktop);
  const int n = SDL_GetNumDisplayModes(0);
  int sameSize = -1, exact = -1;
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w != width || m.h != height) continue;
    if (sameSize < 0) sameSize = i;
    if (exact < 0 && modeDepth(m) == depth) exact = i;
  }
  const int chosen = exact >= 0 ? exact : sameSize;
  if (chosen < 0) return DisplayChange::Failed;
  SDL_GetDisplayMode(0, chosen, &gMode);
  static bool registered = false;
  if (!registered) {
    std::atexit(restoreAtExit);
    registered = true;
  }
  gChanged = true;
  return DisplayChange::Successful;
}

bool displayModeChanged() { return gChanged; }

}  // namespace hxd
