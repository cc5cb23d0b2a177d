// Benchmark of the World frame. For each window size and level, two scenarios: a flight over the
// field with fire held among active enemies, re-entering after each lost life (survey_flight.h),
// and a busy fight (10 explosions with their shock waves and
// debris, 20 shots in flight, trails on every craft, the smart bomb running). Each is timed next
// to the fill limit in the same context (one textured, fogged, lit quad covering the screen, then
// the swap), in alternating blocks of frames so that a busy machine slows all of them alike, and
// compared by medians. Each level runs three times, with load seeds 1, 2 and 3, each run in a
// fresh, mapped window (the real swap), and the median run is reported. The fill quad samples a
// mipmapped picture at the ground's texel density (minified, about mipmap level 2.5), as the game's
// ground does; the older reference (linear filter, no mipmaps, magnified) is printed beside it.
// Also: shader invocations and pixels written per screen pixel for each draw group, the world logic
// per frame with no GL context current (every GL call is a no-op then), heap allocations inside
// frames, load time, and the frame's fixed part (the frame drawn with no pixel to cover).
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/explosion_system.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "common/command_line.h"
#include "common/level_load_inputs.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "platform/offscreen_gl.h"
#include "shell/render_state.h"
#include "tools/levelrun/alloc_count.h"
#include "tools/levelrun/busy_fight.h"
#include "tools/levelrun/fill_limit.h"
#include "tools/levelrun/frame_stats.h"
#include "tools/levelrun/survey_flight.h"
#include "world/shader_warmup.h"
#include "world/world.h"

