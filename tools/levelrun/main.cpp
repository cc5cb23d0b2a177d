// The level runner, a developer's tool and the game's timedemo. It starts the game as the game
// starts itself (window or offscreen), makes a new-game profile, loads one level and runs the real
// main loop on it: with the keyboard live, or driven by a flight script of timed key presses at a
// fixed TimeFactor. It writes PNG screenshots at chosen frames and prints frame-time statistics,
// heap allocations per frame and whether the player's craft ever stood off open ground.
//
//   levelrun [--level N] [--size WxH] [--full-screen] [--offscreen] [--game-dir DIR] [--script
//   FILE]
//            [--time-factor F] [--frames N] [--shot F1,F2,...] [--out DIR] [--rotate-view on|off]
//            [--logic-frames N] [--autopilot] [--sound]
//            [--record FILE | --playdemo FILE | --timedemo FILE] [--fill-limit N] [--draw-from F]
//            [--seed N] [--human] [--reaction MS] [--difficulty classic|modern]
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "actors/explosion_system.h"
#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "audio/snd_class.h"
#include "common/command_line.h"
#include "common/difficulty.h"
#include "common/level_load_inputs.h"
#include "common/options_file.h"
#include "common/png_write.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "frontend/sequence_table.h"
#include "frontend/sequencer.h"
#include "platform/gl_context.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "shell/demo_bounds.h"
#include "shell/demo_player.h"
#include "shell/demo_recorder.h"
#include "shell/game_shell.h"
#include "shell/shell_state.h"
#include "tools/levelrun/alloc_count.h"
#include "tools/levelrun/autopilot.h"
#include "tools/levelrun/fill_limit.h"
#include "tools/levelrun/flight_script.h"
#include "tools/levelrun/frame_stats.h"
#include "tools/levelrun/human_player.h"
#include "tools/levelrun/private_display.h"
#include "world/world.h"

namespace hxd {
namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int level = 1;
  int width = 640, height = 480;
  bool offscreen = false;
  bool fullScreen = false;  // a full-screen record; the options file says which full screen
  std::filesystem::path gameDir;
  std::string script;
  float timeFactor = 1.0f;  // for scripted runs; live runs use the measured value
  int frames = -1;          // -1: the script's length plus 50, or until the window closes
  std::set<int> shots;
  std::filesystem::path out = ".";
  int rotateView = -1;     // -1 as it is, 0 off, 1 on
  int logicFrames = -1;    // -1: as many as the run
  bool autopilot = false;  // the bot plays, at the fixed TimeFactor, until the quota is collected
  bool human = false;      // ... the human-speed player, not the autopilot
  int reactionMs = 250;
  std::string difficulty;  // empty: the options file's
  bool sound = false;   // effects and the level's music on, as a player with both options set hears
  long long seed = -1;  // -1: the game's own seed (the time at the load)
  bool sizeGiven = false;
  std::string recordDemo;  // the run is recorded into this demo file
  std::string playDemo;    // this demo is played instead of a level start (its level, its input)
  bool timedemo = false;   // ... every frame at once, with the timedemo's figures
  int fillFrames = 0;      // then this many frames of the fill limit in the same window
  int drawFrom = 0;        // frames before this one run with no GL context current (nothing drawn)
};

constexpr const char* kUsage =
    "usage: levelrun [--level N] [--size WxH] [--full-screen] [--offscreen] [--game-dir DIR]\n"
    "                [--script FILE] [--time-factor F] [--frames N] [--shot F1,F2,...]\n"
    "                [--out DIR] [--rotate-view on|off] [--logic-frames N] [--autopilot]\n"
    "                [--sound] [--record FILE | --playdemo FILE | --timedemo FILE]\n"
    "                [--fill-limit N] [--draw-from F] [--seed N]\n"
    "                [--human] [--reaction MS] [--difficulty classic|modern]\n"
    "Flies one level (1..10) with the game's real frame and prints frame-time figures.\n";

