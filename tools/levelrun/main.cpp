// The level runner, a developer's tool and the game's timedemo. It starts the game as the game
// starts itself (window or offscreen), makes a new-game profile, loads one level and runs the real
// main loop on it: with the keyboard live, or driven by a flight script of timed key presses at a
// fixed TimeFactor. It writes PNG screenshots at chosen frames and prints frame-time statistics,
// heap allocations per frame and whether the player's craft ever stood off open ground.
//
//   levelrun [--level N] [--size WxH] [--offscreen] [--game-dir DIR] [--script FILE]
//            [--time-factor F] [--frames N] [--shot F1,F2,...] [--out DIR] [--rotate-view on|off]
//            [--logic-frames N] [--autopilot]
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "common/png_write.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "frontend/sequencer.h"
#include "platform/gl_context.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "shell/game_shell.h"
#include "shell/shell_state.h"
#include "tools/levelrun/alloc_count.h"
#include "tools/levelrun/autopilot.h"
#include "tools/levelrun/flight_script.h"
#include "tools/levelrun/frame_stats.h"
#include "tools/levelrun/private_display.h"
#include "world/world.h"

namespace hxd {
namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int level = 1;
  int width = 640, height = 480;
  bool offscreen = false;
  std::filesystem::path gameDir;
  std::string script;
  float timeFactor = 1.0f;  // for scripted runs; live runs use the measured value
  int frames = -1;          // -1: the script's length plus 50, or until the window closes
  std::set<int> shots;
  std::filesystem::path out = ".";
  int rotateView = -1;  // -1 as it is, 0 off, 1 on
  int logicFrames = -1;  // -1: as many as the run
  bool autopilot = false;  // the bot plays, at the fixed TimeFactor, until the quota is collected
};

void usage() {
  std::fprintf(stderr,
               "usage: levelrun [--level N] [--size WxH] [--offscreen] [--game-dir DIR]\n"
               "                [--script FILE] [--time-factor F] [--frames N] [--shot F1,F2,...]\n"
               "                [--out DIR] [--rotate-view on|off] [--logic-frames N] [--autopilot]\n");
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    auto takes = [&]() {
      if (!v) return false;
      ++i;
      return true;
    };
    if (a == "--offscreen") {
      o.offscreen = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--level" && takes()) {
      o.level = std::atoi(v);
    } else if (a == "--size" && takes()) {
      if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2) return false;
    } else if (a == "--game-dir" && takes()) {
      o.gameDir = v;
    } else if (a == "--script" && takes()) {
      o.script = v;
    } else if (a == "--time-factor" && takes()) {
      o.timeFactor = std::strtof(v, nullptr);
    } else if (a == "--frames" && takes()) {
      o.frames = std::atoi(v);
    } else if (a == "--shot" && takes()) {
      for (const char* p = v; *p;) {
        char* end = nullptr;
        o.shots.insert(int(std::strtol(p, &end, 10)));
        if (end == p) return false;
        p = *end == ',' ? end + 1 : end;
      }
    } else if (a == "--out" && takes()) {
      o.out = v;
    } else if (a == "--rotate-view" && takes()) {
      o.rotateView = std::strcmp(v, "on") == 0 ? 1 : 0;
    } else if (a == "--logic-frames" && takes()) {
      o.logicFrames = std::atoi(v);
    } else {
      return false;
    }
  }
  return o.level >= 1 && o.level <= 10 && o.width > 0 && o.height > 0;
}

void newGameAt(int level) {
  activeProfile = PlayerProfile{};
  activeProfile.currentLevel = activeProfile.lastSavedLevel = level;
  std::snprintf(activeProfile.name, sizeof activeProfile.name, "LEVELRUN");
  resetCarriedValues(activeProfile);
}

// Screenshots: the swap observer sees the finished picture of the frame being counted.
struct ShotTaker {
  const Options* options = nullptr;
  int frame = 0;
  int level = 0;
  int taken = 0;
};

void takeShot(void* user) {
  auto* s = static_cast<ShotTaker*>(user);
  if (!s->options->shots.count(s->frame)) return;
  int w = 0, h = 0;
  getClientSize(mainWindow, w, h);
  GLint doubleBuffered = 0;
  glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
  glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  char name[64];
  std::snprintf(name, sizeof name, "levelrun_l%02d_f%05d.png", s->level, s->frame);
  const std::filesystem::path path = s->options->out / name;
  if (writePng(path, w, h, rgba.data(), true)) {
    std::printf("screenshot %s\n", path.string().c_str());
    ++s->taken;
  } else {
    std::fprintf(stderr, "levelrun: cannot write %s\n", path.string().c_str());
  }
}

