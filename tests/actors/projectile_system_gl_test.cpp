// Shots in flight: their path over the land, where they end, and what is drawn of them.
#include <gtest/gtest.h>

#include "actors/game_values.h"
#include "actors/projectile_system.h"
#include "effect_gl_fixture.h"

namespace hxd {
namespace {

class ProjectileTest : public test::EffectScene {
 protected:
  // A shot as fire() leaves it, from (x, y) along (dx, dy).
  static Projectile shot(float x, float y, int32_t dx, int32_t dy, int32_t kind = 1) {
    Projectile p;
    p.x = x, p.y = y, p.z = 15;
    p.dx = dx, p.dy = dy;
    p.dirCode = dy > 0 ? 1 : dx < 0 ? 2 : dy < 0 ? 3 : 4;
    p.step = 11.0f;
    p.kind = kind;
    p.damage = 20;
    p.active = true;
    p.fresh = true;
    return p;
  }
  void wallRow(int row, uint8_t value) {
    for (int column = 0; column < kMapColumns; ++column) setHeight(column, row, value);
  }
  // One frame of the shots, drawn on a clear picture.
  void update() {
    clear();
    projectiles.updateProjectiles();
  }
  // Whether colour c is one of frames first..last of the model of `hue`.
  static bool ofModel(const std::array<int, 4>& c, int hue, int first, int last) {
    for (int f = first; f <= last; ++f)
      if (test::colourNear(c, test::frameRgba(hue, f))) return true;
    return false;
  }
  test::SoundLog sounds;
};

TEST_F(ProjectileTest, AShotJumpsAheadThenFollowsTheGroundAtSixUnitsPerTimeUnit) {
  for (int row = 150; row < 250; ++row)
    for (int column = 170; column < 180; ++column) setHeight(column, row, 20);
  ASSERT_TRUE(projectiles.addProjectile(shot(700, 705, 0, 2)));
  const Projectile& p = projectiles.slots[0];

  update();
  EXPECT_FLOAT_EQ(p.y, 727.0f);  // the first update jumps 22 units
  EXPECT_FLOAT_EQ(p.z, 30.0f);   // ground + 10
  EXPECT_FLOAT_EQ(p.prevZ, 15.0f);
  EXPECT_FALSE(p.fresh);
  EXPECT_TRUE(pictureEmpty()) << "a shot is not drawn on its first update";

  for (int k = 1; k <= 3; ++k) {
    update();
    EXPECT_FLOAT_EQ(p.y, 727.0f + 6.0f * float(k));
    EXPECT_FLOAT_EQ(p.x, 700.0f);
    EXPECT_FLOAT_EQ(p.prevZ, 30.0f);
  }
  EXPECT_TRUE(p.active);
}

TEST_F(ProjectileTest, AShotEndsOnTheFirstCellAboveTwoFiftyAndLeavesItsImpact) {
  struct Case {
    uint8_t value;
    bool ends;
  };
  const Case cases[] = {{251, true}, {255, true}, {250, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.value));
    SetUp();
    wallRow(190, c.value);  // y 760..763: reached by the seventh update, at 763
    ASSERT_TRUE(projectiles.addProjectile(shot(700, 705, 0, 2)));
    const Projectile& p = projectiles.slots[0];
    for (int k = 0; k < 6; ++k) update();
    ASSERT_TRUE(p.active);
    update();
    EXPECT_FLOAT_EQ(p.y, 763.0f);
    EXPECT_EQ(p.active, !c.ends);
    if (c.ends) {
      EXPECT_TRUE(ofModel(at(700, 763), test::kHueImpact, 0, 3)) << "impact drawn where it ended";
      update();
      EXPECT_TRUE(pictureEmpty()) << "the impact shows once";
    } else {
      EXPECT_TRUE(ofModel(at(700, 763), test::kHueShots, 4, 7));
    }
    TearDown();
  }
}

TEST_F(ProjectileTest, AShotWhoseFirstJumpEndsInAWallVanishesUndrawn) {
  wallRow(181, 255);  // y 724..727
  projectiles.slots[4] = shot(700, 705, 0, 2);
  update();
  EXPECT_FALSE(projectiles.slots[4].active);
  EXPECT_TRUE(pictureEmpty()) << "neither the shot nor an impact";
  update();
  EXPECT_TRUE(pictureEmpty());
}

TEST_F(ProjectileTest, AShotLeavingTheFieldEndsAsAtAWall) {
  // The fixture's land is open ground up to its very edge.
  struct Case {
    float x, y;
    int32_t dx, dy;
    int updates;  // the update that takes it out of the field
  };
  const Case cases[] = {
      {700, 1500, 0, 2, 4},  // 1522, 1528, 1534, 1540
      {30, 700, -2, 0, 3},   // 8, 2, -4
      {1510, 700, 2, 0, 2},  // 1532, 1538
      {700, 40, 0, -2, 5},   // 18, 12, 6, 0 (still inside), -6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    SetUp();
    projectiles.slots[0] = shot(c.x, c.y, c.dx, c.dy);
    const Projectile& p = projectiles.slots[0];
    for (int k = 1; k < c.updates; ++k) update();
    EXPECT_TRUE(p.active);
    update();
    EXPECT_FALSE(p.active);
    TearDown();
  }
}

TEST_F(ProjectileTest, AFlyingShotShowsItsKindsRowWithAMuzzleFlashForTwoTimeUnits) {
  ASSERT_TRUE(projectiles.addProjectile(shot(700, 705, 0, 2, 3)));
  update();  // at 727: the flash is noted here
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    update();
    const float y = 727.0f + 6.0f * float(k);
    EXPECT_TRUE(ofModel(at(700, y), test::kHueShots, 12, 15)) << "row 3 of the shot pictures";
    const bool flash = ofModel(at(700, 727), test::kHueMuzzle, 0, 2);
    EXPECT_EQ(flash, k <= 2);
  }
  EXPECT_EQ(sounds.numbers(), std::vector<int>{2});
}

TEST_F(ProjectileTest, AShotThatStruckACraftShowsItsImpactAtItsLastHeight) {
  ASSERT_TRUE(projectiles.addProjectile(shot(700, 705, 0, 2)));
  update();
  update();
  Projectile& p = projectiles.slots[0];
  p.active = false;  // as the contact pass does
  clear();
  projectiles.drawHit(0);
  EXPECT_TRUE(ofModel(at(700, 733), test::kHueImpact, 0, 3));
  clear();
  projectiles.drawHit(-1);
  projectiles.drawHit(ProjectileSystem::kSlots);
  EXPECT_TRUE(pictureEmpty());
}

}  // namespace
}  // namespace hxd
