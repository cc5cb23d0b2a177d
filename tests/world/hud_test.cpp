// The HUD's readouts and its game steps (profile copies, extra life, frame-rate key, radar key)
// over a World with no level loaded.
#include "world/hud.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "actors/game_values.h"
#include "actors/smart_bomb.h"
#include "assets/flat_distance.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "platform/keys.h"
#include "tests/actors/effect_fixture.h"
#include "world/world.h"

namespace hxd {
namespace {

TEST(NumberField, RightAlignedBehindStarsKeepingTheLastDigits) {
  struct Case {
    int32_t value;
    int shown;
    const char* want;
  };
  // A number too long for its field loses its leading digits, sign included: INT_MIN in 9 places
  // keeps 147483648. A minus sign takes up a place like a digit, so -5 in 4 places has two stars
  // before it.
  const Case cases[] = {
      {300, 4, "*300"},        {100, 4, "*100"},          {5, 4, "***5"},
      {0, 4, "***0"},          {1000, 4, "1000"},         {12345, 4, "2345"},
      {12345, 9, "****12345"}, {0, 9, "********0"},       {1234567890, 9, "234567890"},
      {-5, 4, "**-5"},         {INT_MIN, 9, "147483648"}, {INT_MAX, 10, "2147483647"},
  };
  for (const Case& c : cases) {
    char out[16];
    formatNumberField(c.value, c.shown, out, sizeof out);
    EXPECT_STREQ(out, c.want) << c.value << " in " << c.shown;
  }
}

TEST(NumberField, NeverWritesPastTheBuffer) {
  char out[4] = {'x', 'x', 'x', 'x'};
  // The field would be 234567890, but a size of 3 leaves room for two characters and the
  // terminator. The buffer limit cuts the end of the field, whereas the field width cuts its
  // front.
  formatNumberField(1234567890, 9, out, 3);
  EXPECT_STREQ(out, "23");
}

// Fixture with known values in play and an empty profile, so anything found in the profile
// afterwards was put there by updateHud. The values are globals, and tests with several cases call
// SetUp again to restore them.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<World>();
    activeProfile = PlayerProfile{};
    ShipRecord& p = w->ships[0];
    p.listId = kPlayerCraftList;
    p.active = true;
    p.x = 600, p.y = 600;
    p.ammo = 300;
    p.lives = 5;
    p.weaponLevel = 3;
    playerShield = 100;
    cubesLeft = 5;
    score = 12345;
    killsTowardLife = 0;
    smartBomb.count = 12;
    framesPerSecond = 57;
    keyState[kKeyF12] = 0;
    radarCycleRequest = 0;
  }
  std::unique_ptr<World> w;
};

TEST_F(HudTest, ReadoutsShowAndCarryTheValuesInPlay) {
  const HudReadouts r = updateHud(*w);
  EXPECT_STREQ(r.ammo, "*300");
  EXPECT_STREQ(r.shield, "*100");
  EXPECT_STREQ(r.cubes, "***5");
  EXPECT_STREQ(r.score, "****12345");
  // Lives and bombs are filled with zeros to two digits, unlike the star-filled fields above.
  EXPECT_STREQ(r.lives, "05");
  EXPECT_STREQ(r.smartBombs, "12");
  EXPECT_FALSE(r.showFps);
  EXPECT_EQ(activeProfile.ammo, 300);
  EXPECT_EQ(activeProfile.shield, 100);
  EXPECT_EQ(activeProfile.score, 12345);
  EXPECT_EQ(activeProfile.lives, 5);
  EXPECT_EQ(activeProfile.smartBombs, 12);
  EXPECT_EQ(activeProfile.weaponLevel, 3);
}

