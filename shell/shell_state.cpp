/*
 * Gives the shell's shared globals their one definition and their idle start: no GL context, no
 * key held, no pause.
 */
#include "shell/shell_state.h"

namespace hxd {

int64_t frameStart = 0;
int64_t frameEnd = 0;
uint8_t fullScreenActive = 0;
PlatformGLContext* mainRC = nullptr;
VideoSetup videoSetup;

uint32_t joystickId = 0;
JoystickPosition joystickCentre;
uint8_t leftHeld = 0, rightHeld = 0, upHeld = 0, downHeld = 0;
uint8_t pauseToggleRequested = 0;
uint8_t gamePaused = 0;
uint8_t pauseBlocked = 0;

}  // namespace hxd
