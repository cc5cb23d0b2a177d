/*
 * Turns script text into a frame-ordered list of key events, and folds such events into held-key
 * flags. Reading from a file puts a size-bounded load in front of the same text parser. Events
 * must be applied in list order, since the last one for a key decides its state.
 */
#include "tools/levelrun/flight_script.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "common/file_read.h"
#include "platform/keys.h"

namespace hxd {
namespace {

int keyNamed(const std::string& name) {
  struct Named {
    const char* name;
    int key;
  };
  static const Named kKeys[] = {
      {"up", kKeyUp},        {"down", kKeyDown},    {"left", kKeyLeft},  {"right", kKeyRight},
      {"fire", kKeyControl}, {"ctrl", kKeyControl}, {"bomb", kKeySpace}, {"space", kKeySpace},
      {"radar", kKeyShift},  {"shift", kKeyShift},  {"esc", kKeyEscape}, {"f1", kKeyF1},
      {"f2", kKeyF2},        {"f3", kKeyF3},        {"f12", kKeyF12},
  };
  for (const Named& k : kKeys)
    if (name == k.name) return k.key;
  return -1;
}

}  // namespace

// Stops at the first bad line; out then holds the events of the lines before it, still unsorted.
bool parseFlightScript(const std::string& text, FlightScript& out, std::string& error) {
  out.events.clear();
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream fields(line);
    std::string frameText, action, keyName, extra;
    if (!(fields >> frameText)) continue;  // blank or comment
    char* end = nullptr;
    const long frame = std::strtol(frameText.c_str(), &end, 10);
    // Too few fields give -1, as an unknown name does, so one check rejects both.
    const int key = (fields >> action >> keyName) ? keyNamed(keyName) : -1;
    // The upper bound also catches values strtol clamps, and keeps frame + 1 within int.
    if (*end != '\0' || frame < 0 || frame > 10000000 || key < 0 || (fields >> extra) ||
        (action != "down" && action != "up" && action != "press")) {
      error = "line " + std::to_string(lineNumber) + ": expected \"<frame> down|up|press <key>\"";
      return false;
    }
    out.events.push_back({int(frame), action != "up", key});
    if (action == "press") out.events.push_back({int(frame) + 1, false, key});
  }
  // A press at 10 followed by another line's down at 10 is stored as 10, 11, 10 and sorts to 10,
  // 10, 11; stability keeps file order within a frame.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

bool readFlightScript(const std::string& path, FlightScript& out, std::string& error) {
  std::string text, why;
  if (readFileBounded(path, kScriptFileCap, text, &why) != FileReadResult::ok) {
    error = "cannot open " + path + ": " + why;
    return false;
  }
  return parseFlightScript(text, out, error);
}

void HeldKeys::apply(const ScriptEvent& e) {
  switch (e.key) {
    case kKeyLeft: left = e.down; break;
    case kKeyRight: right = e.down; break;
    case kKeyUp: up = e.down; break;
    case kKeyDown: down = e.down; break;
    case kKeyControl: fire = e.down; break;
    // Keys without a flag, such as bomb and radar, change nothing here.
    default: break;
  }
}

}  // namespace hxd
