// Benchmark of the World frame. For each window size and level: the frame rate of the real frame
// during a scripted flight, next to the fill limit measured in the same context (one textured,
// fogged, lit quad covering the screen, then the swap); the world logic per frame with no GL
// context current (every GL call is a no-op then); heap allocations inside frames; load time.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "platform/offscreen_gl.h"
#include "shell/render_state.h"
#include "tools/levelrun/alloc_count.h"
#include "tools/levelrun/frame_stats.h"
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
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--game-dir" && v) {
      o.gameDir = v, ++i;
    } else if (a == "--breakdown") {
      o.breakdown = true;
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

// The flight: a loop over the four diagonals with fire held, so the craft turns, slides along
// walls and shoots.
void steerAt(int frame, int& dx, int& dy) {
  static const int kDirs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  const int* d = kDirs[(frame / 60) % 4];
  dx = d[0];
  dy = d[1];
}

void newGameAt(int level) {
  activeProfile = PlayerProfile{};
  activeProfile.slot = 0;
  activeProfile.currentLevel = activeProfile.lastSavedLevel = level;
  std::snprintf(activeProfile.name, sizeof activeProfile.name, "BENCH");
  resetCarriedValues(activeProfile);
}

// One full-screen quad in the game's projection: textured, fogged and lit, as the fill limit.
double fillLimitMs(OffscreenGl& gl, int frames) {
  std::vector<uint8_t> texels(256 * 256 * 3);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t((i * 37) >> 3);
  const GLuint name = 60000;
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, 3, 256, 256, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_FOG);
  glEnable(GL_LIGHTING);
  FrameTimes t;
  t.reserve(size_t(frames));
  for (int f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, name);
    glColor3ub(255, 255, 255);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0), glVertex3f(-400, -300, -250);
    glTexCoord2f(4, 0), glVertex3f(400, -300, -250);
    glTexCoord2f(4, 4), glVertex3f(400, 300, -250);
    glTexCoord2f(0, 4), glVertex3f(-400, 300, -250);
    glEnd();
    glPopMatrix();
    gl.swap();
    t.add(msSince(start));
  }
  return t.median();
}

// Pixels written per screen pixel during a few more frames of the flight, with an occlusion query
// (samples that passed the depth test, blended ones included). Measured apart from the timed frames
// so that waiting for the query's result does not show in them. 0 when the query is missing.
double drawnPerPixel(int width, int height, int firstFrame, int frames) {
  GLint bits = 0;
  glGetQueryiv(GL_SAMPLES_PASSED, GL_QUERY_COUNTER_BITS, &bits);
  if (glGetError() != GL_NO_ERROR || bits == 0) return 0;
  GLuint query = 0;
  glGenQueries(1, &query);
  double total = 0;
  for (int f = firstFrame; f < firstFrame + frames; ++f) {
    int dx, dy;
    steerAt(f, dx, dy);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    world.frame(dx, dy, true);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint passed = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
    total += passed;
  }
  glDeleteQueries(1, &query);
  return total / frames / (double(width) * height);
}

