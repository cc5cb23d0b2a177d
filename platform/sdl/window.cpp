/*
 * Runs a message-driven window layer on top of SDL: a window class supplies a procedure, and every
 * window made from it is served through that procedure. SDL events are turned into messages and
 * put in a fixed ring, from which peekMessage or getMessage takes them and dispatchMessage hands
 * them to the procedure; sendMessage calls it directly. Paint and quit requests are flags rather
 * than queued entries, and are reported only once the ring is empty. The class table, window
 * records and ring are shared without a lock, so these calls belong on one thread.
 */
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/app.h"
#include "platform/counter.h"
#include "platform/display_mode.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_window_record.h"
#include "platform/window.h"

namespace hxd {
namespace {

// Holds its own copy of the class name, at most 63 characters and the terminator, and
// cls.className points into it.
struct ClassEntry {
  char name[64] = {};
  WindowClass cls;
};

constexpr int kMaxClasses = 8;
constexpr int kMaxWindows = 8;
constexpr size_t kQueueSize = 512;

ClassEntry gClasses[kMaxClasses];
int gClassCount = 0;
// Window records are never reused, so a handle stays valid (and dead) after destruction.
PlatformWindow gWindows[kMaxWindows];
int gWindowCount = 0;

// A fixed ring: posting never allocates.
Message gQueue[kQueueSize];
// gHead is the slot of the oldest message and gCount the number waiting; the next free slot
// follows from the two.
size_t gHead = 0;
size_t gCount = 0;
// Kept outside the ring so that a full queue cannot lose the request to quit.
bool gQuitPending = false;
int gQuitCode = 0;

const ClassEntry* findClass(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < gClassCount; ++i)
    if (std::strcmp(gClasses[i].name, name) == 0) return &gClasses[i];
  return nullptr;
}

// Writes behind the newest message, wrapping at the end: with gHead 510 and gCount 3 the slot is
// 513 % 512 = 1. A full ring refuses the new message and keeps the old ones.
bool queuePush(const Message& m) {
  if (gCount == kQueueSize) return false;
  gQueue[(gHead + gCount) % kQueueSize] = m;
  ++gCount;
  return true;
}

// Closes the gaps in place and keeps the order of the rest. kept never exceeds i, so a write
// cannot land on a message that has not been looked at yet.
void dropMessagesFor(PlatformWindow* w) {
  size_t kept = 0;
  for (size_t i = 0; i < gCount; ++i) {
    const Message& m = gQueue[(gHead + i) % kQueueSize];
    if (m.window != w) gQueue[(gHead + kept++) % kQueueSize] = m;
  }
  gCount = kept;
}

void setIcon(SDL_Window* w, const IconImage* icon) {
  if (!icon || !icon->rgba || icon->width < 1 || icon->height < 1) return;
  // The surface only borrows the icon's pixels, hence the const_cast. SDL copies them when the
  // icon is set, so the surface can be freed straight away.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon->rgba), icon->width,
                                         icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(w, s);
  SDL_FreeSurface(s);
}

// Measures the window now instead of using the event's numbers, so the message carries drawable
// pixels for GL windows and respects the window's largest size.
void postClientSize(PlatformWindow* w, uintptr_t kind) {
  int cw = 0, ch = 0;
  getClientSize(w, cw, ch);
  postMessage(w, kMsgSize, kind, packSize(cw, ch));
}

void translateEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: {
      PlatformWindow* w = sdl::windowFromSdlId(e.window.windowID);
      if (!w) return;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: postMessage(w, kMsgClose); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Without a window manager nothing holds a resize to the size hints: put it back
          // before anything draws at the new size.
          sdl::keepWithinLargestSize(w);
          postClientSize(w, kSizeRestored);
          if (w->classStyle & (kClassRedrawOnWidth | kClassRedrawOnHeight)) w->paintPending = true;
          break;
        case SDL_WINDOWEVENT_RESTORED: postClientSize(w, kSizeRestored); break;
        case SDL_WINDOWEVENT_MAXIMIZED: postClientSize(w, kSizeMaximized); break;
        case SDL_WINDOWEVENT_EXPOSED: w->paintPending = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          postMessage(w, kMsgActivate, kActivateActive);
          postMessage(w, kMsgSetFocus);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys released while another window has the focus never arrive here.
          sdl::forgetKeys();
          postMessage(w, kMsgKillFocus);
          break;
        default: break;
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      PlatformWindow* w = sdl::windowFromSdlId(e.key.windowID);
      // The event may name a window that is already gone; the key then goes to the first live one.
      if (!w) w = sdl::firstLiveWindow();
      int key = sdl::keyFromSdl(e.key.keysym);
      if (!key) return;
      bool down = e.type == SDL_KEYDOWN;
      // Recorded before the window check, so the key state stays right even when nobody can
      // receive the message.
      sdl::noteKeyDown(key, down);
      if (!w) return;
      // A key counts as a system key while Alt is held, and F10 and Alt themselves always do.
      bool system = (e.key.keysym.mod & KMOD_ALT) || key == kKeyF10 || key == kKeyAlt;
      uint32_t msg =
          down ? (system ? kMsgSysKeyDown : kMsgKeyDown) : (system ? kMsgSysKeyUp : kMsgKeyUp);
      // Scancodes outside the position range are sent as 0. The position shares lParam with the
      // repeat flag.
      const int position = e.key.keysym.scancode < kKeyPositionCount ? e.key.keysym.scancode : 0;
      postMessage(w, msg, uintptr_t(key), (e.key.repeat ? kKeyRepeatFlag : 0) | position);
      return;
    }
    case SDL_QUIT: {
      // A termination signal or the last window closed: ask the window to close.
      PlatformWindow* w = sdl::firstLiveWindow();
      if (w) postMessage(w, kMsgClose);
      else postQuitMessage(0);
      return;
    }
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED: sdl::joystickDeviceEvent(e); return;
    default: return;
  }
}

