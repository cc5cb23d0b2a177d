// The World's frame over a miniature level: order-independent results of one or more frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "actors/game_values.h"
#include "common/level_load_inputs.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "frontend/profile_store.h"
#include "frontend/scene_switch.h"
#include "support/level_fixture.h"
#include "tests/support/gl_test_context.h"
#include "world/world.h"

namespace hxd {
namespace {

int32_t loadedLevel = 0;
void recordNothing() {}
void recordSequence(int32_t, int32_t) {}
void recordLoad(int32_t level) { loadedLevel = level; }

class WorldFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reports of missing files must not wait for someone to close a box.
    setenv("HXD_MESSAGEBOX_ANSWER", "ok", 1);
    HXD_REQUIRE_GL(320, 240);
    test::applyGameRenderState();
    test::writeLevelFixture(1);
    activeProfile = PlayerProfile{};
    activeProfile.inUse = 1;
    activeProfile.currentLevel = activeProfile.lastSavedLevel = 1;
    resetCarriedValues(activeProfile);
    cameraFollowsCraft = true;
    cameraDistance = -300.0f;
    cameraDistanceTarget = -300;
    cameraPitch = cameraYaw = 0;
    // The game seeds a level from the clock: every test plays the same start instead.
    fixLevelLoadSeed(kSeed);
    w = std::make_unique<World>();
    w->load(1);
    ASSERT_TRUE(w->levelLoaded);
    TimeFactor = 1.0f;
  }
  void TearDown() override {
    w.reset();
    unfixLevelLoadSeed();
    test::removeLevelFixture();
  }
  static constexpr uint32_t kSeed = 1;
  // Runs frames with the given steering; returns the last result.
  bool run(int frames, int dx = 0, int dy = 0, bool fire = false) {
    bool shown = false;
    for (int i = 0; i < frames; ++i) shown = w->frame(dx, dy, fire);
    return shown;
  }
  std::unique_ptr<World> w;
};

TEST_F(WorldFrameTest, FirstFrameAfterALoadIsNotShown) {
  w->radarTarget = 2;
  EXPECT_FALSE(w->frame(0, 0, false));
  EXPECT_FALSE(w->levelStarting);
  EXPECT_EQ(w->radarTarget, 0);
  EXPECT_TRUE(w->frame(0, 0, false));
  EXPECT_TRUE(w->frame(0, 0, false));
}

TEST_F(WorldFrameTest, SteeringMovesThePlayersCraftDirectly) {
  ShipRecord& p = w->ships[0];
  const float x0 = p.x, y0 = p.y;
  run(1, 1, 0);
  EXPECT_FLOAT_EQ(p.x, x0 + 3.2f);
  EXPECT_FLOAT_EQ(p.y, y0);
  run(1, 1, 1);  // diagonal: both axes at once
  EXPECT_FLOAT_EQ(p.x, x0 + 6.4f);
  EXPECT_FLOAT_EQ(p.y, y0 + 3.2f);
  EXPECT_FLOAT_EQ(p.targetHeading, 315.0f);
  run(1, 0, 0);  // no inertia
  EXPECT_FLOAT_EQ(p.x, x0 + 6.4f);
  EXPECT_FLOAT_EQ(p.z, float(test::kFixtureGround) + 15.0f);
}

TEST_F(WorldFrameTest, TimeFactorZeroMovesNothing) {
  TimeFactor = 0;
  cameraDistanceTarget = -160;
  ShipRecord& p = w->ships[0];
  const float x0 = p.x, y0 = p.y, heading = p.heading, lift = p.cameraLift;
  run(5, 1, 1);
  EXPECT_FLOAT_EQ(p.x, x0);
  EXPECT_FLOAT_EQ(p.y, y0);
  EXPECT_FLOAT_EQ(p.heading, heading);
  EXPECT_FLOAT_EQ(p.cameraLift, lift);
  EXPECT_FLOAT_EQ(cameraDistance, -300.0f);
  EXPECT_FLOAT_EQ(cameraYaw, 0.0f);
  EXPECT_FLOAT_EQ(cameraPitch, 0.0f);
}

TEST_F(WorldFrameTest, CameraDistanceEasesToTheTarget) {
  cameraDistanceTarget = -160;
  run(1);
  EXPECT_FLOAT_EQ(cameraDistance, -297.0f);
  run(45);
  EXPECT_FLOAT_EQ(cameraDistance, -162.0f);
  run(1);
  EXPECT_FLOAT_EQ(cameraDistance, -159.0f);  // settles within 7 above the target
  run(20);
  EXPECT_FLOAT_EQ(cameraDistance, -159.0f);
  cameraDistanceTarget = -300;
  run(100);
  EXPECT_FLOAT_EQ(cameraDistance, -294.0f);
}

TEST_F(WorldFrameTest, RotateViewOffKeepsTheViewLevelAndTheLiftDown) {
  cameraFollowsCraft = false;
  ShipRecord& p = w->ships[0];
  for (int i = 0; i < 40; ++i) {
    w->frame(i < 20 ? 1 : 0, i < 10 ? 1 : 0, false);  // moving, then standing still
    EXPECT_FLOAT_EQ(cameraYaw, 0.0f);
    EXPECT_FLOAT_EQ(cameraPitch, 0.0f);
  }
  EXPECT_FLOAT_EQ(p.cameraLift, 10.0f);
}

