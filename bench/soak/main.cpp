// Soak run: the autopilot plays the ten levels in turn, in one process and through the game's own
// loop, for a long stretch of game time at a fixed TimeFactor, while the resident memory is
// sampled. It prints the memory after the first level is loaded, after the first minute of game
// time, at the end and at its peak, and the growth from the first minute to the end. A crash or a
// fatal end of the game fails the run.
//
//   soak [--minutes M] [--level-minutes M] [--time-factor F] [--size WxH] [--sample-seconds S]
//        [--game-dir DIR] [--max-growth-kb K] [--levels A-B]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "actors/game_values.h"
#include "assets/texture_names.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "frontend/sequencer.h"
#include "platform/window.h"
#include "shell/game_shell.h"
#include "shell/shell_state.h"
#include "tools/levelrun/autopilot.h"
#include "tools/levelrun/private_display.h"
#include "world/world.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  double minutes = 30;      // game time in all
  double levelMinutes = 1;  // game time a level is played at most before the next one
  float timeFactor = 2.0f;  // 25 frames per second of game time
  int width = 320, height = 240;
  double sampleSeconds = 3;  // wall-clock time between samples
  fs::path gameDir = HXD_GAME_DIR;
  long maxGrowthKb = -1;  // -1: report the growth only
  int firstLevel = 1, lastLevel = 10;
};

void usage(std::FILE* to) {
  std::fprintf(
      to,
      "usage: soak [--minutes M] [--level-minutes M] [--time-factor F] [--size WxH]\n"
      "            [--sample-seconds S] [--game-dir DIR] [--max-growth-kb K] [--levels A-B]\n"
      "The autopilot plays levels 1 to 10 in turn (each at most --level-minutes of game\n"
      "time, default 1) until --minutes of game time (default 30) have passed, at a fixed\n"
      "TimeFactor (default 2, 25 frames a second of game time), on a private X server, in\n"
      "a private copy of the run directory's player files. Resident memory is sampled every\n"
      "--sample-seconds (default 3). Exit 1 when the game ends on an error, 3 when the growth\n"
      "from the first minute to the end exceeds --max-growth-kb (when given). --levels plays\n"
      "only levels A to B in turn (one level again and again for A-A).\n");
}

bool number(const char* v, double& out) {
  char* end = nullptr;
  out = std::strtod(v, &end);
  return end != v && *end == '\0';
}

// Empty when the options hold; otherwise the reason.
std::string parse(int argc, char** argv, Options& o, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      help = true;
      return "";
    }
    const bool known = a == "--minutes" || a == "--level-minutes" || a == "--time-factor" ||
                       a == "--size" || a == "--sample-seconds" || a == "--game-dir" ||
                       a == "--max-growth-kb" || a == "--levels";
    if (!known) return "unknown option " + a;
    if (i + 1 >= argc) return a + " needs a value";
    const char* v = argv[++i];
    double d = 0;
    if (a == "--game-dir") {
      o.gameDir = v;
    } else if (a == "--levels") {
      char tail = 0;
      if (std::sscanf(v, "%d-%d%c", &o.firstLevel, &o.lastLevel, &tail) != 2 || o.firstLevel < 1 ||
          o.lastLevel > 10 || o.firstLevel > o.lastLevel)
        return "--levels wants A-B within 1-10: " + std::string(v);
    } else if (a == "--size") {
      char tail = 0;
      if (std::sscanf(v, "%dx%d%c", &o.width, &o.height, &tail) != 2 || o.width < 64 ||
          o.height < 48)
        return "--size wants WxH, at least 64x48: " + std::string(v);
    } else if (!number(v, d) || d <= 0) {
      return a + " wants a positive number: " + std::string(v);
    } else if (a == "--minutes") {
      o.minutes = d;
    } else if (a == "--level-minutes") {
      o.levelMinutes = d;
    } else if (a == "--time-factor") {
      if (d > 20) return "--time-factor must be at most 20: " + std::string(v);
      o.timeFactor = float(d);
    } else if (a == "--sample-seconds") {
      o.sampleSeconds = d;
    } else if (a == "--max-growth-kb") {
      o.maxGrowthKb = long(d);
    }
  }
  return "";
}

long residentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Heap bytes in use, the C library's count: unlike the resident size it falls back when memory is
// freed, so a level that frees all it took shows the same figure every round.
long heapInUseKb() {
  const struct mallinfo2 m = mallinfo2();
  return long((m.uordblks + m.hblkhd) / 1024);
}