void pumpSystem() {
  // A quit signal is fed in as an SDL_QUIT event, so it takes the same path as SDL's own and works
  // even when SDL's event queue is not up.
  if (takeQuitSignal()) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    translateEvent(e);
  }
  if (sdl::eventsReady()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translateEvent(e);
  }
  sdl::pollJoystickCaptures();
}

PlatformWindow* windowNeedingPaint() {
  for (int i = 0; i < gWindowCount; ++i)
    if (gWindows[i].alive && gWindows[i].paintPending) return &gWindows[i];
  return nullptr;
}

}  // namespace

namespace sdl {

SDL_Window* sdlWindowOf(PlatformWindow* window) {
  return window && window->alive ? window->sdl : nullptr;
}

PlatformWindow* windowFromSdlId(uint32_t id) {
  for (int i = 0; i < gWindowCount; ++i)
    if (gWindows[i].alive && gWindows[i].sdlId == id) return &gWindows[i];
  return nullptr;
}

// Passes over windows in the middle of destruction, so a close request or a stray key is not given
// to one that is going away.
PlatformWindow* firstLiveWindow() {
  for (int i = 0; i < gWindowCount; ++i)
    if (gWindows[i].alive && !gWindows[i].destroying) return &gWindows[i];
  return nullptr;
}

void leaveFullScreen() {
  for (int i = 0; i < gWindowCount; ++i)
    if (gWindows[i].alive && (SDL_GetWindowFlags(gWindows[i].sdl) & SDL_WINDOW_FULLSCREEN))
      SDL_SetWindowFullscreen(gWindows[i].sdl, 0);
}

}  // namespace sdl

// Refuses incomplete, overlong and duplicate classes as well as a full table. The length is
// checked before the copy, so a name is never cut short and then missed by findClass.
bool registerWindowClass(const WindowClass& wc) {
  if (!wc.className || !*wc.className || !wc.proc) return false;
  if (wc.classExtraBytes < 0 || wc.windowExtraBytes < 0) return false;
  if (std::strlen(wc.className) >= sizeof(ClassEntry::name)) return false;
  if (findClass(wc.className) || gClassCount == kMaxClasses) return false;
  ClassEntry& e = gClasses[gClassCount++];
  std::snprintf(e.name, sizeof e.name, "%s", wc.className);
  e.cls = wc;
  // Points at the stored copy, so the caller's string need not outlive this call.
  e.cls.className = e.name;
  return true;
}

