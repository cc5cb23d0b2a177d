// Trail samples of the engine flames and the damage smoke: when samples are taken and what they
// hold.
#include <gtest/gtest.h>

#include "actors/engine_effects.h"
#include "common/c_random.h"
#include "common/process_values.h"

namespace hxd {
namespace {

// Gives each test trail storage for two craft, allocated by hand, so that indices 0 and 1 are
// valid and one craft's trail can be checked against the other's. SetUp may run again inside a
// test: it replaces the arrays and reseeds the random numbers, which starts the trails afresh.
class TrailSamples : public ::testing::Test {
 protected:
  void SetUp() override {
    TimeFactor = 1.0f;
    seedRandom(3);
    effects.count = 2;
    effects.flames = std::make_unique<TrailSample[][EngineEffects::kFlameSamples]>(2);
    effects.smoke = std::make_unique<TrailSample[][EngineEffects::kSmokeSamples]>(2);
    effects.flameTimer = std::make_unique<float[]>(2);
    effects.smokeTimer = std::make_unique<float[]>(2);
    for (int i = 0; i < 2; ++i) effects.flameTimer[i] = effects.smokeTimer[i] = trailTimerStart();
    effects.enemyFlame.data.textureCount = 3;
    effects.lightSmoke.data.textureCount = 4;
  }
  int visibleFlames(int i) const {
    int n = 0;
    for (const TrailSample& s : effects.flames[i]) n += s.visible;
    return n;
  }
  int visibleSmoke(int i) const {
    int n = 0;
    for (const TrailSample& s : effects.smoke[i]) n += s.visible;
    return n;
  }
  EngineEffects effects;
};

TEST_F(TrailSamples, AFlameSampleEveryThirdFrameNewestFirst) {
  // The load value (about 0.0115) passes 1 on the second frame.
  std::vector<int> sampled;
  for (int frame = 0; frame < 20; ++frame) {
    // A new sample is recognised by a change of x in entry 0, which works because every frame
    // passes a different x.
    const float before = effects.flames[1][0].x;
    effects.flameSample(1, true, float(100 + frame), 50, 20, 270);
    if (effects.flames[1][0].x != before) sampled.push_back(frame);
  }
  EXPECT_EQ(sampled, (std::vector<int>{1, 4, 7, 10, 13, 16, 19}));
  // Seven samples were taken but five stay visible: frames 19, 16, 13, 10 and 7 fill entries 0 to
  // 4, so the oldest one kept holds 100 + 7 = 107.
  EXPECT_EQ(visibleFlames(1), 5);
  EXPECT_FLOAT_EQ(effects.flames[1][0].x, 119.0f);
  EXPECT_FLOAT_EQ(effects.flames[1][4].x, 107.0f);
  EXPECT_FLOAT_EQ(effects.flames[1][0].heading, 270.0f);
  EXPECT_TRUE(effects.flames[1][0].moved);
  EXPECT_EQ(visibleFlames(0), 0) << "other craft keep their own trails";
}

TEST_F(TrailSamples, AFlameTrailVanishesWhenTheCraftLeavesPlayAndRestartsAtOnce) {
  for (int frame = 0; frame < 10; ++frame) effects.flameSample(0, true, 300, 300, 20, 0);
  ASSERT_GT(visibleFlames(0), 0);
  EXPECT_FALSE(effects.flames[0][0].moved) << "a craft standing still";
  // One call out of play hides the whole trail, and the next call in play samples without waiting
  // out the usual three frames.
  effects.flameSample(0, false, 300, 300, 20, 0);
  EXPECT_EQ(visibleFlames(0), 0);
  effects.flameSample(0, true, 500, 500, 20, 0);
  EXPECT_EQ(visibleFlames(0), 1);
  EXPECT_FLOAT_EQ(effects.flames[0][0].x, 500.0f);
  effects.flameSample(7, true, 1, 1, 1, 0);  // no such craft: nothing happens
  effects.flameSample(-1, true, 1, 1, 1, 0);
}

TEST_F(TrailSamples, SmokeOnlyAboveFiftyDamageHeavyAboveSeventyFive) {
  struct Case {
    int32_t damage;
    bool smoke, heavy;
    float low, high;  // range of a new sample's scale
  };
  const Case cases[] = {
      {50, false, false, 0, 0},
      {51, true, false, 0.6f, 2.3f},
      {75, true, false, 0.6f, 2.3f},
      {76, true, true, 1.1f, 2.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // Fresh arrays for each case, or smoke left visible by the case before would be counted at the
    // end.
    SetUp();
    effects.smokeTimer[0] = 60.0f;  // as after an earlier frame without smoke
    for (int sample = 0; sample < 30; ++sample) {
      effects.smokeSample(0, true, c.damage, 400, 600, 25);
      effects.smokeTimer[0] = 60.0f;  // a sample on every call
      if (!c.smoke) continue;
      const TrailSample& s = effects.smoke[0][0];
      EXPECT_TRUE(s.visible);
      EXPECT_EQ(s.heavy, c.heavy);
      EXPECT_GE(s.scale, c.low - 1e-5f);
      EXPECT_LE(s.scale, c.high + 1e-5f);
      // The position is scattered from 12 below to 11 above the craft's own 400 and 600, while z
      // is passed on unchanged.
      EXPECT_GE(s.x, 388.0f);
      EXPECT_LE(s.x, 411.0f);
      EXPECT_GE(s.y, 588.0f);
      EXPECT_LE(s.y, 611.0f);
      EXPECT_FLOAT_EQ(s.z, 25.0f);
    }
    // Thirty samples were taken, yet no more than six stay visible.
    EXPECT_EQ(visibleSmoke(0), c.smoke ? 6 : 0);
  }
}

TEST_F(TrailSamples, SmokeSamplesComeEverySixthFrameAndGoWithTheDamage) {
  effects.smokeTimer[0] = 60.0f;
  int samples = 0;
  for (int frame = 0; frame < 13; ++frame) {
    // Read before the call, since a call that takes a sample also restarts the timer; a value
    // above 4 means that this call samples.
    const float timer = effects.smokeTimer[0];
    effects.smokeSample(0, true, 60, 400, 600, 25);
    samples += timer > 4.0f;
  }
  EXPECT_EQ(samples, 3);  // frames 0, 6 and 12
  EXPECT_EQ(visibleSmoke(0), 3);
  effects.smokeSample(0, true, 40, 400, 600, 25);  // repaired
  EXPECT_EQ(visibleSmoke(0), 0);
  // Losing the smoke puts the timer back at 60, so renewed damage smokes on the very next call.
  EXPECT_FLOAT_EQ(effects.smokeTimer[0], 60.0f);
}

}  // namespace
}  // namespace hxd
