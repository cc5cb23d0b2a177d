#pragma once
// Key codes of the game (indices into keyState) and the keyboard's asynchronous state. Letters and
// digits are their upper-case ASCII codes, so text entry can read keyState by character.
#include <cstdint>
#include <string>
#include <string_view>

namespace hxd {

enum : int {
  kKeyBackspace = 0x08,
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  // '0'..'9' = 0x30..0x39, 'A'..'Z' = 0x41..0x5A
  kKeyDelete = 0x7F,
  kKeyLeft = 0x80,
  kKeyRight = 0x81,
  kKeyUp = 0x82,
  kKeyDown = 0x83,
  kKeyInsert = 0x84,
  kKeyHome = 0x85,
  kKeyEnd = 0x86,
  kKeyPageUp = 0x87,
  kKeyPageDown = 0x88,
  kKeyShift = 0x90,    // either Shift key
  kKeyControl = 0x91,  // either Ctrl key
  kKeyAlt = 0x92,      // either Alt key
  kKeyPause = 0x93,
  kKeyCapsLock = 0x94,
  kKeyF1 = 0xA1,  // F1..F12 = 0xA1..0xAC
  kKeyF2 = 0xA2,
  kKeyF3 = 0xA3,
  kKeyF10 = 0xAA,
  kKeyF12 = 0xAC,
  kKeyPad0 = 0xB0,  // keypad digits 0..9 = 0xB0..0xB9
  kKeyPadEnter = kKeyReturn,
};

constexpr int keyF(int n) { return kKeyF1 + (n - 1); }
constexpr int keyPad(int digit) { return kKeyPad0 + digit; }

// A key's physical position on the keyboard, the same key on every layout (0 unknown). Key
// messages carry it in the low bits of their lParam, beside the key code, which follows the
// layout for letters; bindings go by position so that they stay where the player put them.
constexpr intptr_t kKeyPositionMask = 0xffff;
constexpr int keyPositionOf(intptr_t lParam) { return int(lParam & kKeyPositionMask); }
constexpr int kKeyPositionCount = 512;  // positions are below this

// The position's name, the same on every layout and without spaces ("LeftCtrl", "W", "F1"),
// for files; empty for a position without one. keyPositionFromName takes it back (any case), 0
// for an unknown name.
std::string keyPositionName(int position);
int keyPositionFromName(std::string_view name);
// What the key at the position is called on the player's layout ("Z" for the W position on a
// French keyboard), for showing; the position's name where the layout gives none.
std::string keyPositionLabel(int position);
// The position a key code stands for on a US layout (the left one of a pair), 0 for none: for
// key messages that came without a position (scripted input, older recordings).
int keyPositionOfKey(int key);

// Whether the key is down right now (as of the last collected system events).
bool asyncKeyDown(int key);
// For scripted input that does not come from the keyboard (tests, the level runner).
void setAsyncKeyState(int key, bool down);

}  // namespace hxd
