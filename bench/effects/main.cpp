// Benchmark of the gameplay effects at their worst: every pool kept full (20 shots with muzzle
// flashes, 40 sparks, flame and smoke trails of six craft, 20 warp flashes, 20 shock waves, 90
// debris pieces with their smoke, 30 explosions with their rebuilt lists, the smart bomb), drawn
// from the game's models under the game's camera. Prints the frame time next to an empty frame of
// the same size, the effects' logic time with no GL context current, and heap allocations.
#include <GL/gl.h>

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
#include "actors/engine_effects.h"
#include "actors/explosion_system.h"
#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "assets/texture_names.h"
#include "common/c_random.h"
#include "common/command_line.h"
#include "common/process_values.h"
#include "platform/offscreen_gl.h"
#include "shell/render_state.h"
#include "tools/levelrun/alloc_count.h"
#include "tools/levelrun/frame_stats.h"

namespace hxd {
namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

constexpr int kCraft = 6;
constexpr float kCentre = 768.0f;

// Where the k-th of n things stands: a ring of radius r around the centre.
void ringPoint(int k, int n, float r, float& x, float& y) {
  const float a = 6.2831853f * float(k) / float(n);
  x = kCentre + r * std::cos(a);
  y = kCentre + r * std::sin(a);
}

// Starts whatever has ended, so every pool stays full.
void refill(int frame) {
  for (int i = 0; i < ProjectileSystem::kSlots; ++i) {
    if (projectiles.slots[i].active) continue;
    Projectile p;
    ringPoint(i, ProjectileSystem::kSlots, 40, p.x, p.y);
    p.z = 20;
    p.dx = (i % 2) ? 2 : -2;
    p.dirCode = (i % 2) ? 4 : 2;
    p.step = 11;
    p.kind = i % 6;
    p.active = p.fresh = true;
    projectiles.slots[i] = p;
  }
  for (int i = 0; i < kSparkCount; ++i) {
    float x, y;
    ringPoint(i, kSparkCount, 120, x, y);
    startSpark(int(x), int(y), 20);
  }
  for (int i = 0; i < kWarpFlashCount; ++i) {
    float x, y;
    ringPoint(i, kWarpFlashCount, 180, x, y);
    startWarpFlash(int(x), int(y), 20);
  }
  for (int i = 0; i < kShockWaveCount; ++i) {
    float x, y;
    ringPoint(i, kShockWaveCount, 90, x, y);
    startShockWave(int(x), int(y), 20);
  }
  for (int i = 0; i < ExplosionSystem::kSlots; ++i) {
    float x, y;
    ringPoint(i, ExplosionSystem::kSlots, 150, x, y);
    explosions.spawnExplosion(x, y, 20, 75);
  }
  for (int g = 0; g < debris.groups; ++g) {
    float x, y;
    ringPoint(g, debris.groups, 60, x, y);
    debris.burst(x, y, 20);
  }
  if (!smartBomb.active) {
    smartBomb.count = 99;
    smartBomb.trigger();
  }
  // Six craft circling, the last three badly damaged.
  for (int i = 0; i < kCraft; ++i) {
    float x, y;
    ringPoint(frame + 40 * i, 240, 100, x, y);
    engineEffects.flameSample(i, true, x, y, 20, float((frame * 3 + 60 * i) % 360));
    engineEffects.smokeSample(i, true, i < 3 ? 60 : 90, x, y, 20);
  }
}

// The effects as the frame runs them, in its order; with `groupMs`, each group's time to a
// finished picture is added to it.
constexpr int kGroups = 8;
const char* const kGroupNames[kGroups] = {"shots", "sparks", "trails", "warps",
                                          "bomb",  "waves",  "debris", "explosions"};
void effectsFrame(int frame, double* groupMs = nullptr) {
  refill(frame);
  int g = 0;
  auto start = Clock::now();
  auto mark = [&] {
    if (!groupMs) return;
    glFinish();
    groupMs[g++] += msSince(start);
    start = Clock::now();
  };
  projectiles.updateProjectiles();
  mark();
  drawSparks();
  mark();
  engineEffects.drawFlames();
  engineEffects.drawSmoke();
  mark();
  drawWarpFlashes();
  mark();
  smartBomb.run(kCentre, kCentre, 20);
  mark();
  drawShockWaves();
  mark();
  debris.run();
  mark();
  explosions.updateExplosions();
  mark();
}

// The game's camera at its default distance over the centre, with the state the frame sets for
// the effects.
void cameraOn() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  glTranslatef(-kCentre, -kCentre, -300.0f - 35.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
}

void cameraOff() {
  glEnable(GL_FOG);
  glEnable(GL_DEPTH_TEST);
  glPopMatrix();
}

struct Figures {
  double emptyMs = 0, effectsMs = 0, effectsP99 = 0;
  double logicMs = 0, logicP99 = 0;
  double allocationsPerFrame = 0, logicAllocationsPerFrame = 0;
  double groupMs[kGroups] = {};  // mean per frame, each group finished on its own
};

bool run(int width, int height, int frames, std::vector<uint8_t>& land, Figures& out) {
  auto gl = std::make_unique<OffscreenGl>(width, height);
  if (!gl->valid()) {
    std::fprintf(stderr, "effects: no GL context: %s\n", gl->error().c_str());
    return false;
  }
  gl->makeCurrent();
  InitRenderState();
  updateProjection(width, height);
  heightMap = land.data();
  TimeFactor = 1.0f;
  seedRandom(1);

  TextureNameCounter = 0;
  clearEffectTables();
  effectModels.loadSpark("du2\\sparks2.du2", 21);
  engineEffects.load(kCraft);
  effectModels.loadWarpFlash("du2\\tport2.du2", 82);
  effectModels.loadShockWave("du2\\swave.du2", 83);
  explosions.load();
  projectiles.load();
  smartBomb.load(99);
  debris.load(6, 15);

  FrameTimes empty, full;
  empty.reserve(size_t(frames));
  full.reserve(size_t(frames));
  for (int f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    cameraOn();
    cameraOff();
    gl->swap();
    empty.add(msSince(start));
  }
  for (int f = 0; f < 100; ++f) {  // fill the pools before measuring
    cameraOn();
    effectsFrame(f);
    cameraOff();
  }
  const uint64_t allocationsBefore = countedAllocations();
  for (int f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    cameraOn();
    setAllocationCounting(true);
    effectsFrame(100 + f);
    setAllocationCounting(false);
    cameraOff();
    gl->swap();
    full.add(msSince(start));
  }
  out.allocationsPerFrame = double(countedAllocations() - allocationsBefore) / frames;
  for (int f = 0; f < frames; ++f) {
    cameraOn();
    effectsFrame(100 + frames + f, out.groupMs);
    cameraOff();
    gl->swap();
  }
  for (double& ms : out.groupMs) ms /= frames;
  out.emptyMs = empty.median();
  out.effectsMs = full.median();
  out.effectsP99 = full.p99();

  // The same frames with no context current: the effects' own logic.
  gl.reset();
  FrameTimes logic;
  logic.reserve(size_t(frames));
  const uint64_t logicBefore = countedAllocations();
  for (int f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    setAllocationCounting(true);
    effectsFrame(100 + frames + f);
    setAllocationCounting(false);
    logic.add(msSince(start));
  }
  out.logicAllocationsPerFrame = double(countedAllocations() - logicBefore) / frames;
  out.logicMs = logic.median();
  out.logicP99 = logic.p99();

  explosions.unload();
  projectiles.unload();
  effectModels.release();
  engineEffects.unload();
  smartBomb.release();
  debris.release();
  heightMap = nullptr;
  return true;
}

}  // namespace
}  // namespace hxd

