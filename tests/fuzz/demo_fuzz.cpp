// Demo files. A file is taken whole or refused whole: an accepted one has exactly its header's
// frame count, every frame's events inside the event list, factors inside the loop's range, and
// the writer gives back an image of the same size that reads as the same demo. Most mutations
// break the trailer, so each input is also read with its trailer made to match, to reach the
// checks behind it.
//
// A demo the players would play (inside what a game records, shell/demo_bounds.h) is then played:
// its level is loaded as the demo starts it, from a miniature of the level's data (small models,
// a flat field with lanes; written once per level), and its first frames run the World's frame
// with the demo's TimeFactors and input, as the main loop runs them. Whatever the carried values
// admitted, the load and the frames must run without a fault of the checked build.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/fatal_report.h"
#include "common/demo_file.h"
#include "common/le_bytes.h"
#include "common/process_values.h"
#include "frontend/scene_switch.h"
#include "platform/window.h"
#include "shell/demo_bounds.h"
#include "shell/demo_state.h"
#include "shell/window_proc.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/world/support/level_fixture.h"
#include "world/world.h"

namespace hxd::fuzz {
namespace {

DemoFile sample(int frames, uint32_t interval) {
  DemoFile d;
  d.header.level = 1 + frames % 10;
  d.header.loadSeed = 1234567u * uint32_t(frames + 1);
  d.header.checksumInterval = interval;
  d.header.input.keyState[17] = 3;
  // Carried values as a level load leaves them, so that the seeds are played.
  d.header.shield = 100, d.header.ammo = 300, d.header.weaponLevel = 1;
  d.header.smartBombs = 12, d.header.lives = 5;
  for (int i = 0; i < frames; ++i) {
    DemoFrame f;
    f.timeFactor = i == 0 ? 0.0f : 1.0f + 0.25f * float(i % 3);
    f.framesPerSecond = 50;
    f.hasChecksum = (i + 1) % int(interval) == 0;
    f.checksum = 0x9e3779b9u * uint32_t(i);
    f.firstEvent = uint32_t(d.events.size());
    for (int e = 0; e < i % 4; ++e) {
      const DemoEventKind kind = DemoEventKind(1 + (i + e) % 5);
      d.events.push_back({kind, uint32_t(37 + e), kind == DemoEventKind::steer ? 0x3f800000u : 0u});
      ++f.eventCount;
    }
    d.frames.push_back(f);
  }
  return d;
}

// Every carried value at the edge of what is played: the records far beside the field, the
// largest score, counts and distances.
DemoFile extremes(int level, float sign) {
  DemoFile d = sample(8, 1);
  DemoHeader& h = d.header;
  h.level = level;
  h.score = 999999999, h.ammo = 1000, h.weaponLevel = 5, h.smartBombs = 99999, h.lives = 255;
  h.shield = sign > 0 ? 100 : 0;
  h.input.fireHeld = 1;
  h.input.craftEnterNow = 1;
  const float far = sign > 0 ? 4608.0f : -3072.0f;
  for (DemoCarriedRecord& r : h.records) {
    r.checkX = r.checkY = r.refX = r.refY = r.jumpRefX = r.jumpRefY = far;
    r.z = 4096.0f * sign, r.heading = 3600.0f * sign, r.entryTimer = -1.0e9f * sign;
    r.groundZ = int32_t(4096 * sign), r.entryX = r.entryY = int32_t(far);
    r.refDX = r.refDY = 7680, r.lives = 255, r.flags = 0x3f;
  }
  for (DemoFrame& f : d.frames) f.timeFactor = 20.0f;
  return d;
}

std::vector<std::string> makeSeeds() {
  // Good files only (the driver holds a refused seed for a fault); mutation makes the bad ones.
  return {encodeDemo(DemoFile{}),        encodeDemo(sample(1, 1)),  encodeDemo(sample(6, 2)),
          encodeDemo(sample(12, 1)),     encodeDemo(sample(40, 5)), encodeDemo(extremes(1, 1.0f)),
          encodeDemo(extremes(7, -1.0f))};
}

// Frames played of each demo: enough for the load's values to meet the frame's arithmetic (the
// records enter, move, probe their lanes, the HUD and radar read them), few enough to stay fast.
constexpr size_t kFramesPlayed = 6;

std::map<int, std::filesystem::path> gFixtures;

void removeFixtures() {
  std::error_code ignored;
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  for (const auto& [level, dir] : gFixtures) std::filesystem::remove_all(dir, ignored);
  gFixtures.clear();
}

void enterFixture(int level) {
  auto it = gFixtures.find(level);
  if (it != gFixtures.end()) {
    std::filesystem::current_path(it->second);
    return;
  }
  if (gFixtures.empty()) {
    std::atexit(removeFixtures);
    // The fonts of the texture-less data say so on every load; that is no finding.
    setAssetReportHook([](std::string_view, std::string_view) {});
    // Nothing that happens around a level's end may load, unload or show anything here.
    sceneSwitch.showWaitScreen = [] {};
    sceneSwitch.startSequence = [](int32_t, int32_t) {};
    sceneSwitch.unloadWorld = [] {};
    sceneSwitch.loadLevel = [](int32_t) {};
  }
  test::LevelFixtureOptions options;
  options.withoutTextures = true;  // no GL context is current: nothing is drawn or uploaded
  gFixtures[level] = test::writeLevelFixture(level, options);
}

float asFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// The working directory is the fixture's only while the level loads: the fuzzing engine and the
// driver name their corpus and crash files relative to their own.
class InFixture {
 public:
  explicit InFixture(int level) : previous_(std::filesystem::current_path()) {
    enterFixture(level);
  }
  ~InFixture() { std::filesystem::current_path(previous_); }
  InFixture(const InFixture&) = delete;
  InFixture& operator=(const InFixture&) = delete;

