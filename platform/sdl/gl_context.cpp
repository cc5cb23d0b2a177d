/*
 * Realises a GL context for a window and hands it out in steps: choosePixelFormat creates the
 * context and records what the driver gave, describePixelFormat and setPixelFormat answer from
 * that record, and createGLContext passes the context itself to the caller. The state between the
 * steps lives in the window's PlatformDC, so choosing has to come before describing or setting.
 * The last accepted request and the two swap callbacks are shared by the whole process.
 */
#include "platform/gl_context.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_window_record.h"

namespace hxd {
namespace {

SwapObserver gObserver = nullptr;
PresentHook gPresent = nullptr;
void* gPresentUser = nullptr;
void* gObserverUser = nullptr;

// What a GL window asks for before any request was made: the game's own request, so that the
// window's visual and the context chosen later agree.
PixelFormatRequest defaultRequest() {
  PixelFormatRequest r;
  r.flags = kPfdDrawToWindow | kPfdSupportOpenGL | kPfdDoubleBuffer;
  r.colourBits = 16;
  r.depthBits = 16;
  return r;
}

// Replaced as soon as choosePixelFormat accepts a request, even if creating the context then
// fails.
PixelFormatRequest gLastRequest = defaultRequest();

SDL_GLContext sdlContext(PlatformGLContext* c) { return reinterpret_cast<SDL_GLContext>(c); }

}  // namespace

namespace sdl {

// Sets SDL's global attributes, which only affect what is created afterwards, so this must run
// before the context is made. The reset keeps values of an earlier request from carrying over.
void applyGlAttributes(const PixelFormatRequest& r) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (r.flags & kPfdDoubleBuffer) ? 1 : 0);
  int red = r.redBits, green = r.greenBits, blue = r.blueBits;
  // One non-zero channel is enough to take all three as given. With three zeros, a total of 16
  // gives 5-6-5, and 24 or 32 gives 8-8-8.
  if (!red && !green && !blue) {
    // Only a total was asked for: split it the usual way.
    if (r.colourBits <= 16) {
      red = 5, green = 6, blue = 5;
    } else {
      red = green = blue = 8;
    }
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, red);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, blue);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, r.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, r.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, r.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, r.accumRedBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, r.accumGreenBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, r.accumBlueBits);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, r.accumAlphaBits);
}

const PixelFormatRequest& lastPixelFormatRequest() { return gLastRequest; }

}  // namespace sdl

// Compares prefixes, with case, so a version after the name does not matter. A name that begins
// with "llvmpipe" fits no entry and is not generic.
bool isGenericRenderer(std::string_view renderer) {
  static const char* const kGeneric[] = {"softpipe",    "Software Rasterizer",
                                         "swrast",      "Mesa X11",
                                         "GDI Generic", "Apple Software Renderer"};
  for (const char* g : kGeneric) {
    const size_t n = std::strlen(g);
    if (renderer.size() >= n && renderer.compare(0, n, g) == 0) return true;
  }
  return false;
}

// The result points into the window record: repeated calls give the same DC, and releaseDC has
// nothing to free.
PlatformDC* getDC(PlatformWindow* window) {
  if (!window || !window->alive || !window->dc.window) return nullptr;
  return &window->dc;
}

void releaseDC(PlatformWindow*, PlatformDC*) {}

