// Test helper: copies a demo with fields set to given values, through the game's own reader and
// writer (the trailer always matches), to make demos no game records.
//   demo_forge IN OUT NAME=VALUE...
// Names: level, width, height, score, shield, ammo, weapon, bombs, lives, steerX, cameraTarget,
// fps (of the first frame), events (that many key presses added to the first frame),
// record.I.FIELD (FIELD one of checkX refX jumpRefX z heading entryTimer groundZ entryX refDX
// lives flags), and frameCount (the stored count, patched after writing). VALUE is an integer or
// a float ("nan" and "inf" too).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/demo_file.h"
#include "common/le_bytes.h"
#include "common/whole_file.h"

namespace {

using namespace hxd;

constexpr size_t kFrameCountOffset = 68;

bool setRecord(DemoCarriedRecord& r, const std::string& field, double v) {
  const auto i = static_cast<int32_t>(v < -2147483648.0  ? -2147483648.0
                                      : v > 2147483647.0 ? 2147483647.0
                                                         : v);
  const float f = float(v);
  if (field == "checkX") r.checkX = f;
  else if (field == "refX") r.refX = f;
  else if (field == "jumpRefX") r.jumpRefX = f;
  else if (field == "z") r.z = f;
  else if (field == "heading") r.heading = f;
  else if (field == "entryTimer") r.entryTimer = f;
  else if (field == "groundZ") r.groundZ = i;
  else if (field == "entryX") r.entryX = i;
  else if (field == "refDX") r.refDX = i;
  else if (field == "lives") r.lives = i;
  else if (field == "flags") r.flags = uint8_t(i);
  else return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: demo_forge IN OUT NAME=VALUE...\n");
    return 2;
  }
  DemoFile demo;
  std::string why;
  if (!readDemoFile(argv[1], demo, why)) {
    std::fprintf(stderr, "demo_forge: %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  DemoHeader& h = demo.header;
  bool patchCount = false;
  uint32_t frameCount = 0;
  for (int a = 3; a < argc; ++a) {
    const char* eq = std::strchr(argv[a], '=');
    if (!eq) {
      std::fprintf(stderr, "demo_forge: %s: NAME=VALUE wanted\n", argv[a]);
      return 2;
    }
    const std::string name(argv[a], size_t(eq - argv[a]));
    const double v = std::strtod(eq + 1, nullptr);
    const auto i = static_cast<int32_t>(v < -2147483648.0  ? -2147483648.0
                                        : v > 2147483647.0 ? 2147483647.0
                                                           : v);
    if (name == "level") h.level = i;
    else if (name == "width") h.width = i;
    else if (name == "height") h.height = i;
    else if (name == "score") h.score = i;
    else if (name == "shield") h.shield = i;
    else if (name == "ammo") h.ammo = i;
    else if (name == "weapon") h.weaponLevel = i;
    else if (name == "bombs") h.smartBombs = i;
    else if (name == "lives") h.lives = i;
    else if (name == "steerX") h.input.steerX = float(v);
    else if (name == "cameraTarget") h.input.cameraDistanceTarget = i;
    else if (name == "fps" && !demo.frames.empty()) demo.frames[0].framesPerSecond = i;
    else if (name == "events" && !demo.frames.empty()) {
      // The first frame's events must stay the last ones of the list for the writer.
      DemoFile moved = demo;
      moved.events.clear();
      for (size_t f = 0; f < demo.frames.size(); ++f) {
        DemoFrame& fr = moved.frames[f];
        const DemoFrame& old = demo.frames[f];
        fr.firstEvent = uint32_t(moved.events.size());
        for (uint32_t e = 0; e < old.eventCount; ++e)
          moved.events.push_back(demo.events[old.firstEvent + e]);
        if (f == 0) {
          for (int32_t e = 0; e < i; ++e) moved.events.push_back({DemoEventKind::keyDown, 65, 0});
          fr.eventCount = uint16_t(fr.eventCount + i);
        }
      }
      demo = moved;
    } else if (name == "frameCount") {
      patchCount = true;
      frameCount = uint32_t(int64_t(v));
    } else if (name.rfind("record.", 0) == 0) {
      const size_t dot = name.find('.', 7);
      const int index = std::atoi(name.c_str() + 7);
      if (dot == std::string::npos || index < 0 || index >= kDemoRecords ||
          !setRecord(h.records[index], name.substr(dot + 1), v)) {
        std::fprintf(stderr, "demo_forge: unknown field %s\n", name.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "demo_forge: unknown field %s\n", name.c_str());
      return 2;
    }
  }
  std::string bytes = encodeDemo(demo);
  if (patchCount) {
    writeU32LE(reinterpret_cast<uint8_t*>(&bytes[kFrameCountOffset]), frameCount);
    bytes.resize(bytes.size() - 4);
    appendU32LE(bytes, fnvAdd(kFnvStart, bytes.data(), bytes.size()));
  }
  if (!writeWholeFile(argv[2], bytes, &why)) {
    std::fprintf(stderr, "demo_forge: %s: %s\n", argv[2], why.c_str());
    return 1;
  }
  return 0;
}