namespace hxd {
namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Options {
  std::filesystem::path gameDir = HXD_GAME_DIR;
  int frames = 300;
  int firstLevel = 1, lastLevel = 10;
  std::vector<std::pair<int, int>> sizes = {{640, 480}, {1024, 768}};
  bool breakdown = false;  // also time each group of models drawn alone
  int block = 20;          // frames per block of the alternation
  bool flight = true, busy = true;
  bool oldPath = false;   // the frame drawn without the picture-keeping shortcuts
  bool hidden = false;    // draw into a hidden window, as the older figures did
  int runs = 3;           // runs per level and scene; the median run is reported
  bool warmAhead = true;  // build the shader variants before the load, as the logo does
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--game-dir" && v) {
      o.gameDir = v, ++i;
    } else if (a == "--breakdown") {
      o.breakdown = true;
    } else if (a == "--block" && v) {
      long n = 0;
      if (!cli::parseInt(v, 1, 100000, n)) return false;
      o.block = int(n), ++i;
    } else if (a == "--scenario" && v) {
      if (std::strcmp(v, "flight") != 0 && std::strcmp(v, "busy") != 0 &&
          std::strcmp(v, "both") != 0)
        return false;
      o.flight = std::strcmp(v, "busy") != 0;
      o.busy = std::strcmp(v, "flight") != 0;
      ++i;
    } else if (a == "--old-path") {
      o.oldPath = true;

    } else if (a == "--no-warm-ahead") {
      o.warmAhead = false;
    } else if (a == "--hidden") {
      o.hidden = true;
    } else if (a == "--runs" && v) {
      long n = 0;
      if (!cli::parseInt(v, 1, 99, n)) return false;
      o.runs = int(n), ++i;
    } else if (a == "--frames" && v) {
      long n = 0;
      if (!cli::parseInt(v, 1, 1000000, n)) return false;
      o.frames = std::max(10, int(n)), ++i;
    } else if (a == "--levels" && v) {
      const std::string range = v;
      const size_t dash = range.find('-');
      long first = 0, last = 0;
      if (!cli::parseInt(range.substr(0, dash), 1, 10, first)) return false;
      if (dash == std::string::npos) last = first;
      else if (!cli::parseInt(range.substr(dash + 1), first, 10, last)) return false;
      o.firstLevel = int(first), o.lastLevel = int(last);
      ++i;
    } else if (a == "--sizes" && v) {
      o.sizes.clear();
      for (const char* p = v; *p;) {
        int w = 0, h = 0, n = 0;
        if (std::sscanf(p, "%dx%d%n", &w, &h, &n) != 2) return false;
        o.sizes.push_back({w, h});
        p += n;
        if (*p == ',') ++p;
      }
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

void newGameAt(int level) {
  activeProfile = PlayerProfile{};
  activeProfile.slot = 0;
  activeProfile.currentLevel = activeProfile.lastSavedLevel = level;
  std::snprintf(activeProfile.name, sizeof activeProfile.name, "BENCH");
  resetCarriedValues(activeProfile);
}

void keepFightBusy(int frame) { keepFightBusy(world, frame); }

// Per draw group of the frame: fragment-shader invocations (GL_ARB_pipeline_statistics_query)
// and samples that passed the depth test (blended ones included), each per screen pixel, over a
// few more frames. Measured apart from the timed frames, so that waiting for the results does not
// show in them. Negative where the driver lacks the query.
struct GroupStats {
  double invocations[kFrameGroups] = {};
  double written[kFrameGroups] = {};
  // Triangles per frame: sent to the clipper (drawn) and coming out of it (on screen).
  double trianglesDrawn[kFrameGroups] = {}, trianglesShown[kFrameGroups] = {};
  bool haveInvocations = false, haveSamples = false, haveTriangles = false;
};

struct GroupQueries {
  GLuint invocations[kFrameGroups] = {}, samples[kFrameGroups] = {};
  GLuint clipIn[kFrameGroups] = {}, clipOut[kFrameGroups] = {};
  bool used[kFrameGroups] = {};
  int open = -1;
  bool haveInvocations = false, haveSamples = false, haveTriangles = false;
};
GroupQueries* gQueries = nullptr;

void groupStarts(int group) {
  GroupQueries& q = *gQueries;
  if (q.open >= 0) {
    if (q.haveInvocations) glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    if (q.haveSamples) glEndQuery(GL_SAMPLES_PASSED);
    if (q.haveTriangles) {
      glEndQuery(GL_CLIPPING_INPUT_PRIMITIVES_ARB);
      glEndQuery(GL_CLIPPING_OUTPUT_PRIMITIVES_ARB);
    }
    q.open = -1;
  }
  if (group >= kFrameGroups || q.used[group])
    return;  // a group met twice counts from its first start
  if (q.haveInvocations) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, q.invocations[group]);
  if (q.haveSamples) glBeginQuery(GL_SAMPLES_PASSED, q.samples[group]);
  if (q.haveTriangles) {
    glBeginQuery(GL_CLIPPING_INPUT_PRIMITIVES_ARB, q.clipIn[group]);
    glBeginQuery(GL_CLIPPING_OUTPUT_PRIMITIVES_ARB, q.clipOut[group]);
  }
  q.used[group] = true;
  q.open = group;
}

bool queryWorks(GLenum target) {
  GLint bits = 0;
  glGetQueryiv(target, GL_QUERY_COUNTER_BITS, &bits);
  return glGetError() == GL_NO_ERROR && bits > 0;
}

SurveyFlight gFlight;

// One frame of the scene; true when it drew a picture to show.
bool stepFrame(int f, bool busy, bool fireAllowed = true) {
  int dx, dy;
  bool fire;
  gFlight.step(world, f, dx, dy, fire);
  if (busy) keepFightBusy(f);
  return world.frame(dx, dy, fire && fireAllowed);
}

// Per draw group, the time from its start to the next group's, with the work finished at each
// start: the groups then cannot overlap in the rasteriser, so the sum is more than a frame, but
// the shares show where a frame's time goes.
struct GroupTimes {
  double ms[kFrameGroups + 1] = {};  // the last: the swap and what follows the last group
};
GroupTimes* gGroupTimes = nullptr;
int gTimedGroup = -1;
Clock::time_point gGroupStart;

void groupTimed(int group) {
  glFinish();
  const auto now = Clock::now();
  if (gTimedGroup >= 0)
    gGroupTimes->ms[gTimedGroup] +=
        std::chrono::duration<double, std::milli>(now - gGroupStart).count();
  gTimedGroup = std::min(group, int(kFrameGroups));
  gGroupStart = now;
}

GroupTimes timeGroups(OffscreenGl& gl, int firstFrame, int frames, bool busy) {
  GroupTimes out;
  gGroupTimes = &out;
  world.drawGroupHook = groupTimed;
  for (int f = firstFrame; f < firstFrame + frames; ++f) {
    gTimedGroup = -1;
    const bool shown = stepFrame(f, busy);
    if (shown) gl.swap();
    glFinish();
    if (gTimedGroup >= 0)
      out.ms[gTimedGroup] +=
          std::chrono::duration<double, std::milli>(Clock::now() - gGroupStart).count();
  }
  world.drawGroupHook = nullptr;
  gGroupTimes = nullptr;
  for (double& m : out.ms) m /= frames;
  return out;
}

GroupStats measureGroups(int width, int height, int firstFrame, int frames, bool busy) {
  GroupQueries q;
  q.haveInvocations = queryWorks(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
  q.haveSamples = queryWorks(GL_SAMPLES_PASSED);
  q.haveTriangles =
      queryWorks(GL_CLIPPING_INPUT_PRIMITIVES_ARB) && queryWorks(GL_CLIPPING_OUTPUT_PRIMITIVES_ARB);
  GroupStats out;
  out.haveTriangles = q.haveTriangles;
  out.haveInvocations = q.haveInvocations;
  out.haveSamples = q.haveSamples;
  glGenQueries(kFrameGroups, q.invocations);
  glGenQueries(kFrameGroups, q.samples);
  glGenQueries(kFrameGroups, q.clipIn);
  glGenQueries(kFrameGroups, q.clipOut);
  gQueries = &q;
  world.drawGroupHook = groupStarts;
  for (int f = firstFrame; f < firstFrame + frames; ++f) {
    for (bool& u : q.used) u = false;
    stepFrame(f, busy);
    groupStarts(kFrameGroups);
    for (int g = 0; g < kFrameGroups; ++g) {
      if (!q.used[g]) continue;
      GLuint n = 0;
      if (q.haveInvocations) {
        glGetQueryObjectuiv(q.invocations[g], GL_QUERY_RESULT, &n);
        out.invocations[g] += n;
      }
      if (q.haveSamples) {
        glGetQueryObjectuiv(q.samples[g], GL_QUERY_RESULT, &n);
        out.written[g] += n;
      }
      if (q.haveTriangles) {
        glGetQueryObjectuiv(q.clipIn[g], GL_QUERY_RESULT, &n);
        out.trianglesDrawn[g] += n;
        glGetQueryObjectuiv(q.clipOut[g], GL_QUERY_RESULT, &n);
        out.trianglesShown[g] += n;
      }
    }
  }
  world.drawGroupHook = nullptr;
  gQueries = nullptr;
  glDeleteQueries(kFrameGroups, q.invocations);
  glDeleteQueries(kFrameGroups, q.samples);
  glDeleteQueries(kFrameGroups, q.clipIn);
  glDeleteQueries(kFrameGroups, q.clipOut);
  const double px = double(width) * height * frames;
  for (int g = 0; g < kFrameGroups; ++g) {
    out.invocations[g] /= px;
    out.written[g] /= px;
    out.trianglesDrawn[g] /= frames;
    out.trianglesShown[g] /= frames;
  }
  return out;
}

// Each group of the level's models drawn alone under the camera of the level's start, to show
// where the frame's time goes.
void printBreakdown(OffscreenGl& gl, int frames) {
  struct Group {
    const char* name;
    std::vector<const GameObj*> models;
  };
  // "clear" is the cost every other figure includes: the clear and the finish with nothing drawn.
  Group groups[6] = {{"clear", {}},           {"land", {&world.land}}, {"road", {&world.road}},
                     {"edge", {&world.edge}}, {"lower blocks", {}},    {"upper blocks", {}}};
  for (int i = 0; i < world.lowerBlockCount; ++i) groups[4].models.push_back(&world.lowerBlocks[i]);
  for (int i = 0; i < world.upperBlockCount; ++i) groups[5].models.push_back(&world.upperBlocks[i]);
  const ShipRecord& p = world.ships[0];
  std::printf("  drawn alone (ms):");
  for (const Group& g : groups) {
    FrameTimes t;
    t.reserve(size_t(frames));
    for (int f = 0; f < frames; ++f) {
      const auto start = Clock::now();
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glPushMatrix();
      glTranslatef(-p.x, -p.y, cameraDistance - (p.z + p.cameraLift));
      for (const GameObj* m : g.models) m->draw();
      glPopMatrix();
      glFinish();
      t.add(msSince(start));
    }
    std::printf(" %s %.2f", g.name, t.median());
  }
  std::printf("\n");
  (void)gl;
}

// One line of two figures per draw group and their sums: " name a/b ... | all A/B".
void printGroupPairs(const char* title, const char* number, const double* a, const double* b,
                     const char* after) {
  char format[32];
  std::snprintf(format, sizeof format, " %%s %s/%s", number, number);
  std::printf("  per group, %s:", title);
  double sumA = 0, sumB = 0;
  for (int g = 0; g < kFrameGroups; ++g) {
    std::printf(format, kFrameGroupNames[g], a[g], b[g]);
    sumA += a[g];
    sumB += b[g];
  }
  std::printf(format, "| all", sumA, sumB);
  std::printf("%s\n", after);
}

struct LevelFigures {
  double loadMs = 0;
  double warmAheadMs = 0;
  double fixedMs = 0;  // the frame with every fragment discarded
  double emptyMs = 0;  // a frame with nothing drawn: the clear, the swap and the finish
  double frameMs = 0, frameMax = 0;
  double fillMs = 0, oldFillMs = 0;
  GroupStats groups;
  GroupTimes groupTimes;
  double logicMs = 0, logicP99 = 0;
  double flying = 0;                    // share of the timed frames with the craft in the field
  double allocationsPerFrame = 0;       // with GL: the driver's own included
  double logicAllocationsPerFrame = 0;  // the game's code alone
};

bool runLevel(int level, int width, int height, const Options& o, bool busy, LevelFigures& out) {
  auto gl = std::make_unique<OffscreenGl>(width, height, !o.hidden);
  if (!gl->valid()) {
    std::fprintf(stderr, "world_frame: no GL context: %s\n", gl->error().c_str());
    return false;
  }
  gl->makeCurrent();
  InitRenderState();
  updateProjection(width, height);
  newGameAt(level);
  if (o.oldPath) world.drawOptions = {false, false, false};

  auto start = Clock::now();
  if (o.warmAhead) {
    // What the logo and the title do in their frames, all at once.
    shaderWarmup.restart();
    while (!shaderWarmup.finished()) shaderWarmup.step(kShaderWarmupBudgetMs);
    out.warmAheadMs = msSince(start);
  }
  start = Clock::now();
  world.load(level);
  out.loadMs = msSince(start);
  if (!world.levelLoaded) return false;
  const FillQuad fill(true), oldFill(false);

  TimeFactor = 1.0f;
  gFlight = SurveyFlight{};
  stepFrame(0, busy, false);  // the unseen first frame
  gl->swap();
  // The three kinds of frame take turns in blocks, so that a change in the machine's load
  // reaches all of them alike.
  FrameTimes t, fillTimes, oldFillTimes, fixedTimes, emptyTimes;
  t.reserve(size_t(o.frames));
  fixedTimes.reserve(size_t(o.frames));
  int fixedFrame = o.frames;  // the fixed part's frames go on with the flight
  fillTimes.reserve(size_t(o.frames));
  oldFillTimes.reserve(size_t(o.frames));
  uint64_t allocations = 0;
  int f = 0;
  while (f < o.frames) {
    const int n = std::min(o.block, o.frames - f);
    for (int k = 0; k < n; ++k, ++f) {
      start = Clock::now();
      const uint64_t before = countedAllocations();
      setAllocationCounting(true);
      const bool shown = stepFrame(f, busy);
      setAllocationCounting(false);
      if (world.ships[0].active) out.flying += 1.0 / o.frames;
      allocations += countedAllocations() - before;
      if (shown) gl->swap();
      glFinish();  // a finished picture, as the fill frames
      const double ms = msSince(start);
      t.add(ms);
      out.frameMax = std::max(out.frameMax, ms);
    }
    for (int k = 0; k < n; ++k) {
      start = Clock::now();
      fill.draw();
      gl->swap();
      glFinish();
      fillTimes.add(msSince(start));
    }
    for (int k = 0; k < n; ++k) {
      start = Clock::now();
      oldFill.draw();
      gl->swap();
      glFinish();
      oldFillTimes.add(msSince(start));
    }
    for (int k = 0; k < n; ++k) {
      start = Clock::now();
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      gl->swap();
      glFinish();
      emptyTimes.add(msSince(start));
    }
    // The frame's fixed part: the same frame with no pixel to cover (an empty viewport), so that
    // every fragment is gone and what remains is the game's code, the vertex work, the set-up of
    // each triangle, the state changes and the swap.
    for (int k = 0; k < n; ++k) {
      start = Clock::now();
      glViewport(0, 0, 0, 0);
      const bool shown = stepFrame(fixedFrame++, busy);
      glViewport(0, 0, width, height);
      if (shown) gl->swap();
      glFinish();
      fixedTimes.add(msSince(start));
    }
  }
  out.allocationsPerFrame = double(allocations) / o.frames;
  out.frameMs = t.median();
  out.fillMs = fillTimes.median();
  out.oldFillMs = oldFillTimes.median();
  out.fixedMs = fixedTimes.median();
  out.emptyMs = emptyTimes.median();
  out.groups = measureGroups(width, height, o.frames, 20, busy);
  out.groupTimes = timeGroups(*gl, o.frames + 20, 20, busy);
  if (o.breakdown) printBreakdown(*gl, o.frames);

  // The same frames once more without a context: what remains is the world's own logic.
  gl.reset();
  FrameTimes logic;
  logic.reserve(size_t(o.frames));
  const uint64_t logicAllocationsBefore = countedAllocations();
  for (int k = 0; k < o.frames; ++k) {
    int dx, dy;
    bool fire;
    gFlight.step(world, k, dx, dy, fire);
    if (busy) keepFightBusy(k);
    start = Clock::now();
    setAllocationCounting(true);
    world.frame(dx, dy, fire);
    setAllocationCounting(false);
    logic.add(msSince(start));
  }
  out.logicAllocationsPerFrame = double(countedAllocations() - logicAllocationsBefore) / o.frames;
  out.logicMs = logic.median();
  out.logicP99 = logic.p99();
  world.unload();
  return true;
}

}  // namespace
}  // namespace hxd