TEST_F(HudTest, EveryThirtiethKillGivesALifeWithTwoSounds) {
  struct Case {
    int32_t kills;
    int32_t wantLives, wantKills;
    std::vector<int> wantSounds;
  };
  // The counter goes back to 0, not to the remainder: 31 kills give one life and the extra kill is
  // dropped.
  const Case cases[] = {
      {29, 5, 29, {}},
      {30, 6, 0, {23, 30}},
      {31, 6, 0, {23, 30}},  // two kills in the frame that reached 30 still earn it
  };
  for (const Case& c : cases) {
    SetUp();
    test::SoundLog sounds;
    killsTowardLife = c.kills;
    const HudReadouts r = updateHud(*w);
    EXPECT_EQ(w->ships[0].lives, c.wantLives) << c.kills;
    EXPECT_EQ(killsTowardLife, c.wantKills) << c.kills;
    EXPECT_EQ(sounds.numbers(), c.wantSounds) << c.kills;
    // The life has to be granted before the profile copy and the readout are made, so that all
    // three agree within one call.
    EXPECT_EQ(activeProfile.lives, c.wantLives) << c.kills;
    EXPECT_EQ(std::string(r.lives), c.wantLives == 6 ? "06" : "05");
  }
}

TEST_F(HudTest, HoldingF12FlipsTheFrameRateOnce) {
  keyState[kKeyF12] = 3;  // pressed
  HudReadouts r = updateHud(*w);
  EXPECT_TRUE(r.showFps);
  EXPECT_STREQ(r.fps, "0057");
  // updateHud uses up the press by turning 3 into 2. The key still counts as held, but later
  // frames find no new press and leave the display alone.
  EXPECT_EQ(keyState[kKeyF12], 2);
  for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(updateHud(*w).showFps);  // still held
  keyState[kKeyF12] = 3;                                                       // pressed again
  r = updateHud(*w);
  EXPECT_FALSE(r.showFps);
  // The setting lives in the World and the readout only reports it, which is how it lasts from one
  // frame to the next.
  EXPECT_FALSE(w->showFps);
}

TEST_F(HudTest, TheRadarKeyCyclesTheThreeTargets) {
  for (int start = 0; start < 3; ++start) {
    w->radarTarget = start;
    std::vector<int> seen;
    for (int press = 0; press < 3; ++press) {
      // One request is good for one step. updateHud clears it, so the target does not keep moving
      // on later frames.
      radarCycleRequest = 1;
      seen.push_back(updateHud(*w).radarButtons);
      EXPECT_EQ(radarCycleRequest, 0);
    }
    EXPECT_EQ(seen.back(), start) << "three presses return to the start";
    for (int t : seen) EXPECT_NE(t, 3) << "the power-up is never a target";
    EXPECT_EQ(updateHud(*w).radarButtons, start) << "no request, no change";
  }
}

TEST_F(HudTest, TheNeedleFollowsTheTargetOnlyWhileItIsInPlay) {
  struct Case {
    const char* what;
    bool active, collected;
    bool wantNeedle;
  };
  const Case cases[] = {
      {"roaming", true, false, true},
      {"rising after collection", true, true, true},
      {"waiting to re-enter", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    w->radarTarget = 1;
    ShipRecord& ammo = w->pickups[1];
    // The fractions show where truncation happens. The differences 300.7 and -399.8 become 300 and
    // 399, giving 499.2 and so 499; untruncated they would give 500. The bearing is taken from
    // whole positions, target first and player second.
    ammo.x = 900.7f, ammo.y = 200.2f;
    ammo.active = c.active;
    ammo.collected = c.collected;
    const HudReadouts r = updateHud(*w);
    EXPECT_EQ(r.needle, c.wantNeedle);
    if (c.wantNeedle) {
      EXPECT_EQ(r.needleAngle, Radar::bearing(900, 200, 600, 600));
      char want[8];
      formatNumberField(FlatDistance(900.7f, 200.2f, 600, 600), kReadoutDigits, want, sizeof want);
      EXPECT_STREQ(r.distance, want);
      EXPECT_STREQ(r.distance, "*499");  // 300 and 399 after truncating
    } else {
      // Without a target in play the distance falls back to zero rather than keeping an old value.
      EXPECT_STREQ(r.distance, "***0");
    }
  }
}

}  // namespace
}  // namespace hxd
