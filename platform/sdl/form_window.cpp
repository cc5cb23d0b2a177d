// FormWindow over SDL: a window surface as the back buffer, so no GL context is needed.
#include "platform/form_window.h"

#include <SDL2/SDL.h>

#include "platform/sdl/sdl_window_record.h"

#include <algorithm>
#include <cstring>

namespace hxd {

// The window, canvas and cursor pointers are null while the form is closed, and the methods test
// those pointers instead of a separate open flag.
struct FormWindow::Impl {
  bool videoInit = false;
  SDL_Window* window = nullptr;
  SDL_Surface* back = nullptr;  // RGBA32 client-sized canvas; copied to the window on present
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  PlatformWindow owner;  // only what message boxes need to find the SDL window
  std::string error;

  // Works on a half-built form too, because it tests each handle and then nulls it, so a second
  // call does nothing. The video subsystem goes last, since the window and cursors belong to it,
  // and videoInit keeps the reference-counted quit paired with one init. The error text is left
  // alone, so it outlives a failed open().
  void release() {
    if (hand) SDL_FreeCursor(hand);
    if (arrow) SDL_FreeCursor(arrow);
    if (back) SDL_FreeSurface(back);
    if (window) SDL_DestroyWindow(window);
    owner = PlatformWindow{};
    hand = arrow = nullptr;
    back = nullptr;
    window = nullptr;
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit = false;
  }
};

FormWindow::FormWindow() : impl_(std::make_unique<Impl>()) {}
FormWindow::~FormWindow() { close(); }

// Starts from a closed form, so opening twice replaces the window. A success does not clear an
// earlier error text; read error() after a false return.
bool FormWindow::open(std::string_view caption, int clientWidth, int clientHeight) {
  close();
  Impl& d = *impl_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    d.error = std::string("video initialisation failed: ") + SDL_GetError();
    return false;
  }
  d.videoInit = true;
  // Without DISPLAY SDL quietly falls back to an invisible offscreen window; a dialog nobody can
  // see is worse than a clear failure.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    // The text is built before release(), because shutting video down ends the life of the driver
    // name.
    d.error = std::string("no display (video driver ") + (driver ? driver : "none") + ")";
    d.release();
    return false;
  }
  // SDL would otherwise back the window surface with a GL renderer, which on X11 destroys the
  // shown window and makes a new one: anything that found the dialog by its window would lose it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A string_view need not end in a zero byte, which SDL needs, hence the copy.
  std::string title(caption);
  // Created hidden, so the canvas, cursors and owner record are ready before anyone sees the
  // window.
  d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              clientWidth, clientHeight, SDL_WINDOW_HIDDEN);
  if (d.window)
    d.back =
        SDL_CreateRGBSurfaceWithFormat(0, clientWidth, clientHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!d.window || !d.back) {
    // SDL_GetError is read before release(), whose own SDL calls could replace the message.
    d.error = std::string("window not created: ") + SDL_GetError();
    d.release();
    return false;
  }
  // SDL gives surfaces with alpha a blending mode by default; with none, present() copies the
  // canvas pixels instead of mixing them with the old window contents.
  SDL_SetSurfaceBlendMode(d.back, SDL_BLENDMODE_NONE);
  d.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  d.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  if (d.arrow) SDL_SetCursor(d.arrow);
  d.owner.sdl = d.window;
  d.owner.sdlId = SDL_GetWindowID(d.window);
  d.owner.alive = true;
  SDL_ShowWindow(d.window);
  return true;
}

void FormWindow::close() { impl_->release(); }
bool FormWindow::isOpen() const { return impl_->window != nullptr; }
const std::string& FormWindow::error() const { return impl_->error; }
// Points into impl_, so the address stays the same across close() and open(), but the record is
// reset on close.
PlatformWindow* FormWindow::platformWindow() { return impl_->window ? &impl_->owner : nullptr; }

// Expects tightly packed rows of width * 4 bytes. The surface merely wraps the caller's pixels,
// and SDL keeps its own copy of the icon, so both may go after the call.
void FormWindow::setIcon(int width, int height, const uint8_t* rgba) {
  if (!impl_->window || !rgba || width <= 0 || height <= 0) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(impl_->window, s);
  SDL_FreeSurface(s);
}