// The run directory's data seen through links, with copies of the files the game writes, so the
// run never changes a player's saves.
bool privateRunDir(const fs::path& game, const fs::path& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (const auto& e : fs::directory_iterator(game, ec)) {
    const fs::path to = dir / e.path().filename();
    if (!e.is_directory()) {
      fs::create_symlink(e.path(), to, ec);
    } else {
      fs::create_directories(to, ec);
      for (const auto& f : fs::directory_iterator(e.path(), ec)) {
        const std::string ext = f.path().extension().string();
        if (ext == ".sgs" || ext == ".dat") fs::copy_file(f.path(), to / f.path().filename(), ec);
        else fs::create_symlink(f.path(), to / f.path().filename(), ec);
        if (ec) break;
      }
    }
    if (ec) {
      error = "cannot prepare " + to.string() + ": " + ec.message();
      return false;
    }
  }
  if (ec) error = "cannot read " + game.string() + ": " + ec.message();
  return !ec;
}

class FixedTime : public LoopObserver {
 public:
  explicit FixedTime(float f) : factor_(f) {}
  void frameBegins() override {
    if (!resetFrameClock) TimeFactor = factor_;
  }
  void frameEnded() override {}

 private:
  float factor_;
};

void newGameAt(int level) {
  activeProfile = PlayerProfile{};
  activeProfile.currentLevel = activeProfile.lastSavedLevel = level;
  std::snprintf(activeProfile.name, sizeof activeProfile.name, "SOAK");
  resetCarriedValues(activeProfile);
}

struct Memory {
  long afterFirstLoad = -1, firstMinute = -1, afterFirstRound = -1, last = -1, peak = -1;
  std::vector<std::vector<long>> levelEnds =
      std::vector<std::vector<long>>(11);  // per level, each round
  std::vector<std::vector<long>> heapEnds = std::vector<std::vector<long>>(11);
  int samples = 0;
  void sample() {
    last = residentKb();
    peak = std::max(peak, last);
    ++samples;
  }
};

