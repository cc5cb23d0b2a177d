/*
 * Keeps a fixed table of slots for joysticks and game controllers and serves it in two ways:
 * readJoystick reads a slot on demand, and pollJoystickCaptures posts move and button messages to
 * the window that captured it. The first successful ready() loads the mappings and scans the
 * devices; after that, device events fill and empty the slots, and a device keeps its slot number
 * while it stays plugged in. VirtualJoystick attaches a software device that takes a slot like a
 * real one.
 */
#include "platform/joystick.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

#include "common/path_lookup.h"
#include "platform/counter.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_video.h"
#include "platform/window.h"

namespace hxd {
namespace {

// The device fields (instance, pad, joy) and the capture fields have separate lives: closeSlot
// clears the first and leaves the second. A non-null joy marks the slot as taken. When pad is set
// too, joy is borrowed from it and must not be closed on its own.
struct Slot {
  SDL_JoystickID instance = -1;
  SDL_GameController* pad = nullptr;
  SDL_Joystick* joy = nullptr;
  bool captured = false;
  PlatformWindow* window = nullptr;
  unsigned periodMs = kJoystickMinPeriodMs;
  bool changedOnly = false;
  uint32_t lastPoll = 0;
  bool havePosition = false;
  JoystickPosition last;
};

Slot gSlots[kJoystickSlots];
bool gScanned = false;

Slot* slotOfInstance(SDL_JoystickID id) {
  for (Slot& s : gSlots)
    if (s.instance == id && s.joy) return &s;
  return nullptr;
}

// Closing a pad closes its joystick as well, so only one of the two calls is made. Dropping
// havePosition makes the next device in this slot start with a fresh report.
void closeSlot(Slot& s) {
  if (s.pad) SDL_GameControllerClose(s.pad);
  else if (s.joy) SDL_JoystickClose(s.joy);
  s.pad = nullptr;
  s.joy = nullptr;
  s.instance = -1;
  s.havePosition = false;
}

// Takes a device index, which shifts as devices come and go, so the slot remembers the instance id
// instead. A device that is already open is skipped, since SDL may announce one that the scan has
// found. With every slot taken the device is ignored.
void openDevice(int index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
  if (id < 0 || slotOfInstance(id)) return;
  Slot* free = nullptr;
  for (Slot& s : gSlots)
    if (!s.joy) {
      free = &s;
      break;
    }
  if (!free) return;
  if (SDL_IsGameController(index)) {
    free->pad = SDL_GameControllerOpen(index);
    free->joy = free->pad ? SDL_GameControllerGetJoystick(free->pad) : nullptr;
  }
  // Reached by devices without a controller mapping and by controllers that failed to open; both
  // are used as plain joysticks.
  if (!free->joy) {
    free->pad = nullptr;
    free->joy = SDL_JoystickOpen(index);
  }
  if (!free->joy) return;
  free->instance = SDL_JoystickInstanceID(free->joy);
}

void scan() {
  for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) openDevice(i);
}

bool ready() {
  if (!sdl::ensureJoystick()) return false;
  if (!gScanned) {
    gScanned = true;
    // SDL's built-in controller database, plus a user's own file next to the game data if present.
    SDL_RWops* f = SDL_RWFromFile(resolveGamePath("gamecontrollerdb.txt").c_str(), "rb");
    // The mappings must be in place before the scan, because openDevice asks SDL whether a mapping
    // exists. The 1 makes SDL close the file.
    if (f) SDL_GameControllerAddMappingsFromRW(f, 1);
    scan();
  }
  return true;
}

// Shifts the signed range to start at zero: -32768 gives 0, 0 gives 32768 and 32767 gives 65535.
uint32_t axisToUnsigned(int16_t v) { return uint32_t(int32_t(v) + 32768); }

JoystickPosition readSlot(const Slot& s) {
  JoystickPosition p;
  if (s.pad) {
    p.x = axisToUnsigned(SDL_GameControllerGetAxis(s.pad, SDL_CONTROLLER_AXIS_LEFTX));
    p.y = axisToUnsigned(SDL_GameControllerGetAxis(s.pad, SDL_CONTROLLER_AXIS_LEFTY));
    // A trigger runs from 0 to 32767, so doubling brings it to 0..65534, close to the range of the
    // other axes.
    p.z = uint32_t(SDL_GameControllerGetAxis(s.pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) * 2u;
    // The pad's cross steers like the stick pushed to its end.
    if (SDL_GameControllerGetButton(s.pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) p.x = 0;
    // Tested after left, so right wins when both are pressed; down wins over up in the same way.
    if (SDL_GameControllerGetButton(s.pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) p.x = 65535;
    if (SDL_GameControllerGetButton(s.pad, SDL_CONTROLLER_BUTTON_DPAD_UP)) p.y = 0;
    if (SDL_GameControllerGetButton(s.pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) p.y = 65535;
    // SDL numbers a pad's buttons in the order of PadButton.
    for (int b = 0; b < kPadButtonCount; ++b)
      if (SDL_GameControllerGetButton(s.pad, SDL_GameControllerButton(b))) p.padButtons |= 1u << b;
    // The first four buttons are also given separately: A with Start is 0x41 in padButtons and 1
    // here.
    p.buttons = p.padButtons & 0xfu;
  } else {
    const int axes = SDL_JoystickNumAxes(s.joy);
    // A missing stick axis reads as centred and a missing third axis as 0.
    p.x = axes > 0 ? axisToUnsigned(SDL_JoystickGetAxis(s.joy, 0)) : 32767;
    p.y = axes > 1 ? axisToUnsigned(SDL_JoystickGetAxis(s.joy, 1)) : 32767;
    p.z = axes > 2 ? axisToUnsigned(SDL_JoystickGetAxis(s.joy, 2)) : 0;
    const int buttons = SDL_JoystickNumButtons(s.joy);
    for (int b = 0; b < kPadButtonCount && b < buttons; ++b)
      if (SDL_JoystickGetButton(s.joy, b)) p.padButtons |= 1u << b;
    p.buttons = p.padButtons & 0xfu;
  }
  return p;
}

}  // namespace

namespace sdl {

void joystickDeviceEvent(const SDL_Event& e) {
  if (!gScanned) return;  // the first use scans every device anyway
  if (e.type == SDL_JOYDEVICEADDED) {
    // SDL's `which` is a device index for an added device but an instance id for a removed one.
    openDevice(e.jdevice.which);
  } else if (e.type == SDL_JOYDEVICEREMOVED) {
    // A capture stays in place: a device plugged into the freed slot resumes its messages.
    if (Slot* s = slotOfInstance(e.jdevice.which)) closeSlot(*s);
  }
}

// Compares a new reading of each captured slot that is due with its last one and posts the
// differences. Slots without a device or a living window are passed over but keep their capture.
void pollJoystickCaptures() {
  if (!gScanned) return;
  const uint32_t now = tickCount();
  bool updated = false;
  for (unsigned id = 0; id < kJoystickSlots; ++id) {
    Slot& s = gSlots[id];
    if (!s.captured || !s.joy || !isWindow(s.window)) continue;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The first reading does not wait.
    if (s.havePosition && now - s.lastPoll < s.periodMs) continue;
    if (!updated) {
      // One update refreshes every device, so a pass needs at most one, and none when no slot is
      // due.
      SDL_JoystickUpdate();
      updated = true;
    }
    if (!s.joy || !SDL_JoystickGetAttached(s.joy)) continue;
    const JoystickPosition p = readSlot(s);
    const bool moved = !s.havePosition || p.x != s.last.x || p.y != s.last.y || p.z != s.last.z;
    // Without an earlier reading all buttons count as up, so those already held at the capture are
    // reported as pressed.
    const uint32_t before = s.havePosition ? s.last.padButtons : 0;
    // With 0101 before and 0110 now, wentDown is 0010 and wentUp is 0001.
    const uint32_t wentDown = p.padButtons & ~before, wentUp = before & ~p.padButtons;
    // The button messages carry the held buttons here and the changed ones from bit 8 up, for the
    // first four only. Start alone still sends a message, but with no changed bit.
    const uintptr_t held =
        p.buttons | (uintptr_t(p.padButtons) << kJoyPadButtonsShift) | kJoyPadButtonsPresent;
    s.lastPoll = now;
    s.last = p;
    s.havePosition = true;
    const intptr_t xy = packJoyXY(p.x, p.y);
    // changedOnly holds back move messages alone; button changes are posted either way.
    if (!s.changedOnly || moved)
      postMessage(s.window, id == 0 ? kMsgJoy1Move : kMsgJoy2Move, p.buttons, xy);
    if (wentDown)
      postMessage(s.window, id == 0 ? kMsgJoy1ButtonDown : kMsgJoy2ButtonDown,
                  held | ((wentDown & 0xfu) << 8), xy);
    if (wentUp)
      postMessage(s.window, id == 0 ? kMsgJoy1ButtonUp : kMsgJoy2ButtonUp,
                  held | ((wentUp & 0xfu) << 8), xy);
  }
}

}  // namespace sdl

namespace {
// The index is the button's bit number in padButtons, so the order must not change.
constexpr const char* kPadButtonNames[kPadButtonCount] = {"A",
                                                          "B",
                                                          "X",
                                                          "Y",
                                                          "Back",
                                                          "Guide",
                                                          "Start",
                                                          "LeftStick",
                                                          "RightStick",
                                                          "LeftShoulder",
                                                          "RightShoulder",
                                                          "DPadUp",
                                                          "DPadDown",
                                                          "DPadLeft",
                                                          "DPadRight"};
}  // namespace

const char* padButtonName(int button) {
  return button >= 0 && button < kPadButtonCount ? kPadButtonNames[button] : "";
}

// The name need not end in a null. Comparing lengths first keeps "DPad" from matching "DPadUp";
// case is ignored, and -1 means no match.
int padButtonFromName(const char* name, size_t length) {
  for (int b = 0; b < kPadButtonCount; ++b) {
    const char* n = kPadButtonNames[b];
    if (std::strlen(n) == length && SDL_strncasecmp(n, name, length) == 0) return b;
  }
  return -1;
}

// Counts slots, plugged in or not; readJoystick tells which ones hold a device.
unsigned joystickDeviceCount() { return kJoystickSlots; }

// Writes `out` only when the result is Ok.
JoystickResult readJoystick(unsigned id, JoystickPosition& out) {
  if (id >= kJoystickSlots) return JoystickResult::BadId;
  if (!ready()) return JoystickResult::Unplugged;
  SDL_JoystickUpdate();
  Slot& s = gSlots[id];
  if (!s.joy || !SDL_JoystickGetAttached(s.joy)) return JoystickResult::Unplugged;
  out = readSlot(s);
  return JoystickResult::Ok;
}

// Needs a plugged device and a slot nobody has captured, not even the same window. Periods that
// are too short are raised to the minimum.
bool captureJoystick(PlatformWindow* window, unsigned id, unsigned periodMs, bool changedOnly) {
  if (id >= kJoystickSlots || !isWindow(window) || !ready()) return false;
  Slot& s = gSlots[id];
  if (!s.joy || s.captured) return false;
  s.captured = true;
  s.window = window;
  s.periodMs = periodMs < kJoystickMinPeriodMs ? kJoystickMinPeriodMs : periodMs;
  s.changedOnly = changedOnly;
  s.havePosition = false;
  return true;
}

void releaseJoystickCapture(unsigned id) {
  if (id >= kJoystickSlots) return;
  gSlots[id].captured = false;
  gSlots[id].window = nullptr;
}

// The object holds its own SDL handle beside the one openDevice takes for the slot. If any step
// fails, handle_ stays null and the other methods do nothing.
VirtualJoystick::VirtualJoystick() {
  if (!ready()) return;
  deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (deviceIndex_ < 0) {
    std::fprintf(stderr, "virtual joystick: %s\n", SDL_GetError());
    return;
  }
  SDL_Joystick* j = SDL_JoystickOpen(deviceIndex_);
  if (!j) {
    SDL_JoystickDetachVirtual(deviceIndex_);
    deviceIndex_ = -1;
    return;
  }
  handle_ = j;
  setPosition(32767, 32767);
  openDevice(deviceIndex_);
}

// Both handles are closed before the device is detached. Detaching needs a device index, which may
// have moved since the attachment, so it is looked up again by instance id.
VirtualJoystick::~VirtualJoystick() {
  if (!handle_) return;
  SDL_Joystick* j = static_cast<SDL_Joystick*>(handle_);
  const SDL_JoystickID id = SDL_JoystickInstanceID(j);
  if (Slot* s = slotOfInstance(id)) closeSlot(*s);
  SDL_JoystickClose(j);
  for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
}

// Undoes axisToUnsigned: 0 becomes -32768 and 65535 becomes 32767. Only the low 16 bits count, so
// 65536 acts as 0.
void VirtualJoystick::setPosition(uint32_t x, uint32_t y) {
  if (!handle_) return;
  SDL_Joystick* j = static_cast<SDL_Joystick*>(handle_);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, int16_t(int32_t(x & 0xffff) - 32768));
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, int16_t(int32_t(y & 0xffff) - 32768));
  SDL_JoystickUpdate();
}

// Bits 0 to 3 set A, B, X and Y; the other buttons keep their state.
void VirtualJoystick::setButtons(uint32_t buttons) {
  if (!handle_) return;
  SDL_Joystick* j = static_cast<SDL_Joystick*>(handle_);
  const int order[4] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
                        SDL_CONTROLLER_BUTTON_Y};
  for (int b = 0; b < 4; ++b) SDL_JoystickSetVirtualButton(j, order[b], (buttons >> b) & 1u);
  SDL_JoystickUpdate();
}

// Sets the whole pad: a clear bit releases its button.
void VirtualJoystick::setPadButtons(uint32_t buttons) {
  if (!handle_) return;
  SDL_Joystick* j = static_cast<SDL_Joystick*>(handle_);
  for (int b = 0; b < kPadButtonCount; ++b) SDL_JoystickSetVirtualButton(j, b, (buttons >> b) & 1u);
  SDL_JoystickUpdate();
}

}  // namespace hxd
