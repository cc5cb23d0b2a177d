#pragma once
// The game window's procedure: GL context with the window, activation and focus, painting, and
// the game's only input (keys and joystick become the values of common/process_values.h).
#include <cstdint>

namespace hxd {

struct PlatformWindow;
struct Message;
class OptionsFile;

constexpr const char* kWindowClassName = "SimpleOpenGL";
constexpr uint32_t kJoystickDeadZone = 5000;  // in axis units of 0..65535

intptr_t MainWindowProc(PlatformWindow* window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam);

// The menu's three inputs for one frame: a key held now, or pressed since the menu last took an
// input, so that a tap whose release came before the frame still reaches the menu once.
// `back`: the pad's back button, which selects the screen's way back. `left`, `right`: for the
// options page, which turns its values down and up with them.
struct MenuKeys {
  bool up, down, select, back, left, right;
};
MenuKeys menuKeysForFrame();
// The presses are used up: the menu took an input, or the frame was not the menu's (a press made
// while a sequence plays or the game runs is not for a later menu).
void clearMenuPresses();

// What losing the focus does: "minimise" (and stop the frames until activated again) or
// "pause" (stay on the screen with the game paused, for a second monitor).
constexpr const char* kOptionFocusLoss = "window.on-focus-loss";
bool focusLossPauses(const OptionsFile& options);

// Takes the key bindings from gOptions (which the start-up has read).
void loadInputOptions();

// A key message may also carry the actions it stands for (a demo's keys do, so that they play
// back as they were played whatever the bindings are then): bits from kKeyActionsShift.
constexpr int kKeyActionsShift = 16;
constexpr uint32_t kKeyActionsMask = 0x1fff;  // one bit per action (frontend/input_bindings.h)
constexpr intptr_t kKeyActionsPresent = intptr_t(1) << 29;
// The lParam a demo keeps of a key message: its place, its repeat flag and its actions now.
uint32_t keyMessageForDemo(const Message& message);

// A key message in play whose only action is the pause: it changes nothing but the pause, and
// a demo keeps none of them, since the frames of a pause are not part of it.
bool isPauseInput(const Message& message);

// The dead zone around a rest position, kept inside the axis (a rest position near an end would
// otherwise wrap and steer for ever).
struct DeadZone {
  uint32_t low, high;
};
DeadZone deadZoneAround(uint32_t rest);

}  // namespace hxd
