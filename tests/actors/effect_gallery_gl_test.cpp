// A picture of every gameplay effect drawn from the generated game models, for a person to look
// at: flame trails moving and standing, light and heavy smoke, an explosion, a shock wave, a warp
// flash at three ages, sparks, the smart-bomb disc and flying debris.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <filesystem>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/engine_effects.h"
#include "actors/explosion_system.h"
#include "actors/game_values.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "assets/fatal_report.h"
#include "assets/texture_names.h"
#include "common/c_random.h"
#include "common/path_lookup.h"
#include "common/process_values.h"
#include "tests/actors/effect_gl_fixture.h"
#include "tests/support/gl_test_context.h"

namespace hxd {
namespace {

constexpr int kWidth = 640, kHeight = 480;

// Cells of a 4 x 3 grid over a 320 x 240 unit view (one unit, two pixels).
float cellX(int column) { return 40.0f + 80.0f * float(column); }
float cellY(int row) { return 200.0f - 80.0f * float(row); }

class EffectGallery : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path game = HXD_GAME_DIR;
    if (!std::filesystem::exists(resolveGamePath("du2\\exp5.du2", game)))
      GTEST_SKIP() << "no generated game data in " << game;
    HXD_REQUIRE_GL(kWidth, kHeight);
    test::applyGameRenderState();
    setAssetReportHook([](std::string_view, std::string_view text) { ADD_FAILURE() << text; });
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(game);
    test::loadEffectSystems(3);
    loaded_ = true;
    seedRandom(1);
    TimeFactor = 1.0f;
    cameraPitch = cameraYaw = 0;
  }
  void TearDown() override {
    if (loaded_) {
      explosions.unload();
      projectiles.unload();
      effectModels.release();
      engineEffects.unload();
      smartBomb.release();
      debris.release();
      std::filesystem::current_path(previous_);
    }
    setAssetReportHook(nullptr);
  }
  // A trail of samples spaced along -x behind (x, y), the craft heading toward +x.
  static void flameTrail(int craft, float x, float y, bool moving) {
    for (int k = 0; k < EngineEffects::kFlameSamples; ++k) {
      TrailSample& s = engineEffects.flames[craft][k];
      s = TrailSample{};
      s.visible = true;
      s.moved = moving;
      s.x = moving ? x - 7.0f * float(k) : x;
      s.y = y, s.z = 20;
      s.heading = 270;
      s.frame = k % engineEffects.enemyFlame.data.textureCount;
    }
  }
  static void smokeTrail(int craft, float x, float y, bool heavy) {
    for (int k = 0; k < EngineEffects::kSmokeSamples; ++k) {
      TrailSample& s = engineEffects.smoke[craft][k];
      s = TrailSample{};
      s.visible = true;
      s.heavy = heavy;
      s.x = x - 9.0f * float(k), s.y = y + float((k * 7) % 5) - 2.0f, s.z = 20;
      s.scale = heavy ? 1.6f - 0.2f * float(k) : 1.5f - 0.15f * float(k);
      s.frame = k % engineEffects.lightSmoke.data.textureCount;
    }
  }
  std::filesystem::path previous_;
  bool loaded_ = false;
};

TEST_F(EffectGallery, EveryEffectFromTheGameModels) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 320, 0, 240, -2000, 2000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_FOG);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0.16f, 0.22f, 0.3f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3ub(255, 255, 255);

  // Row 0: the player's flame moving and standing, an enemy's moving.
  flameTrail(0, cellX(0) + 20, cellY(0), true);
  flameTrail(1, cellX(1), cellY(0), false);
  flameTrail(2, cellX(2) + 20, cellY(0), true);
  engineEffects.drawFlames();
  // Row 0, last cell: sparks around a hit.
  for (int k = 0; k < 4; ++k)
    startSpark(int(cellX(3)) - 10 + 7 * k, int(cellY(0)) - 6 + 4 * (k % 2), 20);
  for (int k = 0; k < 8; ++k) drawSparks();

  // Row 1: light smoke, heavy smoke, an explosion, a shock wave.
  smokeTrail(0, cellX(0) + 25, cellY(1), false);
  smokeTrail(1, cellX(1) + 25, cellY(1), true);
  engineEffects.drawSmoke();
  explosions.spawnExplosion(cellX(2), cellY(1) - 30, 0, 75);
  for (int k = 0; k < 10; ++k) explosions.updateExplosions();
  startShockWave(int(cellX(3)), int(cellY(1)), 0);
  shockWaves[0].scale = 3.0f;
  drawShockWaves();

  // Row 2: a warp flash at three ages, the smart-bomb disc.
  for (int age = 0; age < 3; ++age) {
    WarpFlash& w = warpFlashes[age];
    startWarpFlash(int(cellX(age)), int(cellY(2)), 0);
    for (int k = 0; k < 6 * age; ++k) effectModels.warpFlash.drawOneShot(w.anim);
  }
  drawWarpFlashes();
  smartBomb.trigger();
  for (int k = 0; k < 10; ++k) smartBomb.run(cellX(3), cellY(2), 0);

  // Debris flung out from between the rows.
  debris.burst(cellX(3) - 40, cellY(1) + 40, 0);
  glDisable(GL_LIGHTING);
  for (int k = 0; k < 12; ++k) debris.run();

  const std::string path = test::savePicture("gameplay_effect_gallery");
  EXPECT_FALSE(path.empty());
  // Every cell shows something over the background.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) {
      int lit = 0;
      for (int dy = -20; dy <= 20; dy += 4)
        for (int dx = -30; dx <= 30; dx += 4) {
          const auto c =
              test::probe(int(cellX(column) + float(dx)) * 2, int(cellY(row) + float(dy)) * 2);
          lit += !test::colourNear(c, {41, 56, 77, -1}, 6);
        }
      EXPECT_GT(lit, 0) << "row " << row << " column " << column;
    }
}

}  // namespace
}  // namespace hxd