// Each group of the level's models drawn alone under the camera of the level's start, to show
// where the frame's time goes.
void printBreakdown(OffscreenGl& gl, int frames) {
  struct Group {
    const char* name;
    std::vector<const GameObj*> models;
  };
  // "clear" is the cost every other figure includes: the clear and the finish with nothing drawn.
  Group groups[6] = {{"clear", {}}, {"land", {&world.land}}, {"road", {&world.road}}, {"edge", {&world.edge}},
                     {"lower blocks", {}}, {"upper blocks", {}}};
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

struct LevelFigures {
  double loadMs = 0;
  double frameMs = 0, frameP99 = 0;
  double fillMs = 0;
  double drawnPerPixel = 0;
  double logicMs = 0, logicP99 = 0;
  double allocationsPerFrame = 0;       // with GL: the driver's own included
  double logicAllocationsPerFrame = 0;  // the game's code alone
};

bool runLevel(int level, int width, int height, int frames, bool breakdown, LevelFigures& out) {
  auto gl = std::make_unique<OffscreenGl>(width, height);
  if (!gl->valid()) {
    std::fprintf(stderr, "world_frame: no GL context: %s\n", gl->error().c_str());
    return false;
  }
  gl->makeCurrent();
  InitRenderState();
  updateProjection(width, height);
  newGameAt(level);

  auto start = Clock::now();
  world.load(level);
  out.loadMs = msSince(start);
  if (!world.levelLoaded) return false;

  TimeFactor = 1.0f;
  world.frame(0, 0, false);  // the unseen first frame
  FrameTimes t;
  t.reserve(size_t(frames));
  const uint64_t allocationsBefore = countedAllocations();
  for (int f = 0; f < frames; ++f) {
    int dx, dy;
    steerAt(f, dx, dy);
    start = Clock::now();
    setAllocationCounting(true);
    const bool shown = world.frame(dx, dy, true);
    setAllocationCounting(false);
    if (shown) gl->swap();
    t.add(msSince(start));
  }
  out.allocationsPerFrame = double(countedAllocations() - allocationsBefore) / frames;
  out.frameMs = t.median();
  out.frameP99 = t.p99();
  out.drawnPerPixel = drawnPerPixel(width, height, frames, 60);
  out.fillMs = fillLimitMs(*gl, frames);
  if (breakdown) printBreakdown(*gl, frames);

  // The same flight once more without a context: what remains is the world's own logic.
  gl.reset();
  FrameTimes logic;
  logic.reserve(size_t(frames));
  const uint64_t logicAllocationsBefore = countedAllocations();
  for (int f = 0; f < frames; ++f) {
    int dx, dy;
    steerAt(f, dx, dy);
    start = Clock::now();
    setAllocationCounting(true);
    world.frame(dx, dy, true);
    setAllocationCounting(false);
    logic.add(msSince(start));
  }
  out.logicAllocationsPerFrame = double(countedAllocations() - logicAllocationsBefore) / frames;
  out.logicMs = logic.median();
  out.logicP99 = logic.p99();
  world.unload();
  return true;
}

}  // namespace
}  // namespace hxd

int main(int argc, char** argv) {
  using namespace hxd;
  cli::Arguments args(argc, argv, "world_frame",
                     "usage: world_frame [--game-dir DIR] [--frames N] [--levels A-B] [--sizes WxH,...]"
                     " [--breakdown]\n"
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
  std::printf("world_frame: %d frames per level, LP_NUM_THREADS=%s\n", o.frames,
              threads ? threads : "(unset)");
  std::printf("%-9s %5s %8s %8s %9s %9s %7s %6s %9s %9s %7s %7s\n", "size", "level", "load ms", "fps",
              "frame ms", "fill fps", "ratio", "px/px", "logic ms", "logic p99", "allocs", "game");
  int failures = 0;
  for (auto [w, h] : o.sizes) {
    for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
      LevelFigures f;
      if (!runLevel(level, w, h, o.frames, o.breakdown, f)) {
        ++failures;
        continue;
      }
      char size[16];
      std::snprintf(size, sizeof size, "%dx%d", w, h);
      std::printf("%-9s %5d %8.1f %8.1f %9.2f %9.1f %7.2f %6.2f %9.4f %9.4f %7.2f %7.2f\n", size,
                  level, f.loadMs, 1000.0 / f.frameMs, f.frameMs, 1000.0 / f.fillMs,
                  f.frameMs / f.fillMs, f.drawnPerPixel, f.logicMs, f.logicP99, f.allocationsPerFrame,
                  f.logicAllocationsPerFrame);
      std::fflush(stdout);
    }
  }
  std::printf("ratio = world frame time / fill-limit frame time (goal: at most 2.5)\n"
              "px/px = pixels written per screen pixel in a frame (the fill limit writes 1)\n"
              "allocs = operator new calls per frame with GL (the driver's included), game = without"
              " a GL context\n");
  return failures == 0 ? 0 : 1;
}
