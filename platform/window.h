#pragma once
// Windows and their messages: a window class names a window procedure; creating a window runs the
// procedure's creation handling before the call returns; system events become messages in one
// queue that the loop peeks, fetches, translates and dispatches to the procedure. Message numbers,
// styles and show commands are this layer's own.
#include <cstdint>

namespace hxd {

struct PlatformWindow;
struct PlatformDC;

using WindowProc = intptr_t (*)(PlatformWindow* window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam);

// Messages. Parameters as noted; anything not noted is 0.
enum : uint32_t {
  kMsgNull = 0,
  kMsgCreate,    // sent inside createWindow; a result of -1 makes creation fail
  kMsgDestroy,   // sent inside destroyWindow (or posted: see postDestroyMessage)
  kMsgSize,      // wParam SizeKind, lParam packSize(client width, client height)
  kMsgActivate,  // wParam kActivateInactive / kActivateActive
  kMsgSetFocus,
  kMsgKillFocus,
  kMsgPaint,       // the window needs drawing; handlers call beginPaint / endPaint
  kMsgClose,       // the user asked to close; default processing destroys the window
  kMsgKeyDown,     // wParam key code, lParam its place | kKeyRepeatFlag (platform/keys.h)
  kMsgKeyUp,       // wParam key code, lParam its place
  kMsgSysKeyDown,  // keys pressed with Alt held, and F10
  kMsgSysKeyUp,
  kMsgJoy1Move,  // wParam buttons (platform/joystick.h), lParam packJoyXY(x, y)
  kMsgJoy2Move,
  kMsgJoy1ButtonDown,  // wParam buttons down | changed-button flags, lParam packJoyXY(x, y)
  kMsgJoy2ButtonDown,
  kMsgJoy1ButtonUp,
  kMsgJoy2ButtonUp,
  kMsgQuit,  // never dispatched: getMessage returns false with the exit code in wParam
  kMsgUser = 0x400
};

enum : uintptr_t { kActivateInactive = 0, kActivateActive = 1 };
enum : uintptr_t { kSizeRestored = 0, kSizeMinimized = 1, kSizeMaximized = 2 };
constexpr intptr_t kKeyRepeatFlag = intptr_t(1) << 30;

constexpr intptr_t packSize(int width, int height) {
  return intptr_t((uint32_t(width) & 0xffffu) | ((uint32_t(height) & 0xffffu) << 16));
}
constexpr int sizeWidth(intptr_t lParam) { return int(uint32_t(lParam) & 0xffffu); }
constexpr int sizeHeight(intptr_t lParam) { return int((uint32_t(lParam) >> 16) & 0xffffu); }

// Window class.
enum : uint32_t {
  kClassRedrawOnWidth = 1u << 0,  // a width change repaints the whole window
  kClassRedrawOnHeight = 1u << 1,
  kClassOwnDC = 1u << 2,  // the window keeps one device context: a GL window
  kClassByteAlignClient = 1u << 3,
  kClassByteAlignWindow = 1u << 4,
};
enum class CursorShape { Arrow, Hand };
enum class ClassBrush { None, ButtonFace };

struct IconImage {
  int width = 0;
  int height = 0;
  const uint8_t* rgba = nullptr;  // width * height * 4 bytes, top row first
};

struct WindowClass {
  uint32_t style = 0;
  WindowProc proc = nullptr;
  int classExtraBytes = 0;
  int windowExtraBytes = 0;
  const IconImage* icon = nullptr;
  const IconImage* smallIcon = nullptr;
  CursorShape cursor = CursorShape::Arrow;
  ClassBrush background = ClassBrush::None;
  const char* menuName = nullptr;
  const char* className = nullptr;
};

// False for a missing name or procedure, negative extra bytes, or a name already registered.
bool registerWindowClass(const WindowClass& windowClass);

// Window styles.
enum : uint32_t {
  kStylePopup = 1u << 0,             // borderless; full screen when a display mode is in effect
  kStyleOverlappedWindow = 1u << 1,  // caption, system menu, sizing border, minimise, maximise
  kStyleVisible = 1u << 2,
  // With kStylePopup: the window covers the desktop at the desktop's own mode, no mode switch.
  kStyleDesktopFullScreen = 1u << 3,
};
enum : uint32_t {
  kExStyleAppWindow = 1u << 0,
  kExStyleTopmost = 1u << 1,
  kExStyleWindowEdge = 1u << 2,  // raised edge
};
// The largest client area a window gets, in each direction: creating a larger window fails, and
// a window resized beyond it is brought back to it. A window with a GL context is also kept
// within that renderer's largest viewport, so the renderer never gets a picture it cannot hold.
constexpr int kMaxClientSide = 8192;

// An overlapped window's outer size exceeds its client area by this frame.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;

// Creates a hidden window (visible with kStyleVisible) and runs its procedure's creation handling
// (kMsgCreate, then kMsgSize) before returning. Width and height are the outer size. Null when
// there is no display, the class is unknown, the system refuses, or creation handling returns -1.
PlatformWindow* createWindow(uint32_t exStyle, const char* className, const char* title,
                             uint32_t style, int x, int y, int width, int height,
                             PlatformWindow* parent = nullptr);
// Sends kMsgDestroy, then removes the window. The handle stays valid (isWindow is false after).
void destroyWindow(PlatformWindow* window);
bool isWindow(PlatformWindow* window);

enum class ShowCommand { Hide, Normal, Show, Minimize, Maximize, Restore };
// The show command the program was started with.
ShowCommand startupShowCommand();
void showWindow(PlatformWindow* window, ShowCommand command);
bool setForegroundWindow(PlatformWindow* window);
void setActiveWindow(PlatformWindow* window);
void setFocus(PlatformWindow* window);
void bringWindowToTop(PlatformWindow* window);
// Sends kMsgPaint at once when the window needs painting.
void updateWindow(PlatformWindow* window);
void beginPaint(PlatformWindow* window);
void endPaint(PlatformWindow* window);  // the window no longer needs painting
bool getClientSize(PlatformWindow* window, int& width, int& height);
// Full screen of a live window, at any time. Exclusive takes the mode a successful
// changeDisplaySettings left (false when there is none), Desktop covers the desktop at its own
// mode; None gives the ordinary overlapped window back (caption, sizing border), with the given
// client size when both are positive.
enum class FullScreenKind { None, Exclusive, Desktop };
bool setWindowFullScreen(PlatformWindow* window, FullScreenKind kind, int clientWidth = 0,
                         int clientHeight = 0);
FullScreenKind windowFullScreen(PlatformWindow* window);
// Shows or hides the mouse cursor over the program's windows.
void showCursor(bool show);

// What a window procedure returns for messages it does not handle itself.
intptr_t defaultWindowProc(PlatformWindow* window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam);

// The message queue.
struct Message {
  PlatformWindow* window = nullptr;
  uint32_t message = kMsgNull;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  uint32_t time = 0;  // tickCount() when queued
};
enum class PeekMode { NoRemove, Remove };
// Collects waiting system events into the queue, then reports the first message; false when none.
bool peekMessage(Message& out, PeekMode mode);
// Removes the first message, waiting for one when the queue is empty. False for the quit message.
bool getMessage(Message& out);
// Nothing to do: there are no character messages (text entry reads key state).
void translateMessage(const Message& message);
intptr_t dispatchMessage(const Message& message);
// Queues a message for a window; false when the queue is full.
bool postMessage(PlatformWindow* window, uint32_t message, uintptr_t wParam = 0,
                 intptr_t lParam = 0);
// Calls the window's procedure at once.
intptr_t sendMessage(PlatformWindow* window, uint32_t message, uintptr_t wParam = 0,
                     intptr_t lParam = 0);
// The next fetch after every queued message returns the quit message with this exit code.
void postQuitMessage(int exitCode);
// Posts kMsgDestroy to the window: its procedure's destruction handling runs on dispatch.
bool postDestroyMessage(PlatformWindow* window);

}  // namespace hxd
