/*
 * Translates SDL keys into the program's key codes and keeps a table of which codes are held.
 * keyFromSdl yields the code that noteKeyDown records and asyncKeyDown looks up; setAsyncKeyState
 * writes the same table without a keyboard event.
 */
#include <SDL2/SDL.h>

#include <cstring>

#include "platform/keys.h"
#include "platform/sdl/sdl_internal.h"

namespace hxd {
namespace {

// Indexed by key code. Entry 0 stays unused, because keyFromSdl returns 0 for an unknown key.
uint8_t gDown[256] = {};

}  // namespace

namespace sdl {

int keyFromSdl(const SDL_Keysym& k) {
  // Letters follow the keyboard layout; everything else its position.
  if (k.sym >= SDLK_a && k.sym <= SDLK_z) return 'A' + int(k.sym - SDLK_a);
  // Keypad digits have key symbols of their own, so they pass this test and are told apart by
  // scancode below.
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
    // SDL numbers keypad 0 after 9, so it cannot join the 1 to 9 range below.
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

void noteKeyDown(int key, bool down) {
  // The range check drops unknown keys and keeps larger codes from writing past the table.
  if (key > 0 && key < 256) gDown[key] = down ? 1 : 0;
}

// Marks all keys as up without waiting for their release events.
void forgetKeys() { std::memset(gDown, 0, sizeof gDown); }

}  // namespace sdl

bool asyncKeyDown(int key) { return key > 0 && key < 256 && gDown[key] != 0; }

void setAsyncKeyState(int key, bool down) { sdl::noteKeyDown(key, down); }

}  // namespace hxd