// Returns 1, the only format number there is, or 0 on failure. A request refused by the first two
// checks leaves the earlier format and pending context as they were.
int choosePixelFormat(PlatformDC* dc, const PixelFormatRequest& request) {
  if (!dc || !dc->window || !dc->window->alive) return 0;
  if (!(request.flags & kPfdSupportOpenGL) || request.pixelType != kPfdTypeRGBA) return 0;
  gLastRequest = request;
  sdl::applyGlAttributes(request);
  // A context chosen earlier but never collected by createGLContext still belongs to the DC and
  // would leak here.
  if (dc->pending) {
    SDL_GL_DeleteContext(dc->pending);
    dc->pending = nullptr;
  }
  // The driver only shows what it gives once a context exists, so the format is realised here and
  // the context handed out by createGLContext.
  SDL_GLContext c = SDL_GL_CreateContext(dc->window->sdl);
  if (!c) {
    std::fprintf(stderr, "GL context: %s\n", SDL_GetError());
    dc->format = 0;
    return 0;
  }
  // Creating the context also made it current, so the queries below describe this context and not
  // the request.
  PixelFormatDescription& d = dc->description;
  d = PixelFormatDescription{};
  int v = 0;
  d.flags = kPfdDrawToWindow | kPfdSupportOpenGL;
  if (SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &v) == 0 && v) d.flags |= kPfdDoubleBuffer;
  SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &d.redBits);
  SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &d.greenBits);
  SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &d.blueBits);
  SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &d.alphaBits);
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &d.depthBits);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &d.stencilBits);
  // Alpha is left out: 8-8-8 with 8 alpha bits counts as 24.
  d.colourBits = d.redBits + d.greenBits + d.blueBits;
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::snprintf(d.renderer, sizeof d.renderer, "%s", r ? r : "");
  if (isGenericRenderer(d.renderer)) d.flags |= kPfdGenericFormat;
  dc->pending = c;
  dc->format = 1;
  return 1;
}

bool describePixelFormat(PlatformDC* dc, int format, PixelFormatDescription& out) {
  // A DC without a format holds 0, so the lower bound keeps a 0 from matching it.
  if (!dc || format < 1 || format != dc->format) return false;
  out = dc->description;
  return true;
}

bool setPixelFormat(PlatformDC* dc, int format, const PixelFormatRequest&) {
  return dc && format >= 1 && format == dc->format;
}

// The caller owns the result and frees it with deleteGLContext. A second call finds nothing
// pending and creates a further context.
PlatformGLContext* createGLContext(PlatformDC* dc) {
  if (!dc || !dc->window || !dc->window->alive) return nullptr;
  SDL_GLContext c = dc->pending;
  // Cleared so that a later choosePixelFormat does not delete a context the caller now owns.
  dc->pending = nullptr;
  if (!c) c = SDL_GL_CreateContext(dc->window->sdl);
  if (!c) return nullptr;
  SDL_GL_MakeCurrent(dc->window->sdl, c);
  // A picture beyond the renderer's largest viewport is more than it can draw into.
  GLint dims[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
  // The limits only shrink: 16384 with a driver maximum of 8192 becomes 8192. A zero means the
  // query gave nothing and is ignored.
  if (dims[0] > 0 && dims[0] < dc->window->maxWidth) dc->window->maxWidth = dims[0];
  if (dims[1] > 0 && dims[1] < dc->window->maxHeight) dc->window->maxHeight = dims[1];
  sdl::keepWithinLargestSize(dc->window);
  // Adaptive vsync where offered, else vsync; the loop itself never waits.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return reinterpret_cast<PlatformGLContext*>(c);
}

// A null context releases the current one, whatever the DC is.
bool makeCurrent(PlatformDC* dc, PlatformGLContext* context) {
  if (!context) return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
  if (!dc || !dc->window || !dc->window->alive) return false;
  return SDL_GL_MakeCurrent(dc->window->sdl, sdlContext(context)) == 0;
}

bool deleteGLContext(PlatformGLContext* context) {
  if (!context) return false;
  SDL_GL_DeleteContext(sdlContext(context));
  return true;
}

bool swapBuffers(PlatformDC* dc) {
  if (!dc || !dc->window || !dc->window->alive) return false;
  // The present hook goes first, so whatever it draws is in the buffer when the observer runs.
  // Both precede the swap, after which the back buffer's content is undefined.
  if (gPresent) gPresent(gPresentUser);
  if (gObserver) gObserver(gObserverUser);
  SDL_GL_SwapWindow(dc->window->sdl);
  return true;
}

bool setSwapInterval(bool vsync) {
  if (!vsync) return SDL_GL_SetSwapInterval(0) == 0;
  return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void setPresentHook(PresentHook hook, void* user) {
  gPresent = hook;
  gPresentUser = user;
}

void setSwapObserver(SwapObserver observer, void* user) {
  gObserver = observer;
  gObserverUser = user;
}

}  // namespace hxd
