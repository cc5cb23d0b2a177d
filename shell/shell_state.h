#pragma once
// The shell's own process-wide values (the ones other layers read live in
// common/process_values.h).
#include <cstdint>

#include "common/video_setup.h"
#include "platform/joystick.h"

namespace hxd {

struct PlatformGLContext;

extern int64_t frameStart;
extern int64_t frameEnd;
extern uint8_t fullScreenActive;  // the display mode was really changed
extern PlatformGLContext* mainRC;
extern VideoSetup videoSetup;  // read once at start-up

// Joystick capture of the window procedure.
extern uint32_t joystickId;  // 0 first, 1 second
extern JoystickPosition joystickCentre;
// Arrow keys currently held: while any is, the joystick does not steer.
extern uint8_t leftHeld, rightHeld, upHeld, downHeld;

// The player's pause: the pause key asks for it (or for its end), the main loop makes it so
// between two frames. While paused the World's frame does not run at all.
extern uint8_t pauseToggleRequested;
extern uint8_t gamePaused;
// Set while a demo plays back: the recorded frames run on, whatever asks for a pause.
extern uint8_t pauseBlocked;

}  // namespace hxd
