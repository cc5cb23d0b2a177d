/*
 * Picks an OpenGL pixel format for a window, creates the context on it and later takes both down.
 * The chosen format is described and checked before it is set, so one that needs a palette or
 * lacks double buffering is refused with a message.
 */
#include "shell/pixel_format.h"

#include "common/process_values.h"
#include "platform/app.h"
#include "platform/message_box.h"
#include "shell/render_state.h"
#include "shell/shell_state.h"

namespace hxd {
namespace {

PlatformGLContext* fail(const char* text, PlatformWindow* window) {
  showMessageBox(text, "Error", MessageButtons::Ok, MessageIcon::Exclamation, window);
  return nullptr;
}

}  // namespace

PixelFormatRequest gamePixelFormat() {
  PixelFormatRequest r;
  r.size = 40;
  r.version = 1;
  r.flags = kPfdDrawToWindow | kPfdSupportOpenGL | kPfdDoubleBuffer;
  r.pixelType = kPfdTypeRGBA;
  r.colourBits = 16;
  r.depthBits = 16;
  r.layerType = kPfdMainPlane;
  return r;
}

PlatformGLContext* SetupPixelFormat(PlatformWindow* window, PlatformDC* dc) {
  const PixelFormatRequest request = gamePixelFormat();
  const int format = choosePixelFormat(dc, request);
  if (format == 0) return fail("Couldn't find matching pixel format.", window);
  PixelFormatDescription d;
  if (!describePixelFormat(dc, format, d)) return fail("Can't describe pixel format", window);
  if (d.flags & (kPfdNeedPalette | kPfdNeedSystemPalette))
    return fail("Acquired pixel format needs a palette.", window);
  if (!(d.flags & kPfdDoubleBuffer))
    return fail("Acquired pixel format isn't double buffered!", window);
  // Unlike the refusals above, a format without hardware acceleration ends the process instead of
  // returning null.
  if (d.flags & kPfdGenericFormat) {
    showMessageBox(
        "Game could not be started: Hardware acceleration not available, refer to HELP topic for "
        "further details.",
        "INITIALIZATION ERROR", MessageButtons::Ok, MessageIcon::None, window);
    exitProcess(-55);
  }
  setPixelFormat(dc, format, request);
  PlatformGLContext* context = createGLContext(dc);
  // This failure shows no message of its own; the caller learns of it from the null.
  if (!context) return nullptr;
  // OpenGL state calls act on the current context, so this must come before InitRenderState.
  makeCurrent(dc, context);
  InitRenderState();
  return context;
}

void releaseGlContext(PlatformWindow* window) {
  // The context is detached before it is deleted, and deleted before its device context is
  // released. Clearing both globals lets a second call find nothing left to free.
  makeCurrent(nullptr, nullptr);
  if (mainRC) deleteGLContext(mainRC);
  if (mainDC) releaseDC(window, mainDC);
  mainDC = nullptr;
  mainRC = nullptr;
}

}  // namespace hxd
