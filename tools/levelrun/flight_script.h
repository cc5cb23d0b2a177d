#pragma once
// A flight script: timed key presses for the level runner, one event per line,
//
//   # comment
//   <frame> down|up|press <key>
//
// keys: up down left right fire (Ctrl) bomb (Space) radar (Shift) esc f1 f2 f3 f12. "press" holds
// the key for one frame. Events of one frame apply in file order before that frame runs.
#include <string>
#include <vector>

namespace hxd {

struct ScriptEvent {
  int frame = 0;
  bool down = true;
  int key = 0;  // platform key code
};

struct FlightScript {
  std::vector<ScriptEvent> events;  // sorted by frame, file order kept within a frame
  int lastFrame() const { return events.empty() ? 0 : events.back().frame; }
};

// False with a message naming the line when a line cannot be read.
bool parseFlightScript(const std::string& text, FlightScript& out, std::string& error);
bool readFlightScript(const std::string& path, FlightScript& out, std::string& error);

// Keys held as a script drives them, turned into the steering the window procedure would give.
struct HeldKeys {
  bool left = false, right = false, up = false, down = false, fire = false;
  void apply(const ScriptEvent& e);
  int steerX() const { return right ? 1 : (left ? -1 : 0); }
  int steerY() const { return up ? 1 : (down ? -1 : 0); }
};

}  // namespace hxd
