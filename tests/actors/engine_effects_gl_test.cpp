// Drawn trails: the flame sprites shrink along the trail, smoke puffs shrink with age.
#include <gtest/gtest.h>

#include "actors/engine_effects.h"
#include "effect_gl_fixture.h"

namespace hxd {
namespace {

class TrailDrawing : public test::EffectScene {
 protected:
  // Five visible flame samples of craft i, 50 units apart along x around the view's centre.
  void flameTrail(int i, bool moved) {
    for (int k = 0; k < EngineEffects::kFlameSamples; ++k) {
      TrailSample& s = engineEffects.flames[i][k];
      s = TrailSample{};
      s.visible = true;
      s.moved = moved;
      s.x = 668.0f + 50.0f * float(k);
      s.y = 768.0f;
      s.z = 20.0f;
    }
  }
  // Width and height in pixels of flame sprite k.
  std::pair<int, int> flameSize(int k) const {
    const float x = 668.0f + 50.0f * float(k);
    return {litRun(x, 768, true, 25), litRun(x, 768, false)};
  }
};

TEST_F(TrailDrawing, FlameSpritesShrinkAlongTheTrail) {
  struct Case {
    const char* what;
    float timeFactor;
    bool moved;
    int widths[5];
    int height0;  // of the first sprite
  };
  const Case cases[] = {
      {"moving at full rate", 1.0f, true, {40, 34, 28, 22, 16}, 40},
      {"standing still: narrower, full length", 1.0f, false, {34, 28, 22, 16, 10}, 40},
      {"at a low rate the step stays 0.1", 2.0f, true, {40, 36, 32, 28, 24}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TimeFactor = c.timeFactor;
    flameTrail(1, c.moved);
    clear();
    engineEffects.drawFlames();
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(flameSize(k).first, c.widths[k], 1) << k;
    EXPECT_NEAR(flameSize(0).second, c.moved ? c.widths[0] : c.height0, 1);
  }
}

TEST_F(TrailDrawing, TheTrailStopsAtTheFirstInvisibleSampleAndEachCraftHasItsOwnFlame) {
  flameTrail(0, true);
  engineEffects.flames[0][2].visible = false;
  clear();
  engineEffects.drawFlames();
  EXPECT_TRUE(test::colourNear(at(668, 768), test::frameRgba(test::kHuePlayerFlame, 0)));
  EXPECT_FALSE(isBlack(at(718, 768)));
  EXPECT_TRUE(isBlack(at(818, 768))) << "samples behind an invisible one are not drawn";

  flameTrail(2, true);
  for (int k = 0; k < 5; ++k) engineEffects.flames[2][k].frame = 2;
  engineEffects.flames[0][0].visible = false;
  clear();
  engineEffects.drawFlames();
  EXPECT_TRUE(test::colourNear(at(668, 768), test::frameRgba(test::kHueEnemyFlame, 2)));
}

TEST_F(TrailDrawing, FlamePicturesStepOnEveryThirdDraw) {
  flameTrail(1, true);
  std::vector<int> frames;
  for (int draw = 0; draw < 8; ++draw) {
    engineEffects.drawFlames();
    frames.push_back(engineEffects.flames[1][0].frame);
  }
  // Age 0, 1, 2, then above 2: the next picture, wrapping after the last of three.
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2}));
}

TEST_F(TrailDrawing, SmokeShrinksWithAge) {
  struct Case {
    bool heavy;
    float start;
    int draws;
    float end;
    int hue;
  };
  // Heavy smoke shrinks by 0.05 a draw down to 0.3 and stays; light smoke by 0.02 until it is
  // no longer above 0.5 (0.48 from 1.0: the float steps land a hair above 0.5).
  const Case cases[] = {
      {true, 2.0f, 60, 0.3f, test::kHueHeavySmoke},
      {false, 1.0f, 60, 0.48f, test::kHueLightSmoke},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heavy ? "heavy" : "light");
    SetUp();
    TrailSample& s = engineEffects.smoke[3][0];
    s.visible = true;
    s.heavy = c.heavy;
    s.scale = c.start;
    s.x = 768, s.y = 768;
    clear();
    engineEffects.drawSmoke();
    EXPECT_NEAR(litRun(768, 768, true), int(16 * c.start), 1);
    EXPECT_TRUE(test::colourNear(at(768, 768), test::frameRgba(c.hue, 0)));
    EXPECT_NEAR(s.scale, c.start - (c.heavy ? 0.05f : 0.02f), 1e-5f);
    for (int k = 1; k < c.draws; ++k) engineEffects.drawSmoke();
    EXPECT_NEAR(s.scale, c.end, 0.011f);
    clear();
    engineEffects.drawSmoke();
    EXPECT_NEAR(litRun(768, 768, true), int(16 * c.end + 0.5f), 1);
  }
}

}  // namespace
}  // namespace hxd
