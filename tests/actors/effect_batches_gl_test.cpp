// Effects drawn in batches from their models' pictures on one texture (shots and muzzle flashes,
// sparks, engine flames and smoke, shock waves, the debris field, explosions) look as they do drawn
// a model at a time with a bind and a list call each, and move the game on alike: the game's own
// models under the game's camera, the same frames drawn both ways from the same state and compared
// pixel for pixel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/engine_effects.h"
#include "actors/explosion_system.h"
#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "actors/projectile_system.h"
#include "assets/fatal_report.h"
#include "assets/texture_names.h"
#include "common/c_random.h"
#include "common/path_lookup.h"
#include "common/png_write.h"
#include "common/process_values.h"
#include "tests/support/gl_test_context.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 480;
constexpr float kCentreX = 768, kCentreY = 768, kGround = 40;
// Corners placed on the CPU round otherwise than through the matrix: a pixel whose centre lies on
// a sprite's very edge may fall on the other side, a texel chosen at a texel's very edge may be
// its neighbour, a weight may round one level apart. A sprite missing, out of place, in the
// wrong picture or size, or drawn in another order changes far more pixels than these; the
// shock rings, many times larger, cross more texel edges.
constexpr int kRoundingPixels = 24;
constexpr int kRingRoundingPixels = 120;

constexpr int kCraft = 5;

struct EffectState {
  Explosion slots[ExplosionSystem::kSlots];
  std::vector<DebrisPiece> pieces;
  ShockWave waves[kShockWaveCount];
  TrailSample flames[kCraft][EngineEffects::kFlameSamples];
  TrailSample smoke[kCraft][EngineEffects::kSmokeSamples];
  float flameTimer[kCraft], smokeTimer[kCraft];
  Projectile shots[ProjectileSystem::kSlots];
  MuzzleFlash flashes[ProjectileSystem::kSlots];
  int32_t impactFrame = 0;
  float impactTimer = 0;
  Spark sparks[kSparkCount];
  uint32_t seed = 0;
};

EffectState snapshot() {
  EffectState s;
  std::copy(std::begin(explosions.slots), std::end(explosions.slots), s.slots);
  s.pieces.assign(debris.pieces.get(), debris.pieces.get() + debris.capacity);
  std::copy(std::begin(shockWaves), std::end(shockWaves), s.waves);
  for (int i = 0; i < kCraft; ++i) {
    std::copy(std::begin(engineEffects.flames[i]), std::end(engineEffects.flames[i]), s.flames[i]);
    std::copy(std::begin(engineEffects.smoke[i]), std::end(engineEffects.smoke[i]), s.smoke[i]);
    s.flameTimer[i] = engineEffects.flameTimer[i];
    s.smokeTimer[i] = engineEffects.smokeTimer[i];
  }
  std::copy(std::begin(projectiles.slots), std::end(projectiles.slots), s.shots);
  std::copy(std::begin(projectiles.muzzleFlashes), std::end(projectiles.muzzleFlashes), s.flashes);
  s.impactFrame = projectiles.shotModels.sharedFrame;
  s.impactTimer = projectiles.shotModels.sharedTimer;
  std::copy(std::begin(sparks), std::end(sparks), s.sparks);
  s.seed = randomSeed();
  return s;
}

void restore(const EffectState& s) {
  std::copy(std::begin(s.slots), std::end(s.slots), explosions.slots);
  std::copy(s.pieces.begin(), s.pieces.end(), debris.pieces.get());
  std::copy(std::begin(s.waves), std::end(s.waves), shockWaves);
  for (int i = 0; i < kCraft; ++i) {
    std::copy(std::begin(s.flames[i]), std::end(s.flames[i]), engineEffects.flames[i]);
    std::copy(std::begin(s.smoke[i]), std::end(s.smoke[i]), engineEffects.smoke[i]);
    engineEffects.flameTimer[i] = s.flameTimer[i];
    engineEffects.smokeTimer[i] = s.smokeTimer[i];
  }
  std::copy(std::begin(s.shots), std::end(s.shots), projectiles.slots);
  std::copy(std::begin(s.flashes), std::end(s.flashes), projectiles.muzzleFlashes);
  projectiles.shotModels.sharedFrame = s.impactFrame;
  projectiles.shotModels.sharedTimer = s.impactTimer;
  std::copy(std::begin(s.sparks), std::end(s.sparks), sparks);
  seedRandom(s.seed);
}