// Builds the SDL window first, then fills a record and lets the procedure see kMsgCreate followed
// by kMsgSize, both before the caller gets the handle. Null means failure or a refusal by the
// procedure.
PlatformWindow* createWindow(uint32_t exStyle, const char* className, const char* title,
                             uint32_t style, int x, int y, int width, int height,
                             PlatformWindow* /*parent*/) {
  const ClassEntry* ce = findClass(className);
  if (!ce || gWindowCount == kMaxWindows) return nullptr;
  if (!sdl::ensureVideo(sdl::VideoNeed::RealDisplay)) return nullptr;
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

  Uint32 flags = (style & kStyleVisible) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (ce->cls.style & kClassOwnDC) {
    flags |= SDL_WINDOW_OPENGL;
    // SDL chooses the window's pixel format while creating it, so the attributes have to be in
    // place before SDL_CreateWindow.
    sdl::applyGlAttributes(sdl::lastPixelFormatRequest());
  }
  int cw = width, ch = height;
  SDL_DisplayMode mode{};
  bool fullScreen = false;
  if (style & kStylePopup) {
    flags |= SDL_WINDOW_BORDERLESS;
    if (style & kStyleDesktopFullScreen) {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      // Made at the desktop's size: without a window manager to apply the full-screen state, the
      // window would keep the size asked for while SDL takes it for the desktop's.
      SDL_Rect bounds{};
      if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        x = bounds.x;
        y = bounds.y;
        cw = bounds.w;
        ch = bounds.h;
      }
    } else {
      // When no mode is offered, the pop-up remains a borderless window of the size asked for.
      fullScreen = sdl::fullScreenModeFor(mode);
    }
  } else if (style & kStyleOverlappedWindow) {
    flags |= SDL_WINDOW_RESIZABLE;
    // For a framed window the size asked for includes the frame, while SDL expects the client area
    // alone.
    cw = width - kFrameWidth;
    ch = height - kFrameHeight;
  }
  if (cw < 1) cw = 1;
  if (ch < 1) ch = 1;
  if (cw > kMaxClientSide || ch > kMaxClientSide) {
    std::fprintf(stderr, "window: %d x %d is larger than the largest window, %d x %d\n", cw, ch,
                 kMaxClientSide, kMaxClientSide);
    return nullptr;
  }
  if (exStyle & kExStyleTopmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;

  SDL_Window* sw = SDL_CreateWindow(title ? title : "", x, y, cw, ch, flags);
  if (!sw) {
    std::fprintf(stderr, "window: %s\n", SDL_GetError());
    return nullptr;
  }
  // The display mode is set first because the switch to full screen uses the mode stored with the
  // window.
  if (fullScreen) {
    if (SDL_SetWindowDisplayMode(sw, &mode) != 0 ||
        SDL_SetWindowFullscreen(sw, SDL_WINDOW_FULLSCREEN) != 0) {
      std::fprintf(stderr, "full screen: %s\n", SDL_GetError());
      SDL_DestroyWindow(sw);
      return nullptr;
    }
  }
  setIcon(sw, ce->cls.icon ? ce->cls.icon : ce->cls.smallIcon);

  // The record is claimed only now, so the failures above do not use one up.
  PlatformWindow* w = &gWindows[gWindowCount++];
  w->sdl = sw;
  w->sdlId = SDL_GetWindowID(sw);
  w->proc = ce->cls.proc;
  w->classStyle = ce->cls.style;
  w->style = style;
  w->exStyle = exStyle;
  // Must be set before kMsgCreate goes out, since sendMessage ignores windows that are not alive.
  w->alive = true;
  w->paintPending = (style & kStyleVisible) != 0;
  w->dc.window = (ce->cls.style & kClassOwnDC) ? w : nullptr;
  w->maxWidth = w->maxHeight = kMaxClientSide;
  SDL_SetWindowMaximumSize(sw, kMaxClientSide, kMaxClientSide);

  if (sendMessage(w, kMsgCreate) == -1) {
    destroyWindow(w);
    return nullptr;
  }
  // The procedure may have destroyed the window while handling kMsgCreate without returning -1.
  if (!w->alive) return nullptr;
  int rw = 0, rh = 0;
  getClientSize(w, rw, rh);
  sendMessage(w, kMsgSize, kSizeRestored, packSize(rw, rh));
  return w;
}

// The destroying flag makes a nested call from the kMsgDestroy handler return at once. The window
// stays alive during that message, so the handler can still query it and its SDL window still
// exists.
void destroyWindow(PlatformWindow* w) {
  if (!w || !w->alive || w->destroying) return;
  w->destroying = true;
  sendMessage(w, kMsgDestroy);
  if (w->dc.pending) {
    SDL_GL_DeleteContext(w->dc.pending);
    w->dc.pending = nullptr;
  }
  SDL_DestroyWindow(w->sdl);
  w->sdl = nullptr;
  w->alive = false;
  // Comes last, so messages the handler posted during destruction are removed too.
  dropMessagesFor(w);
}

bool isWindow(PlatformWindow* w) { return w && w->alive; }

ShowCommand startupShowCommand() { return ShowCommand::Normal; }