int main(int argc, char** argv) {
  using namespace hxd;
  std::filesystem::path gameDir = HXD_GAME_DIR;
  int frames = 300;
  cli::Arguments args(
      argc, argv, "effects",
      "usage: effects [--game-dir DIR] [--frames N]\n"
      "Gameplay effects with every pool full: frame and logic time, allocations.\n");
  while (args.next()) {
    if (args.current() == "--game-dir") gameDir = args.value();
    else if (args.current() == "--frames") frames = int(args.intValue(1, 1000000));
    else args.rejectCurrent();
  }
  std::error_code ec;
  std::filesystem::current_path(gameDir, ec);
  if (ec) {
    std::fprintf(stderr, "effects: cannot enter %s\n", gameDir.string().c_str());
    return 1;
  }
  // Open, flat ground everywhere: shots fly until they leave the field.
  std::vector<uint8_t> land(size_t(kMapBytes), 10);
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("effects: every pool full, %d frames, LP_NUM_THREADS=%s\n", frames,
              threads ? threads : "(unset)");
  std::printf("%-9s %9s %10s %9s %9s %10s %7s %7s\n", "size", "empty ms", "effects ms", "p99 ms",
              "added ms", "logic ms", "allocs", "game");
  for (auto [w, h] : {std::pair{640, 480}, std::pair{1024, 768}}) {
    Figures f;
    if (!run(w, h, frames, land, f)) return 1;
    char size[16];
    std::snprintf(size, sizeof size, "%dx%d", w, h);
    std::printf("%-9s %9.2f %10.2f %9.2f %9.2f %10.4f %7.2f %7.2f\n", size, f.emptyMs, f.effectsMs,
                f.effectsP99, f.effectsMs - f.emptyMs, f.logicMs, f.allocationsPerFrame,
                f.logicAllocationsPerFrame);
    std::printf("  each group finished alone (ms):");
    for (int g = 0; g < kGroups; ++g) std::printf(" %s %.2f", kGroupNames[g], f.groupMs[g]);
    std::printf("\n");
  }
  std::printf("added = effects frame - empty frame; logic = the same frames with no GL context\n");
  std::printf(
      "allocs = operator new calls per frame with GL (the driver's included), game = without\n");
  return 0;
}
