// Explosions and debris smoke drawn as one batch from their model's pictures on one texture look
// as they do drawn a sprite at a time with a bind and a list call each, and move the game on
// alike: the game's own models under the game's camera, the same frames drawn both ways from the
// same state and compared pixel for pixel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/debris_field.h"
#include "actors/explosion_system.h"
#include "actors/game_values.h"
#include "assets/fatal_report.h"
#include "assets/texture_names.h"
#include "common/c_random.h"
#include "common/path_lookup.h"
#include "common/process_values.h"
#include "tests/support/gl_test_context.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640, kHeight = 480;
constexpr float kCentreX = 768, kCentreY = 768, kGround = 40;
// Positions moved and scaled on the CPU round otherwise than through the matrix: a pixel whose
// centre lies on a sprite's very edge may fall on the other side, and a texel weight may round
// one level apart. A sprite missing, out of place, in the wrong picture or size, or drawn in
// another order changes far more pixels than these.
constexpr int kRoundingPixels = 24;

struct EffectState {
  Explosion slots[ExplosionSystem::kSlots];
  std::vector<DebrisPiece> pieces;
  uint32_t seed = 0;
};

EffectState snapshot() {
  EffectState s;
  std::copy(std::begin(explosions.slots), std::end(explosions.slots), s.slots);
  s.pieces.assign(debris.pieces.get(), debris.pieces.get() + debris.capacity);
  s.seed = randomSeed();
  return s;
}

void restore(const EffectState& s) {
  std::copy(std::begin(s.slots), std::end(s.slots), explosions.slots);
  std::copy(s.pieces.begin(), s.pieces.end(), debris.pieces.get());
  seedRandom(s.seed);
}

bool sameState(const EffectState& a, const EffectState& b) {
  return std::memcmp(a.slots, b.slots, sizeof a.slots) == 0 && a.pieces.size() == b.pieces.size() &&
         std::memcmp(a.pieces.data(), b.pieces.data(), a.pieces.size() * sizeof(DebrisPiece)) ==
             0 &&
         a.seed == b.seed;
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
    explosions.load();
    debris.load(6, 15);
    TimeFactor = 1.0f;
  }
  void TearDown() override {
    explosions.batchSprites = true;
    debris.batched = true;
    explosions.unload();
    debris.release();
    cameraYaw = cameraPitch = 0;
    setAssetReportHook(nullptr);
    if (!previous_.empty()) fs::current_path(previous_);
  }

  // The blasts' step of the frame under a camera 300 units off and tilted as play tilts it.
  static std::vector<uint8_t> draw(bool batched) {
    explosions.batchSprites = batched;
    debris.batched = batched;
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glRotatef(cameraYaw, 0, 1, 0);
    glRotatef(cameraPitch, 1, 0, 0);
    glTranslatef(-kCentreX, -kCentreY, -300 - kGround);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    debris.run();
    explosions.updateExplosions();
    glEnable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glFinish();
    return test::readPicture();
  }

  fs::path previous_;
};

TEST_F(EffectBatches, BatchedBlastsLookAndMoveAsSpriteBySpriteOnes) {
  ASSERT_TRUE(explosions.sheet.usable());
  ASSERT_TRUE(debris.sheet.usable());
  struct Tilt {
    float yaw, pitch;
  };
  // Level, tilted sideways and forward, as the camera follows the craft.
  for (const Tilt tilt : {Tilt{0, 0}, Tilt{9, -14}, Tilt{-12, 6}}) {
    cameraYaw = tilt.yaw, cameraPitch = tilt.pitch;
    seedRandom(31);
    for (auto& e : explosions.slots) e = Explosion{};
    for (int32_t i = 0; i < debris.capacity; ++i) debris.pieces[i] = DebrisPiece{};
    for (int frame = 0; frame < 60; ++frame) {
      // A new blast every few frames, some of them on top of each other.
      if (frame % 6 == 0) {
        const float x = kCentreX + float(frame % 5) * 20 - 40, y = kCentreY + float(frame % 3) * 25;
        explosions.spawnExplosion(x, y, kGround, 75);
        debris.burst(x, y, kGround);
      }
      const EffectState before = snapshot();
      const std::vector<uint8_t> single = draw(false);
      const EffectState afterSingle = snapshot();
      restore(before);
      const std::vector<uint8_t> batched = draw(true);
      ASSERT_TRUE(sameState(afterSingle, snapshot()))
          << "the batched draw moved the blasts otherwise, frame " << frame;
      const Difference d = compare(single, batched);
      EXPECT_LE(d.pixels, kRoundingPixels)
          << "frame " << frame << " yaw " << tilt.yaw << ": largest difference " << d.largest;
    }
  }
}

}  // namespace
}  // namespace hxd
