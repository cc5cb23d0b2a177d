// Flying debris: a piece's flight, its end and the smoke it trails.
#include <gtest/gtest.h>

#include "actors/debris_field.h"
#include "effect_gl_fixture.h"

namespace hxd {
namespace {

class DebrisFlight : public test::EffectScene {
 protected:
  // One piece in flight at (768, 768, 50).
  DebrisPiece& launch(float life) {
    debris.burst(768, 768, 50);
    for (int i = 1; i < debris.capacity; ++i) debris.pieces[i].active = false;
    DebrisPiece& p = debris.pieces[0];
    p.life = life;
    p.vx = 2.0f, p.vy = -1.0f, p.vz = 2.0f;
    p.fall = 0.04f;
    return p;
  }
  void runOnce() {
    clear();
    glDisable(GL_LIGHTING);
    debris.run();
  }
};

TEST_F(DebrisFlight, APieceFliesArcsDownAndEndsWithItsLife) {
  DebrisPiece& p = launch(3.0f);
  const float ax = p.angleX, ay = p.angleY, az = p.angleZ;
  runOnce();
  EXPECT_FLOAT_EQ(p.x, 770.0f);
  EXPECT_FLOAT_EQ(p.y, 767.0f);
  EXPECT_FLOAT_EQ(p.z, 52.0f);
  EXPECT_FLOAT_EQ(p.vz, 1.96f);
  EXPECT_FLOAT_EQ(p.angleX, ax + 10);
  EXPECT_FLOAT_EQ(p.angleY, ay + 15);
  EXPECT_FLOAT_EQ(p.angleZ, az + 6);
  EXPECT_FALSE(pictureEmpty());
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "lighting is back on after the debris";
  runOnce();
  runOnce();
  EXPECT_TRUE(p.active);
  runOnce();  // life 0: retired without being drawn
  EXPECT_FALSE(p.active);
  EXPECT_TRUE(pictureEmpty());
}

TEST_F(DebrisFlight, APieceTrailsUpToFivePuffsNewestFirst) {
  DebrisPiece& p = launch(100.0f);
  EXPECT_TRUE(p.puffs[0].active);
  int puffs = 1;
  for (int frame = 1; frame <= 12; ++frame) {
    runOnce();
    int n = 0;
    for (const SmokePuff& s : p.puffs) n += s.active;
    // The smoke timer of 1 runs below 0 on the second frame; a puff comes on the third.
    if (frame % 3 == 0) ++puffs;
    EXPECT_EQ(n, std::min(puffs, 5)) << frame;
  }
  // The newest puff sits within 3 units of where the piece was when it left it.
  EXPECT_NEAR(p.puffs[0].x, p.x - p.vx, 3.0f);
  EXPECT_NEAR(p.puffs[0].y, p.y - p.vy, 3.0f);
  EXPECT_LT(p.puffs[4].x, p.puffs[0].x) << "older puffs lie behind";
}

}  // namespace
}  // namespace hxd