// Times each frame of the loop and counts the allocations made inside it.
class FrameMeter : public LoopObserver {
 public:
  void frameBegins() override {
    if (fixedTimeFactor > 0 && !resetPending) TimeFactor = fixedTimeFactor;
    start_ = Clock::now();
    allocationsAtStart_ = countedAllocations();
    setAllocationCounting(true);
  }
  void frameEnded() override {
    setAllocationCounting(false);
    times.add(std::chrono::duration<double, std::milli>(Clock::now() - start_).count());
    // The driver allocates by the hundred while it builds a shader variant; the game itself
    // allocates nothing in a frame.
    if (times.count() > 1 && countedAllocations() - allocationsAtStart_ >= kBuildAllocations) ++buildFrames;
  }
  static constexpr uint64_t kBuildAllocations = 32;
  int buildFrames = 0;  // frames after the first with a burst of driver allocations
  float fixedTimeFactor = 0;
  bool resetPending = false;  // this pass starts with TimeFactor 0 (after a load, Esc, ...)
  FrameTimes times;

 private:
  Clock::time_point start_;
  uint64_t allocationsAtStart_ = 0;
};

// Where the player's craft stands: open ground under it while it is in play.
struct CraftWatch {
  float startX = 0, startY = 0;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  int offGroundFrames = 0;
  void look(const ShipRecord& c) {
    if (!c.active) return;
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    if (landValue(heightMap, cellOf(c.x, c.y)) >= 251) ++offGroundFrames;
  }
};

void sendKey(const ScriptEvent& e) {
  setAsyncKeyState(e.key, e.down);
  postMessage(mainWindow, e.down ? kMsgKeyDown : kMsgKeyUp, uintptr_t(e.key), 0);
}

