#include "shell/display_setup.h"

#include "common/process_values.h"
#include "platform/counter.h"
#include "platform/display_mode.h"
#include "platform/gl_context.h"
#include "platform/window.h"
#include "shell/picture_layout.h"
#include "shell/picture_present.h"
#include "shell/render_state.h"
#include "shell/shell_state.h"

namespace hxd {
namespace {

DisplayOptions gOptionsInForce;
bool gAgain = false;

void presentHook(void*) {
  int w = 0, h = 0;
  currentDrawableSize(w, h);
  presentPicture(currentPictureLayout(), w, h, gAgain);
  gAgain = false;
}

void reproject(PlatformWindow* window) {
  int w = 0, h = 0;
  if (mainRC && getClientSize(window, w, h)) updateProjection(w, h);
}

}  // namespace

void setDisplayOptions(const DisplayOptions& options) { gOptionsInForce = options; }
const DisplayOptions& displayOptions() { return gOptionsInForce; }

PictureConfig pictureConfigFor(const DisplayOptions& o, const VideoSetup& v, bool desktop) {
  PictureConfig c;
  c.fitted = true;
  c.shapeWidth = v.width;
  c.shapeHeight = v.height;
  c.widescreen = o.widescreen;
  if (desktop && !o.nativeRender && v.height > 0 && v.width > 0) c.renderHeight = v.height;
  return c;
}

void prepareDisplay(bool desktopFullScreen) {
  setPictureConfig(pictureConfigFor(gOptionsInForce, videoSetup, desktopFullScreen));
  setPresentHook(presentHook, nullptr);
}

void presentLastPictureAgain() { gAgain = true; }

void applyDisplayToContext() {
  // Vsync is what the context starts with.
  if (mainRC && !gOptionsInForce.vsync) setSwapInterval(false);
}

void toggleFullScreen(PlatformWindow* window) {
  if (!isWindow(window)) return;
  if (windowFullScreen(window) != FullScreenKind::None) {
    // A window made full screen at the start has no windowed size of its own yet: the mode's.
    const bool bornFullScreen = videoSetup.fullScreen != 0;
    setWindowFullScreen(window, FullScreenKind::None, bornFullScreen ? videoSetup.width : 0,
                        bornFullScreen ? videoSetup.height : 0);
    if (fullScreenActive) changeDisplaySettings(nullptr, 0);
    fullScreenActive = 0;
    showCursor(true);
  } else {
    bool done = false;
    if (!gOptionsInForce.desktopFullScreen) {
      DisplayModeRequest mode;
      mode.fields = kDmBitsPerPixel | kDmPelsWidth | kDmPelsHeight;
      mode.bitsPerPixel = videoSetup.bitsPerPixel;
      mode.width = videoSetup.width;
      mode.height = videoSetup.height;
      if (changeDisplaySettings(&mode, kCdsFullScreen) == DisplayChange::Successful) {
        done = setWindowFullScreen(window, FullScreenKind::Exclusive);
        if (!done) changeDisplaySettings(nullptr, 0);
      }
      fullScreenActive = done ? 1 : 0;
    }
    // A mode the display does not offer is no reason to ask anything in the middle of a game.
    if (!done) done = setWindowFullScreen(window, FullScreenKind::Desktop);
    if (done) showCursor(false);
  }
  setPictureConfig(pictureConfigFor(gOptionsInForce, videoSetup,
                                    windowFullScreen(window) == FullScreenKind::Desktop));
  reproject(window);
  // The switch may take long: no jump in the next frame.
  resetFrameClock = 1;
}

void waitForFrameCap(int64_t frameStartedAt) {
  const int cap = gOptionsInForce.frameCap;
  if (cap <= 0 || counterFrequency <= 0) return;
  const int64_t due = frameStartedAt + counterFrequency / cap;
  for (;;) {
    const int64_t left = due - queryCounter();
    if (left <= 0) return;
    const int64_t ms = left * 1000 / counterFrequency;
    // Sleeps overshoot by about a millisecond: the last stretch is waited out on the counter.
    if (ms >= 2) sleepMilliseconds(uint32_t(ms - 1));
  }
}

}  // namespace hxd
