#pragma once
// The game window's procedure: GL context with the window, activation and focus, painting, and
// the game's only input (keys and joystick become the values of common/process_values.h).
#include <cstdint>

namespace hxd {

struct PlatformWindow;

constexpr const char* kWindowClassName = "SimpleOpenGL";
constexpr uint32_t kJoystickDeadZone = 5000;  // in axis units of 0..65535

intptr_t MainWindowProc(PlatformWindow* window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam);

// The dead zone around a rest position, kept inside the axis (a rest position near an end would
// otherwise wrap and steer for ever).
struct DeadZone {
  uint32_t low, high;
};
DeadZone deadZoneAround(uint32_t rest);

}  // namespace hxd
