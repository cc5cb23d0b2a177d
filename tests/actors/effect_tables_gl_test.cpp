// Warp flashes, shock waves and sparks: how long each lasts and what it shows.
#include <gtest/gtest.h>

#include "actors/effect_tables.h"
#include "effect_gl_fixture.h"

namespace hxd {
namespace {

class EffectTablesTest : public test::EffectScene {
 protected:
  // Draws of `draw` until the record stops being active (at most `limit`).
  template <typename Draw, typename Active>
  static int drawsUntilEnd(Draw draw, Active active, int limit = 400) {
    int n = 0;
    while (active() && n < limit) {
      clear();
      draw();
      ++n;
    }
    return n;
  }
};

TEST_F(EffectTablesTest, AWarpFlashEndsAtItsLastPictureOrWhenItsLifeRunsOut) {
  struct Case {
    int frames;
    int draws;
  };
  // A picture shows until its timer of 3 drops below 0, four draws: 3 pictures end on the
  // thirteenth. Many pictures: the life of 125 runs out first (below 0 after the 127th draw).
  const Case cases[] = {{3, 13}, {100, 127}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    warpFrames = c.frames;
    SetUp();
    ASSERT_TRUE(startWarpFlash(768, 768, 20));
    EXPECT_EQ(drawsUntilEnd(drawWarpFlashes, [] { return warpFlashes[0].anim.active != 0; }),
              c.draws);
  }
  // It shows its pictures in order from the first.
  warpFrames = 3;
  SetUp();
  startWarpFlash(768, 768, 20);
  for (int f = 0; f < 3; ++f) {
    for (int k = 0; k < 3; ++k) {
      clear();
      drawWarpFlashes();
    }
    EXPECT_TRUE(test::colourNear(at(768, 768), test::frameRgba(test::kHueWarp, f))) << f;
  }
}

TEST_F(EffectTablesTest, AShockWaveGrowsUntilItsScalePassesTen) {
  ASSERT_TRUE(startShockWave(768, 768, 0));
  clear();
  drawShockWaves();
  EXPECT_EQ(litRun(768, 768, true), 8);  // 8 units across at scale 1
  const int draws = 1 + drawsUntilEnd(drawShockWaves, [] { return shockWaves[0].active; });
  EXPECT_EQ(draws, 37);  // 36 time units of growth
  clear();
  drawShockWaves();
  EXPECT_TRUE(pictureEmpty());
}

TEST_F(EffectTablesTest, ASparkShowsForItsDurationOfTwentyFiveTimeUnits) {
  ASSERT_TRUE(startSpark(768, 768, 0));
  int shown = 0;
  for (int k = 0; k < 40; ++k) {
    clear();
    drawSparks();
    shown += !pictureEmpty();
  }
  EXPECT_EQ(shown, 26);
  EXPECT_FALSE(sparks[0].active);
  EXPECT_FLOAT_EQ(sparks[0].age, 0.0f);
}

TEST_F(EffectTablesTest, ANewSparkShowsASparkPictureFromItsFirstDraw) {
  // Before its loop starts (timer past 5) a spark shows the picture its record holds.
  ASSERT_TRUE(startSpark(768, 768, 0));
  for (int k = 0; k < 6; ++k) {
    clear();
    drawSparks();
    EXPECT_TRUE(test::colourNear(at(768, 768), test::frameRgba(test::kHueSpark, 0))) << k;
  }
  // A reused record keeps the picture it last showed.
  sparks[0].active = false;
  sparks[0].anim.currentName = effectModels.spark.textureBase + 3;
  sparks[0].anim.timer = 0;
  ASSERT_TRUE(startSpark(768, 768, 0));
  clear();
  drawSparks();
  EXPECT_TRUE(test::colourNear(at(768, 768), test::frameRgba(test::kHueSpark, 2)));
}

TEST_F(EffectTablesTest, FullTablesDropNewEffects) {
  for (int i = 0; i < kWarpFlashCount; ++i) EXPECT_TRUE(startWarpFlash(i, 0, 0));
  for (int i = 0; i < kShockWaveCount; ++i) EXPECT_TRUE(startShockWave(i, 0, 0));
  for (int i = 0; i < kSparkCount; ++i) EXPECT_TRUE(startSpark(i, 0, 0));
  EXPECT_FALSE(startWarpFlash(99, 0, 0));
  EXPECT_FALSE(startShockWave(99, 0, 0));
  EXPECT_FALSE(startSpark(99, 0, 0));
  // A record that ends is free for the next effect.
  shockWaves[5].active = false;
  EXPECT_TRUE(startShockWave(99, 0, 0));
  EXPECT_EQ(shockWaves[5].x, 99);
}

}  // namespace
}  // namespace hxd