int run(const Options& o) {
  PrivateDisplay display;
  std::string error;
  if (!display.start(std::max(o.width, 640), std::max(o.height, 480), error)) {
    std::fprintf(stderr, "soak: %s\n", error.c_str());
    return 1;
  }
  const fs::path dir = fs::temp_directory_path() / ("hxd_soak_" + std::to_string(::getpid()));
  if (!privateRunDir(fs::absolute(o.gameDir), dir, error)) {
    std::fprintf(stderr, "soak: %s\n", error.c_str());
    return 1;
  }
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      fs::current_path(fs::temp_directory_path(), ec);
      fs::remove_all(dir, ec);
    }
  } cleanup{dir};
  std::error_code ec;
  fs::current_path(dir, ec);

  VideoSetup setup;
  setup.width = o.width;
  setup.height = o.height;
  setup.bitsPerPixel = 32;
  setup.fullScreen = 0;
  int exitCode = 0;
  if (!startUp(exitCode, &setup)) {
    std::fprintf(stderr, "soak: the game did not start (exit code %d)\n", exitCode);
    return 1;
  }
  sequencer.active = false;
  menuActive = 0;
  FixedTime fixed(o.timeFactor);
  setLoopObserver(&fixed);

  const double frameSeconds = double(o.timeFactor) / 50.0;
  const long levelFrames = std::max(1L, long(o.levelMinutes * 60 / frameSeconds));
  const long totalFrames = long(o.minutes * 60 / frameSeconds);
  const long firstMinuteFrames = long(60 / frameSeconds);
  std::printf(
      "soak: %.1f min of game time at TimeFactor %.2f (%ld frames), levels of at most %.1f min, "
      "%dx%d\n",
      o.minutes, double(o.timeFactor), totalFrames, o.levelMinutes, o.width, o.height);
  std::fflush(stdout);

  Memory mem;
  long frames = 0;
  int loads = 0;
  auto nextSample = Clock::now();
  const auto start = Clock::now();
  for (int level = o.firstLevel; frames < totalFrames;
       level = level == o.lastLevel ? o.firstLevel : level + 1) {
    if (world.levelLoaded) world.unload();
    newGameAt(level);
    world.load(level);
    if (!world.levelLoaded) {
      std::fprintf(stderr, "soak: level %d did not load\n", level);
      return 1;
    }
    ++loads;
    // Model textures are never deleted, only overwritten under the same names on the next load, so
    // a level that uses fewer names keeps the rest of what bigger levels uploaded.
    const int32_t textureNames = TextureNameCounter;
    if (mem.afterFirstLoad < 0) mem.afterFirstLoad = residentKb();
    autopilotStopsAtLevelEnd();
    Autopilot pilot(autopilotKeyToWindow, nullptr);
    long played = 0;
    for (; played < levelFrames && frames < totalFrames; ++played, ++frames) {
      pilot.beforePass(world);
      if (!runLoopPass(exitCode)) {
        std::fprintf(stderr, "soak: the game ended on level %d after %ld frames (exit code %d)\n",
                     level, frames, exitCode);
        return 1;
      }
      if (frames + 1 == firstMinuteFrames) mem.firstMinute = residentKb();
      if (Clock::now() >= nextSample) {
        mem.sample();
        nextSample += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(o.sampleSeconds));
      }
      if (autopilotLevelEnd() != LevelEnd::none) {
        ++played, ++frames;
        break;
      }
    }
    pilot.finish(world);
    const char* how = autopilotLevelEnd() == LevelEnd::quotaCollected ? "quota collected"
                      : autopilotLevelEnd() == LevelEnd::gameOver     ? "game over"
                                                                      : "time up";
    const long now = residentKb();
    const long heap = heapInUseKb();
    mem.levelEnds[level].push_back(now);
    mem.heapEnds[level].push_back(heap);
    if (level == o.lastLevel && mem.afterFirstRound < 0) mem.afterFirstRound = now;
    std::printf(
        "level %2d: %6ld frames (%5.1f s of game time), %s, resident %ld kB, heap in use %ld kB, "
        "texture names %d\n",
        level, played, double(played) * frameSeconds, how, now, heap, int(textureNames));
    std::fflush(stdout);
  }
  world.unload();
  mem.sample();
  setLoopObserver(nullptr);
  sendMessage(mainWindow, kMsgClose);
  while (runLoopPass(exitCode)) {
  }

  if (mem.firstMinute < 0) mem.firstMinute = mem.afterFirstLoad;
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const long growth = mem.last - mem.firstMinute;
  std::printf(
      "soak: %ld frames, %.1f min of game time, %d level loads, %.1f min of wall time, %d "
      "samples\n",
      frames, double(frames) * frameSeconds / 60, loads, wall / 60, mem.samples);
  std::printf(
      "resident: after first load %ld kB, after first minute %ld kB, end %ld kB, peak %ld kB\n",
      mem.afterFirstLoad, mem.firstMinute, mem.last, mem.peak);
  std::printf("growth from the first minute to the end: %+ld kB (goal: at most 1024 kB)\n", growth);
  if (mem.afterFirstRound >= 0)
    std::printf("growth from the end of the first round of levels to the end: %+ld kB\n",
                mem.last - mem.afterFirstRound);
  // The same level at the end of each round: a leak shows as a rise from round to round.
  for (int level = 1; level <= 10; ++level) {
    const std::vector<long>& ends = mem.levelEnds[level];
    if (ends.size() < 2) continue;
    const std::vector<long>& heaps = mem.heapEnds[level];
    std::printf("level %2d at its end, round by round: resident", level);
    for (long kb : ends) std::printf(" %ld", kb);
    std::printf(" kB (%+ld), heap in use", ends.back() - ends.front());
    for (long kb : heaps) std::printf(" %ld", kb);
    std::printf(" kB (%+ld)\n", heaps.back() - heaps.front());
  }
  if (exitCode != 0) {
    std::fprintf(stderr, "soak: the game ended with exit code %d\n", exitCode);
    return 1;
  }
  if (o.maxGrowthKb >= 0 && growth > o.maxGrowthKb) {
    std::fprintf(stderr, "soak: growth %ld kB exceeds %ld kB\n", growth, o.maxGrowthKb);
    return 3;
  }
  return 0;
}

}  // namespace
}  // namespace hxd

int main(int argc, char** argv) {
  hxd::Options o;
  bool help = false;
  const std::string why = hxd::parse(argc, argv, o, help);
  if (help) {
    hxd::usage(stdout);
    return 0;
  }
  if (!why.empty()) {
    std::fprintf(stderr, "soak: %s\n", why.c_str());
    return 2;
  }
  return hxd::run(o);
}
