/*
 * Gives the shared input values and shell flags their single definition and their state before the
 * first frame: menu active, clock reset requested, no keys down, no window.
 */
#include "common/process_values.h"

namespace hxd {

uint8_t keyState[256] = {};
float steerX = 0.0f;
float steerY = 0.0f;
uint8_t fireHeld = 0;
uint8_t menuUp = 0, menuDown = 0, menuSelect = 0;
uint8_t smartBombRequest = 0;
uint8_t radarCycleRequest = 0;
int32_t cameraDistanceTarget = -300;

uint8_t menuActive = 1;
uint8_t resetFrameClock = 1;
uint8_t paused = 0;

float TimeFactor = 0.0f;
int32_t framesPerSecond = 0;
int64_t counterFrequency = 0;

uint8_t joystickEnabled = 1;
uint8_t joystickMissing = 1;

PlatformWindow* mainWindow = nullptr;
PlatformDC* mainDC = nullptr;

}  // namespace hxd