int main(int argc, char** argv) {
  using namespace hxd;
  cli::Arguments args(
      argc, argv, "world_frame",
      "usage: world_frame [--game-dir DIR] [--frames N] [--levels A-B] [--sizes WxH,...]"
      " [--breakdown]\n"
      "                   [--block N] [--scenario flight|busy|both] [--old-path] [--hidden]"
      " [--runs N]\n"
      "                   [--no-warm-ahead]\n"
      "World frame rate per level next to the fill limit, logic time, allocations, load time.\n");
  Options o;
  if (!parse(argc, argv, o)) args.reject("unknown option, missing value or malformed number");
  std::error_code ec;
  std::filesystem::current_path(o.gameDir, ec);
  if (ec) {
    std::fprintf(stderr, "world_frame: cannot enter %s\n", o.gameDir.string().c_str());
    return 1;
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf(
      "world_frame: %d frames per level in blocks of %d, %d runs, %s window, "
      "LP_NUM_THREADS=%s%s\n",
      o.frames, o.block, o.runs, o.hidden ? "hidden" : "mapped", threads ? threads : "(unset)",
      o.oldPath ? ", old drawing path" : "");
  std::printf("%-6s %-9s %5s %8s %9s %8s %8s %7s %7s %8s %9s %9s %7s %7s\n", "scene", "size",
              "level", "load ms", "frame ms", "max ms", "fill ms", "ratio", "oldfill", "oldratio",
              "logic ms", "logic p99", "allocs", "game");
  int failures = 0;
  for (auto [w, h] : o.sizes) {
    for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
      for (int scene = 0; scene < 2; ++scene) {
        const bool busy = scene == 1;
        if ((busy && !o.busy) || (!busy && !o.flight)) continue;
        std::vector<LevelFigures> runs;
        for (int r = 0; r < o.runs; ++r) {
          // Run r loads with seed r + 1 (the game seeds from the clock): the runs see three
          // different fights, and the same three every time the bench runs, so that figures
          // before and after a change compare the same frames.
          fixLevelLoadSeed(uint32_t(r + 1));
          LevelFigures one;
          if (runLevel(level, w, h, o, busy, one)) runs.push_back(one);
          unfixLevelLoadSeed();
        }
        if (int(runs.size()) < o.runs) {
          ++failures;
          continue;
        }
        // The run whose ratio is the median of the runs stands for the level.
        std::sort(runs.begin(), runs.end(), [](const LevelFigures& a, const LevelFigures& b) {
          return a.frameMs / a.fillMs < b.frameMs / b.fillMs;
        });
        const LevelFigures& f = runs[runs.size() / 2];
        const double lowRatio = runs.front().frameMs / runs.front().fillMs;
        const double highRatio = runs.back().frameMs / runs.back().fillMs;
        char size[16];
        std::snprintf(size, sizeof size, "%dx%d", w, h);
        std::printf(
            "%-6s %-9s %5d %8.1f %9.2f %8.2f %8.2f %7.2f %7.2f %8.2f %9.4f %9.4f %7.2f %7.2f\n",
            busy ? "busy" : "flight", size, level, f.loadMs, f.frameMs, f.frameMax, f.fillMs,
            f.frameMs / f.fillMs, f.oldFillMs, f.frameMs / f.oldFillMs, f.logicMs, f.logicP99,
            f.allocationsPerFrame, f.logicAllocationsPerFrame);
        std::printf(
            "  runs %zu, ratio %.2f..%.2f, craft in the field %.0f %% of the timed frames, "
            "warm-ahead %.0f ms\n",
            runs.size(), lowRatio, highRatio, 100.0 * f.flying, f.warmAheadMs);
        std::printf(
            "  fixed part %.2f ms = %.2fx the fill-limit frame (goal at 640x480: 0.3x); of it the"
            " clear, swap and finish alone %.2f ms = %.2fx\n",
            f.fixedMs, f.fixedMs / f.fillMs, f.emptyMs, f.emptyMs / f.fillMs);
        printGroupPairs("shader invocations / pixels written per screen pixel", "%.2f",
                        f.groups.invocations, f.groups.written,
                        f.groups.haveInvocations ? "" : " (no pipeline-statistics query)");
        std::printf("  per group, ms with the work finished at each group's start:");
        for (int g = 0; g <= kFrameGroups; ++g)
          std::printf(" %s %.2f", g < kFrameGroups ? kFrameGroupNames[g] : "swap",
                      f.groupTimes.ms[g]);
        std::printf("\n");
        if (f.groups.haveTriangles)
          printGroupPairs("triangles per frame drawn/on screen", "%.0f", f.groups.trianglesDrawn,
                          f.groups.trianglesShown, "");
        std::fflush(stdout);
      }
    }
  }
  std::printf(
      "ratio = median world frame / median fill-limit frame (mipmapped, minified as the ground"
      " is; goals: flight 2.5 at 640x480 and 2.0 at 1024x768, busy 3.5 and 3.0);\n"
      "oldratio = against the older linear, unmipmapped, magnified fill quad\n"
      "max ms = longest timed frame after the first; allocs = operator new calls per frame with GL"
      " (the"
      " driver's included), game = without a GL context\n");
  return failures == 0 ? 0 : 1;
}
