/*
 * Sets up a GL context on an SDL window of a fixed size and copies what was drawn there back into
 * memory. The constructor does the whole set-up and reports failure through error_ instead of
 * throwing, while drawing itself is left to the caller. Reading and swapping act on the same
 * buffers, so pixels are read before the swap, after which the back buffer's content is undefined.
 */
#include "platform/offscreen_gl.h"

#include <GL/gl.h>

#include "platform/sdl/sdl_video.h"

namespace hxd {

OffscreenGl::OffscreenGl(int width, int height, bool shown) : width_(width), height_(height) {
  if (width < 1 || height < 1) {
    error_ = "size must be at least 1 x 1";
    return;
  }
  if (!sdl::ensureVideo(sdl::VideoNeed::DisplayOrOffscreen)) {
    error_ = std::string("no video driver: ") + SDL_GetError();
    return;
  }
  const char* drv = SDL_GetCurrentVideoDriver();
  driver_ = drv ? drv : "";
  // GL attributes are global to SDL, so values set for another window would otherwise carry over
  // into this one.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
  SDL_Window* w =
      SDL_CreateWindow("hxd offscreen", 0, 0, width, height,
                       SDL_WINDOW_OPENGL | (shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN));
  if (!w) {
    error_ = std::string("window: ") + SDL_GetError();
    return;
  }
  SDL_GLContext c = SDL_GL_CreateContext(w);
  if (!c) {
    error_ = std::string("GL context: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    return;
  }
  // Stored only once both exist; the failed-context path above has already destroyed its window.
  window_ = w;
  context_ = c;
  SDL_GL_MakeCurrent(w, c);
  // The attribute set earlier was a request; the created context tells what was really granted.
  int db = 0;
  SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &db);
  doubleBuffered_ = db != 0;
  glViewport(0, 0, width, height);
}

OffscreenGl::~OffscreenGl() {
  // The context is released and deleted before the window it draws to.
  if (context_) {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

unsigned OffscreenGl::readBuffer() const { return doubleBuffered_ ? GL_BACK : GL_FRONT; }

void OffscreenGl::makeCurrent() {
  if (context_)
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void OffscreenGl::swap() {
  if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// Reads from whichever context is current, so call makeCurrent first if another one has been used.
// Rows come bottom first, as GL stores them, four bytes a pixel: 2 x 3 gives 24 bytes.
std::vector<uint8_t> OffscreenGl::readPixels() const {
  std::vector<uint8_t> rgba(size_t(width_) * height_ * 4);
  if (!context_) return rgba;
  glFinish();
  GLint oldAlignment = 4;
  // The caller's pack alignment is put back afterwards, so reading leaves that GL state unchanged.
  glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
  glReadBuffer(readBuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
  return rgba;
}

}  // namespace hxd