 private:
  std::filesystem::path previous_;
};

void play(const DemoFile& d) {
  {
    InFixture here(d.header.level);
    FUZZ_CHECK(startDemoLevel(d.header));
  }
  gameStateChecksum();
  for (size_t i = 0; i < d.frames.size() && i < kFramesPlayed; ++i) {
    const DemoFrame& f = d.frames[i];
    for (uint32_t e = 0; e < f.eventCount; ++e) {
      const DemoEvent& ev = d.events[f.firstEvent + e];
      switch (ev.kind) {
        case DemoEventKind::keyDown: MainWindowProc(nullptr, kMsgKeyDown, ev.a, 0); break;
        case DemoEventKind::keyUp: MainWindowProc(nullptr, kMsgKeyUp, ev.a, 0); break;
        case DemoEventKind::joyButtonDown:
          MainWindowProc(nullptr, kMsgJoy1ButtonDown, ev.a, 0);
          break;
        case DemoEventKind::joyButtonUp: MainWindowProc(nullptr, kMsgJoy1ButtonUp, ev.a, 0); break;
        case DemoEventKind::steer:
          steerX = asFloat(ev.a);
          steerY = asFloat(ev.b);
          break;
      }
    }
    TimeFactor = f.timeFactor;
    framesPerSecond = f.framesPerSecond;
    if (!world.levelLoaded) break;
    world.frame(static_cast<int32_t>(steerX), static_cast<int32_t>(steerY), fireHeld != 0);
    gameStateChecksum();
  }
}

void check(const uint8_t* data, size_t size) {
  DemoFile d;
  std::string why;
  if (!decodeDemo(data, size, d, why)) {
    FUZZ_CHECK(!why.empty());
    return;
  }
  countAccepted();
  FUZZ_CHECK(d.header.level >= 1 && d.header.level <= 10);
  FUZZ_CHECK(d.header.checksumInterval > 0);
  FUZZ_CHECK(readU32LE(data + 68) == d.frames.size());
  size_t events = 0;
  for (const DemoFrame& f : d.frames) {
    FUZZ_CHECK(f.firstEvent == events);
    FUZZ_CHECK(f.eventCount <= kDemoMaxEventsPerFrame);
    events += f.eventCount;
    FUZZ_CHECK(events <= d.events.size());
    FUZZ_CHECK(f.timeFactor >= 0.0f && f.timeFactor <= 20.0f);
  }
  FUZZ_CHECK(events == d.events.size());
  const std::string again = encodeDemo(d);
  FUZZ_CHECK(again.size() == size);
  DemoFile back;
  FUZZ_CHECK(decodeDemo(reinterpret_cast<const uint8_t*>(again.data()), again.size(), back, why));
  FUZZ_CHECK(encodeDemo(back) == again);

  if (!demoWithinGame(d, why)) {
    FUZZ_CHECK(!why.empty());
    return;
  }
  play(d);
}

}  // namespace

const Target kTarget = {"demo", makeSeeds, {}, 2000};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  hxd::fuzz::check(data, size);
  if (size >= 4) {
    std::string sealed(reinterpret_cast<const char*>(data), size - 4);
    appendU32LE(sealed, fnvAdd(kFnvStart, sealed.data(), sealed.size()));
    hxd::fuzz::check(reinterpret_cast<const uint8_t*>(sealed.data()), sealed.size());
  }
  return 0;
}
