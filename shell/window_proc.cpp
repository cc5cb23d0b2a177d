#include "shell/window_proc.h"

#include "common/options_file.h"
#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/input_bindings.h"
#include "platform/display_mode.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "shell/display_setup.h"
#include "shell/game_shell.h"
#include "shell/pixel_format.h"
#include "shell/render_state.h"
#include "shell/shell_state.h"
#include "world/world.h"

namespace hxd {

static_assert((1u << kActionCount) - 1 == kKeyActionsMask, "a bit for every action");

namespace {

ShipRecord& playerCraft() { return world.ships[0]; }

// Presses of the menu's keys the menu has not taken yet. The held values above are cleared by the
// release, and a press and its release often arrive in the same pump, before any frame runs.
bool upPressed = false, downPressed = false, selectPressed = false;
// The pad's back button, pressed in the menu since the menu last took an input.
bool backPressed = false;
// Left and right, which only the options page reads (to turn a value down or up).
bool leftPressed = false, rightPressed = false;
bool stickMenuLeft = false, stickMenuRight = false;

void onCreate(PlatformWindow* window) {
  loadInputOptions();
  joystickMissing = 1;
  releaseJoystickCapture(0);
  releaseJoystickCapture(1);
  const unsigned n = joystickDeviceCount();
  if (n > 0) {
    JoystickPosition first, second;
    const bool firstPresent = readJoystick(0, first) != JoystickResult::Unplugged;
    const bool secondPresent = n == 2 && readJoystick(1, second) != JoystickResult::Unplugged;
    if (firstPresent || secondPresent) {
      joystickId = firstPresent ? 0 : 1;
      joystickCentre = firstPresent ? first : second;
      joystickMissing =
          captureJoystick(window, joystickId, kJoystickMinPeriodMs, /*changedOnly=*/false) ? 0 : 1;
    }
  }
  mainDC = getDC(window);
  mainRC = SetupPixelFormat(window, mainDC);
  if (!mainRC) postQuitMessage(20);
}

void onDestroy(PlatformWindow* window) {
  showWindow(window, ShowCommand::Hide);
  // GL objects are given back while their context is still there, the options saved while the
  // window can still own a message about them.
  releaseGameAssets();
  if (fullScreenActive) changeDisplaySettings(nullptr, 0);
  releaseJoystickCapture(0);
  releaseJoystickCapture(1);
  releaseGlContext(window);
  postQuitMessage(0);
}

void onActivate(PlatformWindow* window) {
  resetFrameClock = 1;
  paused = 0;
  showWindow(window, ShowCommand::Show);
  setActiveWindow(window);
  setForegroundWindow(window);
  bringWindowToTop(window);
}

bool textKey(int key) {
  return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ||
         (key >= keyPad(0) && key <= keyPad(9));
}

// The actions of a key, by its place on the keyboard. While the name is typed, keys that type
// do nothing else, so that W, A, S, D steer in play and still spell in the name.
uint32_t actionsOfKey(int key, intptr_t lParam) {
  // A demo's key says what it did when it was recorded, whatever is bound now.
  if (lParam & kKeyActionsPresent) return uint32_t(lParam >> kKeyActionsShift) & kKeyActionsMask;
  if (menuActive && frontEnd.screen == kScreenNameEntry && textKey(key)) return 0;
  int position = keyPositionOf(lParam);
  if (!position) position = keyPositionOfKey(key);
  return inputBindings.actionsForKey(position);
}

void actionPressed(int action, bool repeat) {
  ShipRecord& craft = playerCraft();
  switch (action) {
    case kActionBomb:
      if (menuActive) {
        menuSelect = 1;
        selectPressed = selectPressed || !repeat;
      } else if (craft.active) smartBombRequest = 1;
      break;
    case kActionFire:
      if (craft.active) fireHeld = 1;
      else if (craft.placed) craft.enterNow = true;
      break;
    case kActionRadar: radarCycleRequest = 1; break;
    case kActionMenu:
      // Back to a paused level only for the player it was started for.
      if (world.levelLoaded && !(menuActive && frontEnd.playerChanged)) {
        resetFrameClock = 1;
        menuActive = !menuActive;
        pauseToggleRequested = 0;
        gamePaused = 0;
      }
      break;
    case kActionLeft:
      leftHeld = 1;
      if (!menuActive) steerX = -1.0f;
      else leftPressed = leftPressed || !repeat;
      break;
    case kActionRight:
      rightHeld = 1;
      if (!menuActive) steerX = 1.0f;
      else rightPressed = rightPressed || !repeat;
      break;
    case kActionUp:
      upHeld = 1;
      if (menuActive) {
        menuUp = 1;
        upPressed = upPressed || !repeat;
      } else steerY = 1.0f;
      break;
    case kActionDown:
      downHeld = 1;
      if (menuActive) {
        menuDown = 1;
        downPressed = downPressed || !repeat;
      } else steerY = -1.0f;
      break;
    case kActionCameraNear: cameraDistanceTarget = -160; break;
    case kActionCameraMiddle: cameraDistanceTarget = -220; break;
    case kActionCameraFar: cameraDistanceTarget = -300; break;
    // The HUD looks for its key's press itself.
    case kActionFrameRate: keyState[kKeyF12] = 3; break;
    case kActionPause:
      if (!repeat && !menuActive) pauseToggleRequested = 1;
      break;
    default: break;
  }
}

void actionReleased(int action) {
  switch (action) {
    case kActionBomb:
      fireHeld = 0;
      menuSelect = 0;
      break;
    case kActionFire: fireHeld = 0; break;
    case kActionLeft:
      steerX = 0.0f;
      menuSelect = 0;
      leftHeld = 0;
      break;
    case kActionRight:
      steerX = 0.0f;
      menuSelect = 0;
      rightHeld = 0;
      break;
    case kActionUp:
      steerY = 0.0f;
      menuUp = 0;
      upHeld = 0;
      break;
    case kActionDown:
      steerY = 0.0f;
      menuDown = 0;
      downHeld = 0;
      break;
    default: break;
  }
}

template <typename F>
void forEachAction(uint32_t mask, F f) {
  for (int a = 0; a < kActionCount; ++a)
    if (mask & (1u << a)) f(a);
}

bool capturedKey(int key, intptr_t lParam) {
  if (!bindingCapture.waiting) return false;
  if (key == kKeyEscape) {
    bindingCapture.cancelled = true;
  } else {
    int position = keyPositionOf(lParam);
    if (!position) position = keyPositionOfKey(key);
    if (!position) return true;  // a key without a place to bind: wait for another
    bindingCapture.got = Binding{Binding::Key, int16_t(position)};
    bindingCapture.taken = true;
  }
  bindingCapture.waiting = false;
  return true;
}

// `repeat`: a key-down the system sends again while the key is held; holding already repeats in
// the menu, so only the first press is kept for the menu.
// A key that only pauses, in play: it leaves no trace in the game's state (not even in
// keyState), so that a demo, which keeps none of the pause, stays in step.
bool onlyPauses(int key, intptr_t lParam) {
  return !menuActive && !bindingCapture.waiting &&
         actionsOfKey(key, lParam) == (1u << kActionPause);
}

void keyPressed(int key, intptr_t lParam) {
  if (onlyPauses(key, lParam)) {
    actionPressed(kActionPause, (lParam & kKeyRepeatFlag) != 0);
    return;
  }
  const bool repeat = (lParam & kKeyRepeatFlag) != 0;
  // A key held from choosing the binding repeats: only a new press is taken.
  if (bindingCapture.waiting) {
    if (!repeat) capturedKey(key, lParam);
    return;
  }
  if (repeat && bindingCapture.taken) return;
  // The HUD reads F12's entry as the frame-rate action's press, which may be on another key.
  if (key != kKeyF12) keyState[key] = 3;
  // Return always selects in the menu, whatever else is bound.
  if (key == kKeyReturn && menuActive) {
    menuSelect = 1;
    selectPressed = selectPressed || !repeat;
  }
  forEachAction(actionsOfKey(key, lParam), [&](int a) { actionPressed(a, repeat); });
}

void keyReleased(int key, intptr_t lParam) {
  if (onlyPauses(key, lParam)) return;
  // A press nobody has read yet stays 3, so a quick tap is never lost.
  if (keyState[key] == 2) keyState[key] = 0;
  if (key == kKeyReturn) menuSelect = 0;
  forEachAction(actionsOfKey(key, lParam), actionReleased);
}

// The stick's place in the menu: pushed away from the player is up, as in play.
bool stickMenuUp = false, stickMenuDown = false;

void joystickMoved() {
  if (!joystickEnabled || leftHeld || rightHeld || upHeld || downHeld || joystickMissing) return;
  JoystickPosition p;
  // An unplugged stick leaves the steering as it was.
  if (readJoystick(joystickId, p) != JoystickResult::Ok) return;
  const DeadZone zx = deadZoneAround(joystickCentre.x);
  const DeadZone zy = deadZoneAround(joystickCentre.y);
  if (p.x > zx.high) steerX = 1.0f;
  else if (p.x < zx.low) steerX = -1.0f;
  else steerX = 0.0f;
  // Pushing the stick away from the player steers up.
  if (p.y > zy.high) steerY = -1.0f;
  else if (p.y < zy.low) steerY = 1.0f;
  else steerY = 0.0f;
  if (!menuActive) return;
  const bool left = p.x < zx.low;
  const bool right = p.x > zx.high;
  leftPressed = leftPressed || (left && !stickMenuLeft);
  rightPressed = rightPressed || (right && !stickMenuRight);
  stickMenuLeft = left;
  stickMenuRight = right;
  const bool up = p.y < zy.low;
  const bool down = p.y > zy.high;
  if (up != stickMenuUp) {
    menuUp = up ? 1 : 0;
    upPressed = upPressed || up;
    stickMenuUp = up;
  }
  if (down != stickMenuDown) {
    menuDown = down ? 1 : 0;
    downPressed = downPressed || down;
    stickMenuDown = down;
  }
}

// Pad buttons held as the last button message told (a message of the four-button kind tells
// only about those four).
uint32_t padHeld = 0;

void joystickButtons(uintptr_t wParam, bool down) {
  uint32_t held, changed;
  if (wParam & kJoyPadButtonsPresent) {
    held = padButtonsOf(wParam);
    changed = held ^ padHeld;
  } else {
    held = uint32_t(wParam & 0xfu);
    changed = uint32_t(wParam >> 8) & 0xfu;
  }
  padHeld = held;
  if (bindingCapture.waiting) {
    const uint32_t wentDown = down ? changed & held : 0;
    for (int b = 0; b < kPadButtonCount; ++b)
      if (wentDown & (1u << b)) {
        bindingCapture.got = Binding{Binding::Pad, int16_t(b)};
        bindingCapture.taken = true;
        bindingCapture.waiting = false;
        break;
      }
    return;
  }
  // Fire and the smart bomb go by the buttons held, fire first, as the stick always did.
  ShipRecord& craft = playerCraft();
  const uint32_t fire = inputBindings.padButtonsFor(kActionFire);
  const uint32_t bomb = inputBindings.padButtonsFor(kActionBomb);
  if (down) {
    if (held & fire) {
      if (craft.active) fireHeld = 1;
      else if (craft.placed) craft.enterNow = true;
    } else if (held & bomb) {
      smartBombRequest = 1;
    }
  } else {
    if (changed & fire) fireHeld = 0;
    else if (changed & bomb) smartBombRequest = 0;
  }
  // The menu: A selects while held, B goes back.
  if (menuActive && down && (changed & held & (1u << kPadA))) {
    menuSelect = 1;
    selectPressed = true;
  }
  if (!down && (changed & (1u << kPadA))) menuSelect = 0;
  if (menuActive && down && (changed & held & (1u << kPadB))) backPressed = true;
  // Every other action by its buttons' presses and releases.
  for (int b = 0; b < kPadButtonCount; ++b) {
    const uint32_t bit = 1u << b;
    if (!(changed & bit)) continue;
    const uint32_t others =
        inputBindings.actionsForPadButton(b) & ~((1u << kActionFire) | (1u << kActionBomb));
    // In the menu the pad's select and back buttons do only that.
    if (menuActive && (b == kPadA || b == kPadB)) continue;
    if (held & bit) forEachAction(others, [](int a) { actionPressed(a, false); });
    else forEachAction(others, actionReleased);
  }
}

void focusLost(PlatformWindow* window) {
  if (focusLossPauses(gOptions)) {
    // The game stays where it is on the screen, paused as by the pause key.
    if (!menuActive && world.levelLoaded && !gamePaused) pauseToggleRequested = 1;
    return;
  }
  showWindow(window, ShowCommand::Minimize);
  paused = 1;
}

}  // namespace

MenuKeys menuKeysForFrame() {
  return {menuUp != 0 || upPressed,
          menuDown != 0 || downPressed,
          menuSelect != 0 || selectPressed || backPressed,
          backPressed,
          leftHeld != 0 || stickMenuLeft || leftPressed,
          rightHeld != 0 || stickMenuRight || rightPressed};
}

void clearMenuPresses() {
  upPressed = downPressed = selectPressed = backPressed = leftPressed = rightPressed = false;
}

bool focusLossPauses(const OptionsFile& options) {
  return options.getChoice(kOptionFocusLoss, {"minimise", "pause"}, "minimise") == "pause";
}

void loadInputOptions() {
  // The shell's start-up has read the options file into gOptions before the window is made.
  inputBindings.load(gOptions);
}

uint32_t keyMessageForDemo(const Message& m) {
  const uint32_t kept = uint32_t(m.lParam & (kKeyPositionMask | kKeyRepeatFlag));
  if (m.wParam >= 256) return kept;
  const uint32_t actions = actionsOfKey(int(m.wParam), m.lParam) & kKeyActionsMask;
  return kept | (actions << kKeyActionsShift) | uint32_t(kKeyActionsPresent);
}

bool isPauseInput(const Message& m) {
  if (m.message != kMsgKeyDown && m.message != kMsgKeyUp) return false;
  return m.wParam < 256 && onlyPauses(int(m.wParam), m.lParam);
}

DeadZone deadZoneAround(uint32_t rest) {
  const uint32_t kAxisMax = 65535;
  DeadZone z;
  // Compared before subtracting, because unsigned values would wrap below 0. A rest of 32767 gives
  // 27767 to 37767; a rest of 3000 gives 0 to 8000, and 62000 gives 57000 to 65535.
  z.low = rest > kJoystickDeadZone ? rest - kJoystickDeadZone : 0;
  z.high = rest < kAxisMax - kJoystickDeadZone ? rest + kJoystickDeadZone : kAxisMax;
  return z;
}

intptr_t MainWindowProc(PlatformWindow* window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam) {
  switch (message) {
    case kMsgCreate: onCreate(window); return 0;
    case kMsgDestroy: onDestroy(window); return 0;
    case kMsgSize: {
      int w = 0, h = 0;
      getClientSize(window, w, h);
      if (mainRC) updateProjection(w, h);
      return 0;
    }
    case kMsgActivate: onActivate(window); break;
    case kMsgKillFocus: focusLost(window); return 0;
    case kMsgPaint:
      presentLastPictureAgain();
      swapBuffers(mainDC);
      beginPaint(window);
      endPaint(window);
      return 0;
    case kMsgKeyDown:
      if (wParam < 256) keyPressed(int(wParam), lParam);
      break;
    case kMsgKeyUp:
      if (wParam < 256) keyReleased(int(wParam), lParam);
      break;
    case kMsgSysKeyDown:
      // Alt+Enter switches between full screen and window at any time.
      if (wParam == kKeyReturn && !(lParam & kKeyRepeatFlag)) toggleFullScreen(window);
      break;
    case kMsgJoy1Move:
    case kMsgJoy2Move: joystickMoved(); break;
    case kMsgJoy1ButtonDown:
    case kMsgJoy2ButtonDown: joystickButtons(wParam, true); break;
    case kMsgJoy1ButtonUp:
    case kMsgJoy2ButtonUp: joystickButtons(wParam, false); break;
    default: break;
  }
  return defaultWindowProc(window, message, wParam, lParam);
}

}  // namespace hxd