// Byte for byte: every record is plain data, padding included as copied.
template <typename T>
bool sameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameState(const EffectState& a, const EffectState& b) {
  return sameBytes(a.slots, b.slots) && a.pieces.size() == b.pieces.size() &&
         std::memcmp(a.pieces.data(), b.pieces.data(), a.pieces.size() * sizeof(DebrisPiece)) ==
             0 &&
         sameBytes(a.waves, b.waves) && sameBytes(a.flames, b.flames) &&
         sameBytes(a.smoke, b.smoke) && sameBytes(a.flameTimer, b.flameTimer) &&
         sameBytes(a.smokeTimer, b.smokeTimer) && sameBytes(a.shots, b.shots) &&
         sameBytes(a.flashes, b.flashes) && a.impactFrame == b.impactFrame &&
         a.impactTimer == b.impactTimer && sameBytes(a.sparks, b.sparks) && a.seed == b.seed;
}

struct Difference {
  int pixels = 0;   // pixels with any channel different
  int largest = 0;  // the largest difference of one channel
};

Difference compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  Difference d;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    int m = 0;
    for (size_t c = 0; c < 3; ++c) m = std::max(m, std::abs(int(a[i + c]) - int(b[i + c])));
    d.pixels += m > 0;
    d.largest = std::max(d.largest, m);
  }
  return d;
}

// A person's look at one busy frame both ways: the two pictures, and where they differ (white,
// on the model-by-model picture darkened).
void saveComparison(const std::vector<uint8_t>& single, const std::vector<uint8_t>& batched) {
  const char* dir = std::getenv("HXD_ARTIFACT_DIR");
#ifdef HXD_ARTIFACT_DIR
  if (!dir) dir = HXD_ARTIFACT_DIR;
#endif
  const fs::path out = dir ? dir : ".";
  std::vector<uint8_t> marked(single.size());
  for (size_t i = 0; i + 3 < single.size() && i + 3 < batched.size(); i += 4) {
    const bool differs = single[i] != batched[i] || single[i + 1] != batched[i + 1] ||
                         single[i + 2] != batched[i + 2];
    for (size_t c = 0; c < 3; ++c) marked[i + c] = differs ? 255 : uint8_t(single[i + c] / 3);
    marked[i + 3] = 255;
  }
  writePng(out / "effects_model_by_model.png", kWidth, kHeight, single.data(), true);
  writePng(out / "effects_batched.png", kWidth, kHeight, batched.data(), true);
  writePng(out / "effects_difference.png", kWidth, kHeight, marked.data(), true);
}

class EffectBatches : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path game = HXD_GAME_DIR;
    if (!fs::exists(resolveGamePath("du2\\exp5.du2", game)))
      GTEST_SKIP() << "no generated game data in " << game;
    HXD_REQUIRE_GL(kWidth, kHeight);
    setAssetReportHook([](std::string_view, std::string_view text) { ADD_FAILURE() << text; });
    previous_ = fs::current_path();
    fs::current_path(game);
    test::applyGameRenderState();
    TextureNameCounter = 0;
    // Open, flat land: shots fly until they reach the field's edge.
    land_.assign(kMapBytes, 0);
    heightMap = land_.data();
    clearEffectTables();
    effectModels.loadSpark("du2\\sparks2.du2", 21);
    engineEffects.load(kCraft);
    effectModels.loadShockWave("du2\\swave.du2", 83);
    explosions.load();
    projectiles.load();
    debris.load(6, 15);
    TimeFactor = 1.0f;
  }
  void TearDown() override {
    setBatched(kAll);
    explosions.unload();
    projectiles.unload();
    debris.release();
    effectModels.release();
    heightMap = nullptr;
    engineEffects.unload();
    clearEffectTables();
    cameraYaw = cameraPitch = 0;
    setAssetReportHook(nullptr);
    if (!previous_.empty()) fs::current_path(previous_);
  }

  enum Batches { kNone = 0, kSprites = 1, kRings = 2, kAll = 3 };
  static void setBatched(int batches) {
    explosions.batchSprites = batches & kSprites;
    debris.batched = batches & kSprites;
    engineEffects.batched = batches & kSprites;
    projectiles.batched = batches & kSprites;
    effectModels.batchSparks = batches & kSprites;
    effectModels.batchRings = batches & kRings;
  }

  // One frame's effects under a camera 300 units off and tilted as play tilts it, in the frame's
  // order and render state: the trails, then the blasts.
  static std::vector<uint8_t> draw(int batches) {
    setBatched(batches);
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glRotatef(cameraYaw, 0, 1, 0);
    glRotatef(cameraPitch, 1, 0, 0);
    glTranslatef(-kCentreX, -kCentreY, -300 - kGround);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    projectiles.updateProjectiles();
    drawSparks();
    engineEffects.drawFlames();
    engineEffects.drawSmoke();
    drawShockWaves();
    debris.run();
    explosions.updateExplosions();
    glEnable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glFinish();
    return test::readPicture();
  }

  // Shots of every kind leaving the centre along the four axes, as fire() fills them, and sparks
  // where they would strike.
  static void fire(int frame) {
    for (int i = 0; i < ProjectileSystem::kSlots; ++i) {
      if (projectiles.slots[i].active || (i + frame) % 3 != 0) continue;
      Projectile s;
      const int dir = i % 4;
      s.dx = dir == 1 ? -2 : dir == 3 ? 2 : 0;
      s.dy = dir == 0 ? 2 : dir == 2 ? -2 : 0;
      s.dirCode = dir + 1;
      s.x = kCentreX + float(s.dx) * 5 + float(i % 5 - 2) * 6;
      s.y = kCentreY + float(s.dy) * 5 + float(i % 7 - 3) * 6;
      s.z = kGround;
      s.step = 11;
      s.kind = i % 6;
      s.active = s.fresh = true;
      projectiles.slots[i] = s;
      startSpark(int32_t(s.x) + 40 * s.dx, int32_t(s.y) + 40 * s.dy, int32_t(kGround));
    }
  }

  // Craft flying in circles of their own, one of them standing still (its flame narrower), two
  // damaged enough for light smoke and two for heavy.
  static void sampleTrails(int frame) {
    for (int i = 0; i < kCraft; ++i) {
      const float a = 0.05f * float(frame) * float(i + 1) + float(i);
      const float r = i == 2 ? 0.0f : 30.0f + 12.0f * float(i);
      const float x = kCentreX - 60 + 30 * float(i) + r * std::cos(a);
      const float y = kCentreY + r * std::sin(a);
      const float heading = std::fmod(57.2958f * a + 90.0f, 360.0f);
      engineEffects.flameSample(i, true, x, y, kGround, heading);
      engineEffects.smokeSample(i, true, i == 0 ? 0 : (i % 2 ? 60 : 80), x, y, kGround);
    }
  }

  fs::path previous_;
  std::vector<uint8_t> land_;
};

