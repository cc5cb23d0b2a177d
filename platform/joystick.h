#pragma once
// Joysticks: two slots, the first two attached devices in the order they appeared. Pads that SDL's
// game controller database knows are read as pads (left stick, south and east buttons first).
// Axis positions run from 0 to 65535 with the centre near 32767. A captured joystick posts a move
// message to its window on every poll and button messages when buttons change; a device unplugged
// while captured only stops its messages.
#include <cstddef>
#include <cstdint>

namespace hxd {

struct PlatformWindow;

constexpr unsigned kJoystickSlots = 2;
constexpr unsigned kJoystickMinPeriodMs = 10;

enum : uint32_t {
  kJoyButton1 = 1u << 0,
  kJoyButton2 = 1u << 1,
  kJoyButton3 = 1u << 2,
  kJoyButton4 = 1u << 3,
  kJoyButton1Changed = 1u << 8,
  kJoyButton2Changed = 1u << 9,
  kJoyButton3Changed = 1u << 10,
  kJoyButton4Changed = 1u << 11,
};

// A pad's buttons by their place on the pad (south A, east B, west X, north Y, ...); the first
// four are kJoyButton1..4. A joystick that is not a known pad numbers its buttons the same way.
enum PadButton : int {
  kPadA,
  kPadB,
  kPadX,
  kPadY,
  kPadBack,
  kPadGuide,
  kPadStart,
  kPadLeftStick,
  kPadRightStick,
  kPadLeftShoulder,
  kPadRightShoulder,
  kPadDPadUp,
  kPadDPadDown,
  kPadDPadLeft,
  kPadDPadRight,
  kPadButtonCount
};
// "A", "B", ..., "DPadRight"; empty for a number out of range. padButtonFromName takes any
// case and gives -1 for an unknown name.
const char* padButtonName(int button);
int padButtonFromName(const char* name, size_t length);

// Button messages carry every pad button held (bits by PadButton) above the four buttons and
// their change flags, with kJoyPadButtonsPresent set; a message without it came from elsewhere
// (scripted input, an older recording) and has only the first four.
constexpr uintptr_t kJoyPadButtonsShift = 16;
constexpr uintptr_t kJoyPadButtonsPresent = uintptr_t(1) << 31;
constexpr uint32_t padButtonsOf(uintptr_t wParam) {
  return uint32_t(wParam >> kJoyPadButtonsShift) & ((1u << kPadButtonCount) - 1);
}

struct JoystickPosition {
  uint32_t x = 0, y = 0, z = 0;
  uint32_t buttons = 0;     // kJoyButton1..4
  uint32_t padButtons = 0;  // bits by PadButton
};

enum class JoystickResult { Ok, Unplugged, BadId };

constexpr intptr_t packJoyXY(uint32_t x, uint32_t y) {
  return intptr_t((x & 0xffffu) | ((y & 0xffffu) << 16));
}

// The number of joysticks the layer supports (attached or not).
unsigned joystickDeviceCount();
JoystickResult readJoystick(unsigned id, JoystickPosition& out);
// Move messages on every poll (at most every periodMs, never below kJoystickMinPeriodMs); with
// changedOnly only when the position changed.
bool captureJoystick(PlatformWindow* window, unsigned id, unsigned periodMs, bool changedOnly);
void releaseJoystickCapture(unsigned id);

// A joystick that exists only inside this process, for tests and scripted runs: it takes a slot
// like a plugged-in device and is unplugged when destroyed.
class VirtualJoystick {
 public:
  VirtualJoystick();
  ~VirtualJoystick();
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;
  bool attached() const { return deviceIndex_ >= 0; }
  void setPosition(uint32_t x, uint32_t y);  // 0..65535
  void setButtons(uint32_t buttons);         // kJoyButton1..4
  void setPadButtons(uint32_t buttons);      // bits by PadButton

 private:
  int deviceIndex_ = -1;
  void* handle_ = nullptr;
};

}  // namespace hxd
