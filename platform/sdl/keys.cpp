/*
 * Translates between SDL's key events, the program's own key codes and keyboard positions, which
 * are SDL scancodes, and gives positions names for storing and labels for showing. It also keeps
 * one table of held keys, written through noteKeyDown and read by asyncKeyDown. In codes and
 * positions alike, 0 stands for no key.
 */
#include <SDL2/SDL.h>

#include <cctype>
#include <cstring>

#include "platform/keys.h"
#include "platform/sdl/sdl_internal.h"

namespace hxd {
namespace {

uint8_t gDown[256] = {};

}  // namespace

namespace sdl {

// Left and right modifiers share one code, as do the Return keys and the keypad's Enter. Returns 0
// for a key without a code.
int keyFromSdl(const SDL_Keysym& k) {
  // Letters follow the keyboard layout; everything else its position.
  if (k.sym >= SDLK_a && k.sym <= SDLK_z) return 'A' + int(k.sym - SDLK_a);
  // The keypad's digits have key codes of their own in SDL, so they pass by here and are told
  // apart further down.
  if (k.sym >= SDLK_0 && k.sym <= SDLK_9) return '0' + int(k.sym - SDLK_0);
  switch (k.scancode) {
    case SDL_SCANCODE_BACKSPACE: return kKeyBackspace;
    case SDL_SCANCODE_TAB: return kKeyTab;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return kKeyReturn;
    case SDL_SCANCODE_ESCAPE: return kKeyEscape;
    case SDL_SCANCODE_SPACE: return kKeySpace;
    case SDL_SCANCODE_DELETE: return kKeyDelete;
    case SDL_SCANCODE_LEFT: return kKeyLeft;
    case SDL_SCANCODE_RIGHT: return kKeyRight;
    case SDL_SCANCODE_UP: return kKeyUp;
    case SDL_SCANCODE_DOWN: return kKeyDown;
    case SDL_SCANCODE_INSERT: return kKeyInsert;
    case SDL_SCANCODE_HOME: return kKeyHome;
    case SDL_SCANCODE_END: return kKeyEnd;
    case SDL_SCANCODE_PAGEUP: return kKeyPageUp;
    case SDL_SCANCODE_PAGEDOWN: return kKeyPageDown;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return kKeyShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return kKeyControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return kKeyAlt;
    case SDL_SCANCODE_PAUSE: return kKeyPause;
    case SDL_SCANCODE_CAPSLOCK: return kKeyCapsLock;
    // SDL numbers the keypad from 1 to 9 with 0 last, so 0 cannot join the range below.
    case SDL_SCANCODE_KP_0: return keyPad(0);
    default: break;
  }
  if (k.scancode >= SDL_SCANCODE_F1 && k.scancode <= SDL_SCANCODE_F12)
    return keyF(1 + int(k.scancode - SDL_SCANCODE_F1));
  if (k.scancode >= SDL_SCANCODE_KP_1 && k.scancode <= SDL_SCANCODE_KP_9)
    return keyPad(1 + int(k.scancode - SDL_SCANCODE_KP_1));
  // Other printable keys keep their character code.
  if (k.sym > 0x20 && k.sym < 0x7f) return int(k.sym);
  return 0;
}

// Codes outside the table, including the 0 of an unknown key, are ignored.
void noteKeyDown(int key, bool down) {
  if (key > 0 && key < 256) gDown[key] = down ? 1 : 0;
}

// A key still held reads as up until its next press is noted.
void forgetKeys() { std::memset(gDown, 0, sizeof gDown); }

}  // namespace sdl

// Spaces are dropped, so "Left Shift" becomes "LeftShift". The result is empty for a position out
// of range or without a name.
std::string keyPositionName(int position) {
  if (position <= 0 || position >= kKeyPositionCount || position >= SDL_NUM_SCANCODES) return {};
  std::string name;
  for (const char* c = SDL_GetScancodeName(SDL_Scancode(position)); c && *c; ++c)
    if (*c != ' ') name += *c;
  return name;
}

// Searches upwards, ignoring case, so the lowest position wins if two share a name. An empty name
// is refused first, as it would match a position that has none.
int keyPositionFromName(std::string_view name) {
  if (name.empty()) return 0;
  for (int p = 1; p < kKeyPositionCount && p < SDL_NUM_SCANCODES; ++p) {
    const std::string n = keyPositionName(p);
    if (n.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < n.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(n[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return p;
  }
  return 0;
}

// The label follows the current layout while the name does not: on a French keyboard the position
// named "Q" is labelled "A". Labels are therefore unfit for keyPositionFromName.
std::string keyPositionLabel(int position) {
  if (position <= 0 || position >= kKeyPositionCount || position >= SDL_NUM_SCANCODES) return {};
  // Without the video system SDL knows only the US layout, which is the position's name anyway.
  const SDL_Keycode code = SDL_GetKeyFromScancode(SDL_Scancode(position));
  const char* label = code != SDLK_UNKNOWN ? SDL_GetKeyName(code) : "";
  if (label && *label) return label;
  return keyPositionName(position);
}

// Letters and digits map to their US positions whatever the layout. Codes shared by several keys
// give one of them: the left modifier, or the main Return.
int keyPositionOfKey(int key) {
  if (key >= 'A' && key <= 'Z') return SDL_SCANCODE_A + (key - 'A');
  // Scancodes run from 1 to 9 and then 0, so '3' is two past SDL_SCANCODE_1 and '0' is handled
  // apart.
  if (key >= '1' && key <= '9') return SDL_SCANCODE_1 + (key - '1');
  if (key == '0') return SDL_SCANCODE_0;
  if (key >= kKeyF1 && key <= kKeyF12) return SDL_SCANCODE_F1 + (key - kKeyF1);
  if (key >= keyPad(1) && key <= keyPad(9)) return SDL_SCANCODE_KP_1 + (key - keyPad(1));
  switch (key) {
    case kKeyBackspace: return SDL_SCANCODE_BACKSPACE;
    case kKeyTab: return SDL_SCANCODE_TAB;
    case kKeyReturn: return SDL_SCANCODE_RETURN;
    case kKeyEscape: return SDL_SCANCODE_ESCAPE;
    case kKeySpace: return SDL_SCANCODE_SPACE;
    case kKeyDelete: return SDL_SCANCODE_DELETE;
    case kKeyLeft: return SDL_SCANCODE_LEFT;
    case kKeyRight: return SDL_SCANCODE_RIGHT;
    case kKeyUp: return SDL_SCANCODE_UP;
    case kKeyDown: return SDL_SCANCODE_DOWN;
    case kKeyInsert: return SDL_SCANCODE_INSERT;
    case kKeyHome: return SDL_SCANCODE_HOME;
    case kKeyEnd: return SDL_SCANCODE_END;
    case kKeyPageUp: return SDL_SCANCODE_PAGEUP;
    case kKeyPageDown: return SDL_SCANCODE_PAGEDOWN;
    case kKeyShift: return SDL_SCANCODE_LSHIFT;
    case kKeyControl: return SDL_SCANCODE_LCTRL;
    case kKeyAlt: return SDL_SCANCODE_LALT;
    case kKeyPause: return SDL_SCANCODE_PAUSE;
    case kKeyCapsLock: return SDL_SCANCODE_CAPSLOCK;
    case kKeyPad0: return SDL_SCANCODE_KP_0;
    default: break;
  }
  if (key > 0x20 && key < 0x7f) {
    // Punctuation does depend on the layout; SDL answers 0 when no key produces the character.
    const SDL_Scancode s = SDL_GetScancodeFromKey(SDL_Keycode(key));
    return s < kKeyPositionCount ? int(s) : 0;
  }
  return 0;
}

// Reports what was last noted and does not ask the keyboard.
bool asyncKeyDown(int key) { return key > 0 && key < 256 && gDown[key] != 0; }

void setAsyncKeyState(int key, bool down) { sdl::noteKeyDown(key, down); }

}  // namespace hxd