// A malformed number ends the run with the reason, as a wrong option does.
int wholeNumber(const std::string& option, const char* v) {
  long n = 0;
  if (!cli::parseInt(v, -1000000000L, 1000000000L, n)) {
    std::fprintf(stderr, "levelrun: %s wants a whole number, not '%s' (see levelrun --help)\n",
                 option.c_str(), v);
    std::exit(cli::kUsageExitCode);
  }
  return int(n);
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
    auto whole = [&](const char* text) { return wholeNumber(a, text); };
    if (a == "--offscreen") {
      o.offscreen = true;
    } else if (a == "--full-screen") {
      o.fullScreen = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--human") {
      // A player at a person's speed instead of the autopilot, with the autopilot's run.
      o.autopilot = o.human = true;
    } else if (a == "--reaction" && takes()) {
      o.reactionMs = whole(v);
      if (o.reactionMs < 0 || o.reactionMs > 1000) return false;
    } else if (a == "--difficulty" && takes()) {
      Difficulty d;
      if (!parseDifficulty(v, d)) return false;
      o.difficulty = v;
    } else if (a == "--sound") {
      o.sound = true;
    } else if (a == "--level" && takes()) {
      o.level = whole(v);
    } else if (a == "--size" && takes()) {
      if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2) return false;
      o.sizeGiven = true;
    } else if (a == "--draw-from" && takes()) {
      o.drawFrom = whole(v);
      if (o.drawFrom < 0) return false;
    } else if (a == "--fill-limit" && takes()) {
      o.fillFrames = whole(v);
      if (o.fillFrames <= 0) return false;
    } else if (a == "--record" && takes()) {
      o.recordDemo = v;
    } else if ((a == "--playdemo" || a == "--timedemo") && takes()) {
      o.playDemo = v;
      o.timedemo = a == "--timedemo";
    } else if (a == "--game-dir" && takes()) {
      o.gameDir = v;
    } else if (a == "--script" && takes()) {
      o.script = v;
    } else if (a == "--time-factor" && takes()) {
      double f = 0;
      if (!cli::parseNumber(v, f)) return false;
      o.timeFactor = float(f);
    } else if (a == "--frames" && takes()) {
      o.frames = whole(v);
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
    } else if (a == "--seed" && takes()) {
      // The game seeds with the time at every load; a fixed seed makes a run repeatable.
      char* end = nullptr;
      o.seed = std::strtoll(v, &end, 10);
      if (end == v || *end != '\0' || o.seed < 0 || o.seed > 0xFFFFFFFFll) return false;
    } else if (a == "--logic-frames" && takes()) {
      o.logicFrames = whole(v);
    } else {
      std::fprintf(stderr,
                   "levelrun: unknown option, or no value after it: %s (see levelrun --help)\n",
                   a.c_str());
      std::exit(cli::kUsageExitCode);
    }
  }
  if (!o.playDemo.empty() && (o.autopilot || !o.script.empty() || !o.recordDemo.empty()))
    return false;
  return o.level >= 1 && o.level <= 10 && o.width > 0 && o.height > 0;
}