void FormWindow::setCursor(FormCursor cursor) {
  SDL_Cursor* c = cursor == FormCursor::Hand ? impl_->hand : impl_->arrow;
  // Comparing first avoids setting the same cursor again on repeated mouse moves. A cursor that
  // could not be created leaves the current one in place.
  if (c && SDL_GetCursor() != c) SDL_SetCursor(c);
}

void FormWindow::clear(uint8_t r, uint8_t g, uint8_t b) {
  SDL_Surface* s = impl_->back;
  if (!s) return;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
}

// Blends the picture over the canvas by its alpha. The stride counts pixels, not bytes: a picture
// 100 wide in rows of 128 has stride 128 and a pitch of 512 bytes. Nothing appears on screen until
// present().
void FormWindow::drawPicture(int x, int y, int width, int height, const uint8_t* rgba, int stride) {
  SDL_Surface* dst = impl_->back;
  if (!dst || !rgba || width <= 0 || height <= 0 || stride < width) return;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height,
                                                        32, stride * 4, SDL_PIXELFORMAT_RGBA32);
  if (!src) return;
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_Rect to{x, y, width, height};
  SDL_BlitSurface(src, nullptr, dst, &to);  // clips to the destination
  SDL_FreeSurface(src);
}

void FormWindow::present() {
  Impl& d = *impl_;
  if (!d.window || !d.back) return;
  // The window surface may be recreated by SDL (e.g. after an expose with a new size), so it
  // is fetched each time rather than kept.
  SDL_Surface* ws = SDL_GetWindowSurface(d.window);
  if (!ws) return;
  // The blit also converts from RGBA32 to whatever format the window surface has.
  SDL_BlitSurface(d.back, nullptr, ws, nullptr);
  SDL_UpdateWindowSurface(d.window);
}

namespace {

FormMouseButton buttonOf(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return FormMouseButton::Left;
    case SDL_BUTTON_MIDDLE: return FormMouseButton::Middle;
    case SDL_BUTTON_RIGHT: return FormMouseButton::Right;
    default: return FormMouseButton::Other;
  }
}

}  // namespace

// Waits for one event of this form. A negative timeout waits without limit, 0 polls, and a
// positive one is a budget for the whole call, not for each wait. Events that are not reported are
// still taken off SDL's queue and lost, including those of other windows. False means that the
// time ran out, SDL failed or the form is closed.
bool FormWindow::waitEvent(FormEvent& event, int timeoutMs) {
  Impl& d = *impl_;
  if (!d.window) return false;
  const uint32_t id = SDL_GetWindowID(d.window);
  const uint32_t start = SDL_GetTicks();
  for (;;) {
    int wait = timeoutMs;
    if (timeoutMs >= 0) {
      // Unsigned subtraction stays right when the tick count wraps. With a timeout of 100 and 30
      // ms spent on ignored events, the next wait is 70.
      uint32_t spent = SDL_GetTicks() - start;
      if (spent >= uint32_t(timeoutMs)) wait = 0;
      else wait = timeoutMs - int(spent);
    }
    SDL_Event e;
    int got = wait < 0 ? SDL_WaitEvent(&e)
                       : (wait == 0 ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, wait));
    if (!got) return false;
    event = FormEvent{};
    switch (e.type) {
      // Carries no window id, so it is accepted as it is. Closing the last window can bring both
      // this and SDL_WINDOWEVENT_CLOSE, so a caller may see two close requests.
      case SDL_QUIT: event.kind = FormEventKind::CloseRequest; return true;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != id) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          event.kind = FormEventKind::CloseRequest;
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED) {
          event.kind = FormEventKind::Exposed;
          return true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes up from touches are ignored.
        if (e.button.windowID != id || e.button.which == SDL_TOUCH_MOUSEID) break;
        event.kind =
            e.type == SDL_MOUSEBUTTONDOWN ? FormEventKind::MouseDown : FormEventKind::MouseUp;
        event.x = e.button.x;
        event.y = e.button.y;
        event.button = buttonOf(e.button.button);
        return true;
      case SDL_MOUSEMOTION:
        if (e.motion.windowID != id || e.motion.which == SDL_TOUCH_MOUSEID) break;
        event.kind = FormEventKind::MouseMove;
        event.x = e.motion.x;
        event.y = e.motion.y;
        return true;
      default: break;
    }
    // Keeps a stream of ignored events from holding the call past its limit. With a timeout of 0,
    // one ignored event ends it.
    if (timeoutMs >= 0 && SDL_GetTicks() - start >= uint32_t(timeoutMs)) return false;
  }
}

}  // namespace hxd