TEST_F(WorldFrameTest, RotateViewOnTiltsWithTheMotion) {
  run(10, 1, 1);
  EXPECT_FLOAT_EQ(cameraYaw, 5.0f);     // +x leans yaw up by 0.5 per frame
  EXPECT_FLOAT_EQ(cameraPitch, -5.0f);  // +y leans pitch the other way
  const float lift = w->ships[0].cameraLift;
  // Standing still the camera climbs back, from the second still frame on: the samples the lift
  // compares with were taken before the last moving step.
  run(5);
  EXPECT_FLOAT_EQ(w->ships[0].cameraLift, lift - 3.0f + 12.0f);
}

TEST_F(WorldFrameTest, BannerPulsesOnlyWhileThePlayerWaitsToReenter) {
  run(3);
  EXPECT_FLOAT_EQ(w->bannerScale, 1.0f);
  ShipRecord& p = w->ships[0];
  p.reenter();  // off the field, as after its destruction
  for (int i = 0; i < 400 && !p.placed; ++i) run(1);
  ASSERT_TRUE(p.placed);
  EXPECT_FALSE(p.active);
  const float before = w->bannerScale;
  run(1);
  EXPECT_NE(w->bannerScale, before);
  for (int i = 0; i < 100; ++i) {
    run(1);
    EXPECT_GE(w->bannerScale, 0.15f);
    EXPECT_LE(w->bannerScale, 1.15f);
  }
  p.enterNow = true;  // fire pressed
  run(1);
  EXPECT_TRUE(p.active);
  const float after = w->bannerScale;
  run(3);
  EXPECT_FLOAT_EQ(w->bannerScale, after);
}

TEST_F(WorldFrameTest, OtherRecordsEnterTheFieldAfterTheirDelay) {
  // Once in, enemies may warp off again: an enemy whose jump timer ran out while it waited
  // may jump in the very frame it enters, and comes back 100 time units later; an entry beside
  // the point it chases is given up and another one drawn. Each must have been in play at the
  // end of some frame. The later starts are ones where a craft takes both turns, several times
  // over, and is out for more than 450 frames.
  for (uint32_t seed : {kSeed, 1767400073u, 1767400082u, 1767400279u, 1767400358u}) {
    SCOPED_TRACE(seed);
    fixLevelLoadSeed(seed);
    w->load(1);
    ASSERT_TRUE(w->levelLoaded);
    bool craftIn[kShipSlots] = {}, pickupIn[4] = {};
    auto allIn = [&] {
      for (int s = 1; s < craftCount; ++s)
        if (!craftIn[s]) return false;
      for (bool in : pickupIn)
        if (!in) return false;
      return true;
    };
    for (int f = 0; f < 2000 && !allIn(); ++f) {
      run(1);
      for (int s = 1; s < craftCount; ++s) craftIn[s] = craftIn[s] || w->ships[s].active;
      for (int p = 0; p < 4; ++p) pickupIn[p] = pickupIn[p] || w->pickups[p].active;
    }
    for (int s = 1; s < craftCount; ++s) EXPECT_TRUE(craftIn[s]) << "craft " << s;
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(pickupIn[p]) << "pick-up " << p;
  }
}

TEST_F(WorldFrameTest, ContactGridIsClearAfterEveryFrame) {
  run(3, 1, 0);
  for (auto& row : w->contactGrid)
    for (uint8_t c : row) ASSERT_EQ(c, 0);
}

TEST_F(WorldFrameTest, TheFrameThatTakesTheLastCubeSavesAndSubmitsItsPoints) {
  // The level change is recorded instead of carried out: this test owns its World.
  const SceneSwitch saved = sceneSwitch;
  sceneSwitch = {&recordNothing, &recordSequence, &recordNothing, &recordLoad};
  loadedLevel = 0;
  profileStore = ProfileStore{};

  run(2);  // the craft settles; nothing is collected yet
  score = 70000;
  cubesLeft = 1;
  ShipRecord& player = w->ships[0];
  ShipRecord& cube = w->pickups[0];
  ASSERT_EQ(cube.tag, 1);
  for (ShipRecord& p : w->pickups) p.active = false;  // only the cube is met
  cube.entering = cube.collected = false;
  cube.active = true;
  cube.x = cube.lastX = player.x;
  cube.y = cube.lastY = player.y;
  run(1);
  sceneSwitch = saved;

  EXPECT_EQ(cubesLeft, 0);
  EXPECT_EQ(loadedLevel, 2);
  EXPECT_EQ(activeProfile.score, 70500);
  ASSERT_TRUE(profileStore.profilesLoaded);
  EXPECT_EQ(profileStore.slots[activeProfile.slot].score, 70500) << "the slot lost the cube";
  EXPECT_EQ(profileStore.slots[activeProfile.slot].lastSavedLevel, 2);
  bool submitted = false;
  for (const HiScoreEntry& e : profileStore.hiScores) submitted = submitted || e.score == 70500;
  EXPECT_TRUE(submitted) << "the hi-score table lost the cube";
}

}  // namespace
}  // namespace hxd