TEST_F(EffectBatches, BatchedEffectsLookAndMoveAsModelByModelOnes) {
  ASSERT_TRUE(explosions.sheet.usable());
  ASSERT_TRUE(debris.sheet.usable());
  ASSERT_TRUE(effectModels.shockWaveSheet.usable());
  ASSERT_TRUE(engineEffects.flameSheet.usable());
  ASSERT_TRUE(engineEffects.smokeSheet.usable());
  ASSERT_TRUE(projectiles.sheet.usable());
  ASSERT_TRUE(effectModels.sparkSheet.usable());
  struct Tilt {
    float yaw, pitch;
  };
  // Level, tilted sideways and forward, as the camera follows the craft.
  for (const Tilt tilt : {Tilt{0, 0}, Tilt{9, -14}, Tilt{-12, 6}}) {
    cameraYaw = tilt.yaw, cameraPitch = tilt.pitch;
    seedRandom(31);
    for (auto& e : explosions.slots) e = Explosion{};
    for (int32_t i = 0; i < debris.capacity; ++i) debris.pieces[i] = DebrisPiece{};
    clearEffectTables();
    for (auto& p : projectiles.slots) p = Projectile{};
    for (int i = 0; i < kCraft; ++i) {
      engineEffects.flameSample(i, false, 0, 0, 0, 0);
      engineEffects.smokeSample(i, false, 0, 0, 0, 0);
    }
    for (int frame = 0; frame < 60; ++frame) {
      // A new blast every few frames, some of them on top of each other.
      if (frame % 6 == 0) {
        const float x = kCentreX + float(frame % 5) * 20 - 40, y = kCentreY + float(frame % 3) * 25;
        explosions.spawnExplosion(x, y, kGround, 75);
        startShockWave(int32_t(x), int32_t(y), int32_t(kGround));
        debris.burst(x, y, kGround);
      }
      fire(frame);
      sampleTrails(frame);
      // Drawn three times from the same state: model by model, the sprites batched, the rings
      // batched; the game goes on from the last.
      const EffectState before = snapshot();
      const std::vector<uint8_t> single = draw(kNone);
      const EffectState afterSingle = snapshot();
      struct Way {
        int batches;
        int roundingPixels;
        const char* name;
      };
      for (const Way way :
           {Way{kSprites, kRoundingPixels, "sprites"}, Way{kRings, kRingRoundingPixels, "rings"}}) {
        restore(before);
        const std::vector<uint8_t> batched = draw(way.batches);
        ASSERT_TRUE(sameState(afterSingle, snapshot()))
            << "batched " << way.name << " moved the effects otherwise, frame " << frame;
        const Difference d = compare(single, batched);
        EXPECT_LE(d.pixels, way.roundingPixels) << way.name << ", frame " << frame << " yaw "
                                                << tilt.yaw << ": largest difference " << d.largest;
      }
      if (frame == 40 && tilt.yaw > 0) {
        restore(before);
        saveComparison(single, draw(kAll));
      }
    }
  }
}

}  // namespace
}  // namespace hxd
