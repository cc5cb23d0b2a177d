#include "shell/window_proc.h"

#include "common/process_values.h"
#include "frontend/front_end.h"
#include "platform/display_mode.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "shell/display_setup.h"
#include "shell/pixel_format.h"
#include "shell/render_state.h"
#include "shell/shell_state.h"
#include "world/world.h"

namespace hxd {
namespace {

ShipRecord& playerCraft() { return world.ships[0]; }

// Presses of the menu's keys the menu has not taken yet. The held values above are cleared by the
// release, and a press and its release often arrive in the same pump, before any frame runs.
bool upPressed = false, downPressed = false, selectPressed = false;

void onCreate(PlatformWindow* window) {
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

// `repeat`: a key-down the system sends again while the key is held; holding already repeats in
// the menu, so only the first press is kept for the menu.
void keyPressed(int key, bool repeat) {
  keyState[key] = 3;
  ShipRecord& craft = playerCraft();
  switch (key) {
    case kKeyReturn:
      if (menuActive) {
        menuSelect = 1;
        selectPressed = selectPressed || !repeat;
      }
      break;
    case kKeySpace:
      if (menuActive) {
        menuSelect = 1;
        selectPressed = selectPressed || !repeat;
      } else if (craft.active) smartBombRequest = 1;
      break;
    case kKeyControl:
      if (craft.active) fireHeld = 1;
      else if (craft.placed) craft.enterNow = true;
      break;
    case kKeyShift: radarCycleRequest = 1; break;
    case kKeyEscape:
      // Back to a paused level only for the player it was started for.
      if (world.levelLoaded && !(menuActive && frontEnd.playerChanged)) {
        resetFrameClock = 1;
        menuActive = !menuActive;
      }
      break;
    case kKeyLeft:
      leftHeld = 1;
      if (!menuActive) steerX = -1.0f;
      break;
    case kKeyRight:
      rightHeld = 1;
      if (!menuActive) steerX = 1.0f;
      break;
    case kKeyUp:
      upHeld = 1;
      if (menuActive) {
        menuUp = 1;
        upPressed = upPressed || !repeat;
      } else steerY = 1.0f;
      break;
    case kKeyDown:
      downHeld = 1;
      if (menuActive) {
        menuDown = 1;
        downPressed = downPressed || !repeat;
      } else steerY = -1.0f;
      break;
    case kKeyF1: cameraDistanceTarget = -160; break;
    case kKeyF2: cameraDistanceTarget = -220; break;
    case kKeyF3: cameraDistanceTarget = -300; break;
    default: break;
  }
}

void keyReleased(int key) {
  // A press nobody has read yet stays 3, so a quick tap is never lost.
  if (keyState[key] == 2) keyState[key] = 0;
  switch (key) {
    case kKeyReturn: menuSelect = 0; break;
    case kKeySpace:
      fireHeld = 0;
      menuSelect = 0;
      break;
    case kKeyControl: fireHeld = 0; break;
    case kKeyLeft:
      steerX = 0.0f;
      menuSelect = 0;
      leftHeld = 0;
      break;
    case kKeyRight:
      steerX = 0.0f;
      menuSelect = 0;
      rightHeld = 0;
      break;
    case kKeyUp:
      steerY = 0.0f;
      menuUp = 0;
      upHeld = 0;
      break;
    case kKeyDown:
      steerY = 0.0f;
      menuDown = 0;
      downHeld = 0;
      break;
    default: break;
  }
}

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
}

void joystickButtonDown(uintptr_t buttons) {
  ShipRecord& craft = playerCraft();
  if (buttons & kJoyButton1) {
    if (craft.active) fireHeld = 1;
    else if (craft.placed) craft.enterNow = true;
  } else if (buttons & kJoyButton2) {
    smartBombRequest = 1;
  }
}

void joystickButtonUp(uintptr_t buttons) {
  if (buttons & kJoyButton1Changed) fireHeld = 0;
  else if (buttons & kJoyButton2Changed) smartBombRequest = 0;
}

}  // namespace

MenuKeys menuKeysForFrame() {
  return {menuUp != 0 || upPressed, menuDown != 0 || downPressed, menuSelect != 0 || selectPressed};
}

void clearMenuPresses() { upPressed = downPressed = selectPressed = false; }

DeadZone deadZoneAround(uint32_t rest) {
  const uint32_t kAxisMax = 65535;
  DeadZone z;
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
    case kMsgKillFocus:
      showWindow(window, ShowCommand::Minimize);
      paused = 1;
      return 0;
    case kMsgPaint:
      presentLastPictureAgain();
      swapBuffers(mainDC);
      beginPaint(window);
      endPaint(window);
      return 0;
    case kMsgKeyDown:
      if (wParam < 256) keyPressed(int(wParam), (lParam & kKeyRepeatFlag) != 0);
      break;
    case kMsgKeyUp:
      if (wParam < 256) keyReleased(int(wParam));
      break;
    case kMsgSysKeyDown:
      // Alt+Enter switches between full screen and window at any time.
      if (wParam == kKeyReturn && !(lParam & kKeyRepeatFlag)) toggleFullScreen(window);
      break;
    case kMsgJoy1Move:
    case kMsgJoy2Move: joystickMoved(); break;
    case kMsgJoy1ButtonDown:
    case kMsgJoy2ButtonDown: joystickButtonDown(wParam); break;
    case kMsgJoy1ButtonUp:
    case kMsgJoy2ButtonUp: joystickButtonUp(wParam); break;
    default: break;
  }
  return defaultWindowProc(window, message, wParam, lParam);
}

}  // namespace hxd
