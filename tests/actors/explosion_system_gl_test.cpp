// Explosions: how long one lasts, how its sprites flicker and scatter, and how it faces the
// viewer.
#include <gtest/gtest.h>

#include "actors/explosion_system.h"
#include "actors/game_values.h"
#include "effect_gl_fixture.h"

namespace hxd {
namespace {

class ExplosionTest : public test::EffectScene {
 protected:
  static int activeSlots() {
    int n = 0;
    for (const Explosion& e : explosions.slots) n += e.active;
    return n;
  }
  void update() {
    clear();
    explosions.updateExplosions();
  }
};

TEST_F(ExplosionTest, AnExplosionLastsItsLifeAndShowsOneLastTime) {
  explosions.spawnExplosion(768, 768, 0, 75);
  int shown = 0;
  for (int frame = 0; frame < 100; ++frame) {
    update();
    shown += !pictureEmpty();
  }
  EXPECT_EQ(shown, 76);  // 75 time units, then the frame that ends it
  EXPECT_EQ(activeSlots(), 0);
}

TEST_F(ExplosionTest, ItsSpritesAreScatteredAroundTheCentreInTheModelsPictures) {
  explosions.spawnExplosion(768, 768, 0, 75);
  const int base = explosions.model.textureBase;
  for (int frame = 0; frame < 40; ++frame) {
    update();
    // Every lit pixel lies within 18 units plus a sprite (3 units at scale up to 4) of the centre,
    // in one of the model's pictures.
    const std::vector<uint8_t> px = test::readPicture();
    for (int y = 0; y < kHeight; y += 2)
      for (int x = 0; x < kWidth; x += 2) {
        const uint8_t* p = &px[size_t(y * kWidth + x) * 4];
        if (p[0] < 3 && p[1] < 3 && p[2] < 3) continue;
        const float wx = viewX - kWidth / 2.0f + float(x), wy = viewY - kHeight / 2.0f + float(y);
        ASSERT_LE(std::abs(wx - 768), 18 + 12) << frame;
        ASSERT_LE(std::abs(wy - 768), 18 + 12) << frame;
      }
    for (int j = 0; j < Explosion::kParticles; ++j) {
      ASSERT_GE(explosions.slots[0].frameName[j], base + 1);
      ASSERT_LE(explosions.slots[0].frameName[j], base + 5);
    }
  }
  EXPECT_TRUE(glIsList(ExplosionSystem::kFirstList));
}

TEST_F(ExplosionTest, ParticlesAreScatteredAfreshWhenOneRunsOut) {
  explosions.spawnExplosion(768, 768, 0, 200);
  Explosion& e = explosions.slots[0];
  for (int j = 0; j < Explosion::kParticles; ++j) e.lifeLeft[j] = 50;
  e.lifeLeft[4] = 2;
  const float span0 = e.lifeSpan[0], span5 = e.lifeSpan[5];
  update();
  update();
  EXPECT_FLOAT_EQ(e.lifeLeft[0], 48.0f);
  update();  // particle 4 has run out: every particle of the slot starts afresh
  EXPECT_FLOAT_EQ(e.lifeSpan[0], span0 + 3.0f);
  EXPECT_FLOAT_EQ(e.lifeLeft[0], span0 + 3.0f);
  EXPECT_FLOAT_EQ(e.lifeLeft[5], span5 + 3.0f - 1.0f);  // aged after the relaunch
  EXPECT_FLOAT_EQ(e.frameTimer[7], e.frameDuration[7] - 1.0f);
}

TEST_F(ExplosionTest, AnExplosionTurnsBackAgainstTheCameraTiltToFaceTheViewer) {
  struct Case {
    float pitch, yaw;
  };
  // One axis at a time: with both, the turn back undoes them in the same order the camera
  // applied them, which is near enough for the small tilts of play.
  const Case cases[] = {{0, 0}, {60, 0}, {-25, 0}, {0, 60}, {0, -25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " yaw " << c.yaw);
    SetUp();
    explosions.particleCount = 1;
    explosions.spawnExplosion(768, 768, -30, 75);  // its sprites at height 0 (slot 0)
    Explosion& e = explosions.slots[0];
    e.offsetX[0] = e.offsetY[0] = 0;
    e.scale[0] = 4;  // 24 x 24 units
    cameraPitch = c.pitch;
    cameraYaw = c.yaw;
    // The frame's camera: turned about the view's centre.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(768, 768, 0);
    glRotatef(cameraYaw, 0, 1, 0);
    glRotatef(cameraPitch, 1, 0, 0);
    glTranslatef(-768, -768, 0);
    update();
    EXPECT_NEAR(litRun(768, 768, true), 24, 1);
    EXPECT_NEAR(litRun(768, 768, false), 24, 1);
    glLoadIdentity();
    cameraPitch = cameraYaw = 0;
    explosions.particleCount = 10;
  }
}

}  // namespace
}  // namespace hxd
