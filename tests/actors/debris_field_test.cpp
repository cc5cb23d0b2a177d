// Bursts of debris: how many pieces a destruction starts and how they are flung out.
#include <gtest/gtest.h>

#include <memory>

#include "actors/debris_field.h"
#include "common/c_random.h"

namespace hxd {
namespace {

// The debris field is a global, so each test gets a new pool of 6 groups of 15 pieces, and
// TearDown frees it and sets the smoke picture count back to 0.
class DebrisBurst : public ::testing::Test {
 protected:
  void SetUp() override {
    debris.perBurst = 15;
    debris.groups = 6;
    debris.capacity = 90;
    debris.pieces = std::make_unique<DebrisPiece[]>(90);
    debris.smokeModel.data.textureCount = 3;
    seedRandom(5);
  }
  void TearDown() override {
    debris.pieces.reset();
    debris.smokeModel.data.textureCount = 0;
  }
  static int active() {
    int n = 0;
    for (int i = 0; i < debris.capacity; ++i) n += debris.pieces[i].active;
    return n;
  }
};

TEST_F(DebrisBurst, StartsFifteenFreePiecesOrAsManyAsAreFree) {
  struct Case {
    int busy;  // pieces 0..busy-1 already flying
    int started;
  };
  // A burst never takes a flying piece: with 80 of 90 busy only 10 start, and with 90 busy none
  // do.
  const Case cases[] = {{0, 15}, {80, 10}, {89, 1}, {90, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.busy);
    SetUp();
    for (int i = 0; i < c.busy; ++i) debris.pieces[i].active = true;
    debris.burst(100, 200, 30);
    EXPECT_EQ(active(), c.busy + c.started);
  }
  // Busy pieces are passed over, not restarted.
  SetUp();
  debris.pieces[2].active = true;
  debris.pieces[2].life = 7;
  debris.burst(100, 200, 30);
  EXPECT_FLOAT_EQ(debris.pieces[2].life, 7.0f);
  EXPECT_TRUE(debris.pieces[15].active);
  // With piece 2 passed over, the 15 new ones are 0, 1 and 3 to 15, so 16 must stay free.
  EXPECT_FALSE(debris.pieces[16].active);
}

TEST_F(DebrisBurst, PiecesFlyOutInEveryDirectionWithTheirFirstPuffOfSmoke) {
  for (int round = 0; round < 20; ++round) {
    // Frees the whole pool, so that each round's burst fills pieces 0 to 14 again and the checks
    // below look at new ones.
    for (int i = 0; i < debris.capacity; ++i) debris.pieces[i].active = false;
    debris.burst(100, 200, 30);
    for (int i = 0; i < 15; ++i) {
      const DebrisPiece& p = debris.pieces[i];
      SCOPED_TRACE(testing::Message() << "round " << round << " piece " << i);
      EXPECT_FLOAT_EQ(p.x, 100.0f);
      EXPECT_FLOAT_EQ(p.z, 30.0f);
      EXPECT_GE(p.life, 25.0f);
      EXPECT_LE(p.life, 124.0f);
      for (float v : {p.vx, p.vy}) {
        EXPECT_NE(v, 0.0f) << "a piece never stands still sideways";
        EXPECT_GE(v, -2.5f - 1e-5f);
        EXPECT_LE(v, 2.4f + 1e-5f);
      }
      EXPECT_GE(p.vz, 0.0f);
      EXPECT_LE(p.vz, 2.9f + 1e-5f);
      // The fall is taken from vz as the piece flies; at a fiftieth of the starting speed, any
      // rising piece stops climbing after about 50 steps.
      EXPECT_FLOAT_EQ(p.fall, p.vz * 0.02f);
      for (float s : {p.scaleX, p.scaleY, p.scaleZ}) {
        EXPECT_GE(s, 0.1f - 1e-5f);
        EXPECT_LE(s, 2.0f + 1e-5f);
      }
      for (float a : {p.angleX, p.angleY, p.angleZ}) {
        EXPECT_GE(a, 5.0f);
        EXPECT_LE(a, 84.0f);
      }
      EXPECT_FLOAT_EQ(p.smokeTimer, 1.0f);
      EXPECT_TRUE(p.puffs[0].active);
      EXPECT_FLOAT_EQ(p.puffs[0].y, 200.0f);
      EXPECT_FLOAT_EQ(p.puffs[0].frameTimer, 50.0f);
      // The fixture's smoke model has three pictures, numbered 0 to 2.
      EXPECT_LT(p.puffs[0].frame, 3);
      for (int k = 1; k < 5; ++k) EXPECT_FALSE(p.puffs[k].active);
    }
  }
}

TEST(DebrisField, ABurstBeforeAnyPoolIsHarmless) {
  // A field of its own, since the global one may have been given a pool by other tests.
  DebrisField field;
  field.burst(1, 2, 3);
  field.run();
  EXPECT_FALSE(field.loaded);
}

}  // namespace
}  // namespace hxd