void showWindow(PlatformWindow* w, ShowCommand command) {
  if (!isWindow(w)) return;
  switch (command) {
    case ShowCommand::Hide: SDL_HideWindow(w->sdl); break;
    case ShowCommand::Normal:
    case ShowCommand::Show:
      SDL_ShowWindow(w->sdl);
      w->paintPending = true;
      break;
    case ShowCommand::Minimize: SDL_MinimizeWindow(w->sdl); break;
    case ShowCommand::Maximize:
      SDL_ShowWindow(w->sdl);
      SDL_MaximizeWindow(w->sdl);
      w->paintPending = true;
      break;
    case ShowCommand::Restore:
      SDL_RestoreWindow(w->sdl);
      w->paintPending = true;
      break;
  }
}

bool setForegroundWindow(PlatformWindow* w) {
  if (!isWindow(w)) return false;
  SDL_RaiseWindow(w->sdl);
  return true;
}

void setActiveWindow(PlatformWindow* w) {
  if (isWindow(w)) SDL_RaiseWindow(w->sdl);
}

void setFocus(PlatformWindow* w) {
  if (isWindow(w)) SDL_SetWindowInputFocus(w->sdl);
}

void bringWindowToTop(PlatformWindow* w) {
  if (isWindow(w)) SDL_RaiseWindow(w->sdl);
}

// Paints at once through the procedure, without waiting for the queue to empty.
void updateWindow(PlatformWindow* w) {
  if (isWindow(w) && w->paintPending) sendMessage(w, kMsgPaint);
}

void beginPaint(PlatformWindow*) {}

// Clears the paint request. A procedure that handles kMsgPaint itself has to call this, or
// peekMessage keeps reporting the same paint.
void endPaint(PlatformWindow* w) {
  if (w) w->paintPending = false;
}

// Gives pixels for GL windows and SDL's window units for others, and 0 x 0 with false for a dead
// window.
bool getClientSize(PlatformWindow* w, int& width, int& height) {
  width = height = 0;
  if (!isWindow(w)) return false;
  if (w->classStyle & kClassOwnDC) SDL_GL_GetDrawableSize(w->sdl, &width, &height);
  else SDL_GetWindowSize(w->sdl, &width, &height);
  // A resize that was not put back yet still never reaches the viewport.
  if (width > w->maxWidth) width = w->maxWidth;
  if (height > w->maxHeight) height = w->maxHeight;
  return true;
}