void newGameAt(int level) {
  activeProfile = PlayerProfile{};
  activeProfile.currentLevel = activeProfile.lastSavedLevel = level;
  std::snprintf(activeProfile.name, sizeof activeProfile.name, "LEVELRUN");
  resetCarriedValues(activeProfile);
  // The made-up player stays out of the save slots: the level's end and game over then neither
  // save nor submit, and the run directory's players and hi-scores are left as they are.
  activeProfile.inUse = 0;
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
    int blasts = 0;
    for (const Explosion& e : explosions.slots) blasts += e.active ? 1 : 0;
    explosionsActive.push_back(uint8_t(blasts));
    tilt.push_back(uint8_t(std::min(255.0f, std::fabs(cameraPitch) + std::fabs(cameraYaw))));
    ++framesRun;
    // The driver allocates by the hundred while it builds a shader variant; the game itself
    // allocates nothing in a frame.
    if (times.count() > 1 && countedAllocations() - allocationsAtStart_ >= kBuildAllocations)
      ++buildFrames;
  }
  int framesRun = 0;  // passes that ran a frame (none while the window is without the focus)
  static constexpr uint64_t kBuildAllocations = 32;
  int buildFrames = 0;  // frames after the first with a burst of driver allocations
  float fixedTimeFactor = 0;
  bool resetPending = false;  // this pass starts with TimeFactor 0 (after a load, Esc, ...)
  FrameTimes times;
  std::vector<uint8_t> explosionsActive;  // per timed frame, after it
  std::vector<uint8_t> tilt;  // the camera's lean, degrees about both axes added, after it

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
  DemoFile demo;
  const bool playing = !o.playDemo.empty();
  if (playing) {
    std::string error;
    if (!readPlayableDemo(o.playDemo, demo, error)) {
      std::fprintf(stderr, "levelrun: %s: %s\n", o.playDemo.c_str(), error.c_str());
      return 2;
    }
    o.level = demo.header.level;
    if (!o.sizeGiven) o.width = demo.header.width, o.height = demo.header.height;
  }
  if (!o.recordDemo.empty()) o.recordDemo = std::filesystem::absolute(o.recordDemo).string();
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
  if (playing && (frames < 0 || frames > int(demo.frames.size()))) frames = int(demo.frames.size());

  VideoSetup setup;
  setup.width = o.width;
  setup.height = o.height;
  setup.bitsPerPixel = 32;
  setup.fullScreen = o.fullScreen ? 1 : 0;
  int exitCode = 0;
  if (!startUp(exitCode, &setup)) return exitCode;

  // Straight into the level: no intro, no menu.
  sequencer.active = false;
  menuActive = 0;
  if (o.rotateView >= 0) cameraFollowsCraft = o.rotateView == 1;
  newGameAt(o.level);
  if (o.seed >= 0 && !playing) fixLevelLoadSeed(uint32_t(o.seed));
  if (!o.difficulty.empty()) gOptions.set(kDifficultyKey, o.difficulty);
  const auto loadStart = Clock::now();
  std::string demoError;
  if (playing) {
    if (!startDemoPlayback(demo, o.timedemo ? DemoPace::fastest : DemoPace::recorded, demoError)) {
      std::fprintf(stderr, "levelrun: %s: %s\n", o.playDemo.c_str(), demoError.c_str());
      stopDemoPlayback();
      return 1;
    }
  } else {
    world.load(o.level);
  }
  const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
  if (!world.levelLoaded) {
    std::fprintf(stderr, "levelrun: level %d did not load\n", o.level);
    return 1;
  }
  std::printf("level %d loaded in %.1f ms (%dx%d%s)\n", o.level, loadMs, o.width, o.height,
              o.offscreen ? ", offscreen" : "");
  if (o.sound) {
    // The intro that is skipped would have started the level's music.
    sndClass.effectsEnabled = sndClass.musicEnabled = sndClass.deviceAvailable;
    if (const LevelIntro* intro = levelIntro(o.level)) sndClass.startMusic(intro->music);
    std::printf("sound %s\n", sndClass.deviceAvailable ? "on" : "not available");
  }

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
  Autopilot pilot(autopilotKeyToWindow, nullptr, o.timeFactor);
  HumanPlayerSettings humanSettings;
  humanSettings.reactionMs = o.reactionMs;
  humanSettings.seed = o.seed >= 0 ? uint32_t(o.seed) : 1u;
  HumanPlayer human(autopilotKeyToWindow, nullptr, o.timeFactor, humanSettings);
  if (o.autopilot) autopilotStopsAtLevelEnd();
  if (!o.recordDemo.empty() && !armDemoRecording(o.recordDemo, &demoError)) {
    std::fprintf(stderr, "levelrun: %s\n", demoError.c_str());
    return 1;
  }
  // The bot counts and acts on frames that ran, not on passes: a pass without the focus runs
  // none, and when the window system's focus events come must not change what the bot does.
  int pilotSawFrame = -1;
  for (; frames < 0 || (o.autopilot ? meter.framesRun : frame) < frames; ++frame) {
    while (scripted && next < script.events.size() && script.events[next].frame <= frame)
      sendKey(script.events[next++]);
    if (o.autopilot && pilotSawFrame != meter.framesRun) {
      if (o.human) human.beforePass(world);
      else pilot.beforePass(world);
      pilotSawFrame = meter.framesRun;
    }
    shots.frame = frame;
    meter.resetPending = resetFrameClock != 0;
    // Every GL call is a no-op while no context is current, so these frames run the game's code
    // alone, at a fraction of the time (the swap is skipped too).
    if (o.drawFrom > 0 && frame == 0) makeCurrent(nullptr, nullptr);
    if (o.drawFrom > 0 && frame == o.drawFrom) makeCurrent(mainDC, mainRC);
    if (!runLoopPass(exitCode)) {
      open = false;
      break;
    }
    if (world.levelLoaded) watch.look(world.ships[0]);
    if (o.autopilot && autopilotLevelEnd() != LevelEnd::none) {
      ++frame;  // the level ended in this frame
      break;
    }
    if (playing && demoPlayback().done) {
      ++frame;
      break;
    }
  }
  bool demoFailed = false;
  if (playing) {
    stopDemoPlayback();
    printDemoOutcome(stdout);
    if (o.timedemo) printTimedemo(stdout);
    std::printf("demo: %d of %d frames played, final state checksum %08x\n", demoPlayback().frames,
                demoPlayback().demoFrames, unsigned(demoPlayback().finalChecksum));
    demoFailed = demoPlayback().outOfStep;
  }
  if (!o.recordDemo.empty()) {
    const int recorded = demoRecordedFrames();
    if (!finishDemoRecording(demoError)) {
      std::fprintf(stderr, "levelrun: %s: %s\n", o.recordDemo.c_str(), demoError.c_str());
      demoFailed = true;
    } else {
      std::printf("demo: %d frames recorded into %s\n", recorded, o.recordDemo.c_str());
    }
  }
  if (o.drawFrom > 0 && frame <= o.drawFrom) makeCurrent(mainDC, mainRC);
  if (o.human) {
    human.finish(world);
    printHumanPlayerReport(human, meter.framesRun, o.timeFactor);
  } else if (o.autopilot) {
    pilot.finish(world);
    printAutopilotReport(pilot, meter.framesRun, o.timeFactor);
  }
  const uint64_t allocations = countedAllocations() - allocationsBefore;
  setLoopObserver(nullptr);
  setSwapObserver(nullptr, nullptr);
  if (o.fillFrames > 0 && open) {
    const double fillMs = fillLimitMs(o.fillFrames);
    std::printf("fill limit: median %.3f ms, %.1f frames per second (%d frames)\n", fillMs,
                fillMs > 0 ? 1000.0 / fillMs : 0.0, o.fillFrames);
  }

  const ShipRecord& craft = world.ships[0];
  std::printf("frames %d, whole frame median %.3f ms, p99 %.3f ms\n", frame, meter.times.median(),
              meter.times.p99());
  std::printf("heap allocations per frame %.2f (operator new, the GL driver's included)\n",
              frame > 0 ? double(allocations) / frame : 0.0);
  const double median = meter.times.median(), longest = meter.times.maxFrom(1);
  std::printf(
      "after the first frame: longest %.3f ms (%.2f x median), %zu frames over 2 x median, %d "
      "frames"
      " with %d+ allocations (driver shader builds)\n",
      longest, median > 0 ? longest / median : 0.0, meter.times.countAbove(2 * median, 1),
      meter.buildFrames, int(FrameMeter::kBuildAllocations));
  {
    // The slowest frames after the first, with what was on the screen, to tell a heavy scene
    // from a stall.
    std::vector<size_t> order;
    for (size_t i = 1; i < meter.times.count(); ++i) order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return meter.times.at(a) > meter.times.at(b); });
    std::printf("slowest frames (index ms explosions tilt):");
    for (size_t k = 0; k < order.size() && k < 8; ++k)
      std::printf(" %zu %.2f %d %d;", order[k], meter.times.at(order[k]),
                  int(meter.explosionsActive[order[k]]), int(meter.tilt[order[k]]));
    std::printf("\n");
    // The frames over twice the median by the camera's lean: a leaning camera sees more.
    const double median = meter.times.median();
    int leaning = 0, level = 0;
    for (size_t i = 1; i < meter.times.count(); ++i)
      if (meter.times.at(i) > 2 * median) ++(meter.tilt[i] >= 20 ? leaning : level);
    std::printf("frames over 2 x median: %d with the camera leaning 20 degrees or more, %d less\n",
                leaning, level);
  }
  if (watch.minX > watch.maxX)
    watch.minX = watch.maxX = watch.minY = watch.maxY = 0;  // never in play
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
      while (next < script.events.size() && script.events[next].frame <= f)
        held.apply(script.events[next++]);
      TimeFactor = f == 0 ? 0.0f : (scripted ? o.timeFactor : 1.0f);
      const auto start = Clock::now();
      setAllocationCounting(true);
      world.frame(held.steerX(), held.steerY(), held.fire);
      setAllocationCounting(false);
      logic.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const uint64_t logicAllocations = countedAllocations() - allocationsBefore;
    makeCurrent(mainDC, mainRC);
    std::printf(
        "world logic without GL: median %.4f ms, p99 %.4f ms, heap allocations per frame %.2f\n",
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
  return demoFailed ? 1 : exitCode;
}

}  // namespace
}  // namespace hxd

int main(int argc, char** argv) {
  hxd::cli::Arguments help(argc, argv, "levelrun", hxd::kUsage);
  hxd::Options o;
  if (!hxd::parse(argc, argv, o))
    help.reject("a value is out of range or malformed (--level 1..10, --size WxH, --shot N,N,...)");
  return hxd::run(o);
}