int run(Options o) {
  // Offscreen: the game window on an X server of our own, so it keeps its double buffer.
  PrivateDisplay display;
  if (o.offscreen) {
    std::string error;
    if (!display.start(std::max(o.width, 1024), std::max(o.height, 768), error)) {
      std::fprintf(stderr, "levelrun: --offscreen: %s\n", error.c_str());
      return 1;
    }
  }
  FlightScript script;
  if (!o.script.empty()) {
    std::string error;
    if (!readFlightScript(o.script, script, error)) {
      std::fprintf(stderr, "levelrun: %s: %s\n", o.script.c_str(), error.c_str());
      return 2;
    }
  }
  const bool scripted = !o.script.empty();
  // Paths given on the command line are taken from where the runner was started.
  o.out = std::filesystem::absolute(o.out);
  if (!o.gameDir.empty()) {
    std::error_code ec;
    std::filesystem::current_path(o.gameDir, ec);
    if (ec) {
      std::fprintf(stderr, "levelrun: cannot enter %s\n", o.gameDir.string().c_str());
      return 1;
    }
  }
  int frames = o.frames;
  if (frames < 0 && scripted) frames = script.lastFrame() + 50;
  if (frames < 0 && o.autopilot) frames = kAutopilotFrames;

  VideoSetup setup;
  setup.width = o.width;
  setup.height = o.height;
  setup.bitsPerPixel = 32;
  setup.fullScreen = 0;
  int exitCode = 0;
  if (!startUp(exitCode, &setup)) return exitCode;

  // Straight into the level: no intro, no menu.
  sequencer.active = false;
  menuActive = 0;
  if (o.rotateView >= 0) cameraFollowsCraft = o.rotateView == 1;
  newGameAt(o.level);
  const auto loadStart = Clock::now();
  world.load(o.level);
  const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
  if (!world.levelLoaded) {
    std::fprintf(stderr, "levelrun: level %d did not load\n", o.level);
    return 1;
  }
  std::printf("level %d loaded in %.1f ms (%dx%d%s)\n", o.level, loadMs, o.width, o.height,
              o.offscreen ? ", offscreen" : "");

  ShotTaker shots{&o, 0, o.level, 0};
  setSwapObserver(takeShot, &shots);
  FrameMeter meter;
  meter.fixedTimeFactor = (scripted || o.autopilot) ? o.timeFactor : 0.0f;
  meter.times.reserve(size_t(frames > 0 ? frames : 100000));
  setLoopObserver(&meter);

  CraftWatch watch;
  watch.startX = world.ships[0].x;
  watch.startY = world.ships[0].y;
  size_t next = 0;
  uint64_t allocationsBefore = countedAllocations();
  int frame = 0;
  bool open = true;
  Autopilot pilot(autopilotKeyToWindow, nullptr);
  if (o.autopilot) autopilotStopsAtLevelEnd();
  for (; frames < 0 || frame < frames; ++frame) {
    while (scripted && next < script.events.size() && script.events[next].frame <= frame)
      sendKey(script.events[next++]);
    if (o.autopilot) pilot.beforePass(world);
    shots.frame = frame;
    meter.resetPending = resetFrameClock != 0;
    if (!runLoopPass(exitCode)) {
      open = false;
      break;
    }
    if (world.levelLoaded) watch.look(world.ships[0]);
    if (o.autopilot && autopilotLevelEnd() != LevelEnd::none) {
      ++frame;  // the level ended in this frame
      break;
    }
  }
  if (o.autopilot) {
    pilot.finish(world);
    printAutopilotReport(pilot, frame, o.timeFactor);
  }
  const uint64_t allocations = countedAllocations() - allocationsBefore;
  setLoopObserver(nullptr);
  setSwapObserver(nullptr, nullptr);

  const ShipRecord& craft = world.ships[0];
  std::printf("frames %d, whole frame median %.3f ms, p99 %.3f ms\n", frame, meter.times.median(),
              meter.times.p99());
  std::printf("heap allocations per frame %.2f (operator new, the GL driver's included)\n",
              frame > 0 ? double(allocations) / frame : 0.0);
  const double median = meter.times.median(), longest = meter.times.maxFrom(1);
  std::printf("after the first frame: longest %.3f ms (%.2f x median), %zu frames over 2 x median, %d frames"
              " with %d+ allocations (driver shader builds)\n",
              longest, median > 0 ? longest / median : 0.0, meter.times.countAbove(2 * median, 1),
              meter.buildFrames, int(FrameMeter::kBuildAllocations));
  if (watch.minX > watch.maxX) watch.minX = watch.maxX = watch.minY = watch.maxY = 0;  // never in play
  std::printf("craft start %.1f %.1f end %.1f %.1f x %.1f..%.1f y %.1f..%.1f\n", watch.startX,
              watch.startY, craft.x, craft.y, watch.minX, watch.maxX, watch.minY, watch.maxY);
  std::printf("craft off open ground in %d frames\n", watch.offGroundFrames);
  if (world.levelLoaded) {
    int enemies = 0, pickups = 0;
    for (int s = 1; s < craftCount; ++s) enemies += world.ships[s].active ? 1 : 0;
    for (const ShipRecord& p : world.pickups) pickups += p.active ? 1 : 0;
    std::printf("in play at the end: player %s, enemies %d of %d, pick-ups %d of 4, score %d\n",
                craft.active ? "yes" : "no", enemies, craftCount - 1, pickups, score);
  }

  // The world logic alone: the same flight again with no GL context current, so every GL call
  // is a no-op, driving the frame directly with the script's keys.
  const int logicFrames = o.logicFrames >= 0 ? o.logicFrames : (scripted ? frame : 0);
  if (open && logicFrames > 0 && mainRC) {
    newGameAt(o.level);
    world.load(o.level);
    makeCurrent(nullptr, nullptr);
    FrameTimes logic;
    logic.reserve(size_t(logicFrames));
    HeldKeys held;
    next = 0;
    allocationsBefore = countedAllocations();
    for (int f = 0; f < logicFrames; ++f) {
      while (next < script.events.size() && script.events[next].frame <= f) held.apply(script.events[next++]);
      TimeFactor = f == 0 ? 0.0f : (scripted ? o.timeFactor : 1.0f);
      const auto start = Clock::now();
      setAllocationCounting(true);
      world.frame(held.steerX(), held.steerY(), held.fire);
      setAllocationCounting(false);
      logic.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const uint64_t logicAllocations = countedAllocations() - allocationsBefore;
    makeCurrent(mainDC, mainRC);
    std::printf("world logic without GL: median %.4f ms, p99 %.4f ms, heap allocations per frame %.2f\n",
                logic.median(), logic.p99(), double(logicAllocations) / logicFrames);
  }

  world.unload();
  if (open) {
    // Close the window as the user would; the loop ends with the quit message.
    sendMessage(mainWindow, kMsgClose);
    while (runLoopPass(exitCode)) {
    }
  }
  if (shots.taken < int(o.shots.size()))
    std::fprintf(stderr, "levelrun: %d of %zu screenshots taken\n", shots.taken, o.shots.size());
  return exitCode;
}

}  // namespace
}  // namespace hxd

int main(int argc, char** argv) {
  hxd::Options o;
  if (!hxd::parse(argc, argv, o)) {
    hxd::usage();
    return 2;
  }
  return hxd::run(o);
}