// Breaking out of the switch leads to the SDL error report and false. The style is rewritten only
// after the change succeeded, and of the old bits only kStyleVisible is kept.
bool setWindowFullScreen(PlatformWindow* w, FullScreenKind kind, int clientWidth,
                         int clientHeight) {
  if (!isWindow(w)) return false;
  SDL_Window* s = w->sdl;
  switch (kind) {
    case FullScreenKind::None:
      if (SDL_SetWindowFullscreen(s, 0) != 0) break;
      SDL_SetWindowBordered(s, SDL_TRUE);
      SDL_SetWindowResizable(s, SDL_TRUE);
      SDL_SetWindowAlwaysOnTop(s, SDL_FALSE);
      // Without a positive size, the window keeps the one SDL restores.
      if (clientWidth > 0 && clientHeight > 0) SDL_SetWindowSize(s, clientWidth, clientHeight);
      w->style = (w->style & kStyleVisible) | kStyleOverlappedWindow;
      return true;
    case FullScreenKind::Exclusive: {
      SDL_DisplayMode mode{};
      if (!sdl::fullScreenModeFor(mode)) return false;
      if (SDL_SetWindowDisplayMode(s, &mode) != 0 ||
          SDL_SetWindowFullscreen(s, SDL_WINDOW_FULLSCREEN) != 0)
        break;
      w->style = (w->style & kStyleVisible) | kStylePopup;
      return true;
    }
    case FullScreenKind::Desktop:
      if (SDL_SetWindowFullscreen(s, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) break;
      w->style = (w->style & kStyleVisible) | kStylePopup | kStyleDesktopFullScreen;
      return true;
  }
  std::fprintf(stderr, "full screen: %s\n", SDL_GetError());
  return false;
}

FullScreenKind windowFullScreen(PlatformWindow* w) {
  if (!isWindow(w)) return FullScreenKind::None;
  const Uint32 f = SDL_GetWindowFlags(w->sdl);
  // The desktop flag contains the plain full-screen bit (0x1001 against 0x1), so all its bits are
  // compared, and before the plain test; otherwise desktop mode would be taken for exclusive.
  if ((f & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP)
    return FullScreenKind::Desktop;
  if (f & SDL_WINDOW_FULLSCREEN) return FullScreenKind::Exclusive;
  return FullScreenKind::None;
}

void showCursor(bool show) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Closing destroys the window by default, so a procedure that wants to ask first must handle
// kMsgClose itself.
intptr_t defaultWindowProc(PlatformWindow* w, uint32_t message, uintptr_t, intptr_t) {
  switch (message) {
    case kMsgClose: destroyWindow(w); return 0;
    case kMsgPaint: endPaint(w); return 0;
    default: return 0;
  }
}

// Looks in the ring first, then at the quit flag, then for a window to paint. In the other peek
// mode a message stays where it is and the next call returns it again.
bool peekMessage(Message& out, PeekMode mode) {
  pumpSystem();
  if (gCount > 0) {
    out = gQueue[gHead];
    if (mode == PeekMode::Remove) {
      gHead = (gHead + 1) % kQueueSize;
      --gCount;
    }
    return true;
  }
  // Messages posted before the quit request are still delivered, as are those that arrive before
  // the ring runs empty.
  if (gQuitPending) {
    out = Message{nullptr, kMsgQuit, uintptr_t(intptr_t(gQuitCode)), 0, tickCount()};
    if (mode == PeekMode::Remove) gQuitPending = false;
    return true;
  }
  // Like a paint request, which is made only when nothing else waits.
  if (PlatformWindow* w = windowNeedingPaint()) {
    // The request is not cleared here, whatever the mode; endPaint does that.
    out = Message{w, kMsgPaint, 0, 0, tickCount()};
    return true;
  }
  return false;
}

bool getMessage(Message& out) {
  while (!peekMessage(out, PeekMode::Remove)) {
    // The null event leaves SDL's event queued for the next peek. The wait is short because quit
    // signals and joystick captures are noticed only by pumping again.
    if (sdl::eventsReady()) SDL_WaitEventTimeout(nullptr, 10);
    else SDL_Delay(1);
  }
  return out.message != kMsgQuit;
}

void translateMessage(const Message&) {}

intptr_t dispatchMessage(const Message& m) {
  // The window may have been destroyed after the message was taken from the ring. Messages posted
  // without a window have no procedure to go to and end here.
  if (m.message == kMsgQuit || !isWindow(m.window)) return 0;
  return m.window->proc(m.window, m.message, m.wParam, m.lParam);
}

// A null window is accepted, for messages to the loop itself. False means that the window is dead
// or the ring is full.
bool postMessage(PlatformWindow* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (w && !w->alive) return false;
  return queuePush(Message{w, message, wParam, lParam, tickCount()});
}

// Calls the procedure before returning, ahead of anything queued, and passes its result back; a
// dead window gives 0.
intptr_t sendMessage(PlatformWindow* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!isWindow(w)) return 0;
  return w->proc(w, message, wParam, lParam);
}

// Repeated calls before the quit is delivered merge into one, with the last exit code.
void postQuitMessage(int exitCode) {
  gQuitPending = true;
  gQuitCode = exitCode;
}

bool postDestroyMessage(PlatformWindow* w) { return postMessage(w, kMsgDestroy); }

namespace sdl {

// Limits are in drawable pixels but SDL resizes in window units, so each side over its limit is
// scaled by the ratio of the two. With a width of 3000 units, 6000 pixels and a limit of 4096, the
// new width is 3000 * 4096 / 6000 = 2048. A side within its limit keeps its size.
void keepWithinLargestSize(PlatformWindow* w) {
  if (!isWindow(w)) return;
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GetWindowSize(w->sdl, &ww, &wh);
  if (w->classStyle & kClassOwnDC) SDL_GL_GetDrawableSize(w->sdl, &dw, &dh);
  else dw = ww, dh = wh;
  if (dw <= w->maxWidth && dh <= w->maxHeight) return;
  // The drawable may hold more pixels than the window has points (high density displays).
  const int64_t nw = dw > w->maxWidth ? int64_t(ww) * w->maxWidth / dw : ww;
  // The product is formed in 64 bits, so it cannot overflow before the division.
  const int64_t nh = dh > w->maxHeight ? int64_t(wh) * w->maxHeight / dh : wh;
  // Rounding down could reach 0 for a very thin window, so each side stays at least 1.
  SDL_SetWindowSize(w->sdl, int(nw < 1 ? 1 : nw), int(nh < 1 ? 1 : nh));
}

}  // namespace sdl

}  // namespace hxd
