#pragma once
// Process-wide input values and shell flags. The window procedure and the main loop write
// them; every layer of the game reads them, so they live at the bottom.
#include <cstdint>

namespace hxd {

struct PlatformWindow;
struct PlatformDC;

// keyState values: 3 pressed and not yet read, 2 read by a consumer, 0 up.
extern uint8_t keyState[256];
extern float steerX;  // -1 left, +1 right
extern float steerY;  // +1 up (forward), -1 down
extern uint8_t fireHeld;
extern uint8_t menuUp, menuDown, menuSelect;
extern uint8_t smartBombRequest;
extern uint8_t radarCycleRequest;
extern int32_t cameraDistanceTarget;  // -160, -220 or -300

extern uint8_t menuActive;       // initially 1
extern uint8_t resetFrameClock;  // initially 1
extern uint8_t paused;

extern float TimeFactor;
extern int32_t framesPerSecond;
extern int64_t counterFrequency;  // ticks per second of the frame counter

// Joystick option and availability (the setup menu shows and switches them).
extern uint8_t joystickEnabled;  // initially 1
extern uint8_t joystickMissing;  // initially 1: no joystick could be captured

// The game window and its device context, for posting to the window and swapping its buffers
// from any layer; null until the window exists (mainDC again after it is destroyed).
extern PlatformWindow* mainWindow;
extern PlatformDC* mainDC;

}  // namespace hxd
