// The camera values the player's craft reports: lift and view tilts.
#include <gtest/gtest.h>

#include "actors/ship_record.h"
#include "common/process_values.h"

namespace hxd {
namespace {

// The camera operations are called on a bare record: the tests move x and y by hand, and no land
// map is needed. The lift starts at its upper limit of 100.
class PlayerCraftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TimeFactor = 1.0f;
    craft.listId = kPlayerCraftList;
    craft.x = 700;
    craft.y = 700;
    craft.z = 15;
    craft.cameraLift = 100;
  }
  ShipRecord craft;
};

TEST_F(PlayerCraftTest, LiftSinksToTenWithoutTiltUpdates) {
  // Without the tilt operations the samples stay 0, so the craft always counts as moving.
  float h = 0;
  for (int i = 0; i < 29; ++i) h = craft.cameraHeight();
  // 100 - 29 x 3 = 13, and the height returned is z 15 plus that lift.
  EXPECT_FLOAT_EQ(craft.cameraLift, 13.0f);
  EXPECT_FLOAT_EQ(h, 28.0f);
  craft.cameraHeight();
  EXPECT_FLOAT_EQ(craft.cameraLift, 10.0f);
  for (int i = 0; i < 10; ++i) craft.cameraHeight();
  EXPECT_FLOAT_EQ(craft.cameraLift, 10.0f);
}

TEST_F(PlayerCraftTest, LiftClimbsWhileTheCraftStandsStill) {
  craft.cameraLift = 10;
  craft.viewSampleX = craft.x;
  craft.viewSampleY = craft.y;
  craft.cameraHeight();
  EXPECT_FLOAT_EQ(craft.cameraLift, 13.0f);
  // 41 calls at 3 each would give 133; the lift stops at 100.
  for (int i = 0; i < 40; ++i) craft.cameraHeight();
  EXPECT_FLOAT_EQ(craft.cameraLift, 100.0f);
}

TEST_F(PlayerCraftTest, YawLeansWithMotionAndRelaxes) {
  for (int i = 0; i < 60; ++i) {
    craft.x += 3.2f;
    craft.tiltYaw();
  }
  EXPECT_FLOAT_EQ(craft.viewYaw, 25.0f);
  // Each tiltYaw also samples x, so a call without a move in between counts as standing still and
  // gives back 0.25.
  craft.tiltYaw();  // standing still
  EXPECT_FLOAT_EQ(craft.viewYaw, 24.75f);
  craft.tiltYaw();
  EXPECT_FLOAT_EQ(craft.viewYaw, 24.5f);
  // Moving toward -x leans the other way, limited to -25.
  for (int i = 0; i < 200; ++i) {
    craft.x -= 1.0f;
    craft.tiltYaw();
  }
  EXPECT_FLOAT_EQ(craft.viewYaw, -25.0f);
}

TEST_F(PlayerCraftTest, PitchLeansAgainstMotionAlongY) {
  // Sample and position start equal, so that the 3 units are the only motion seen.
  craft.viewSampleY = craft.y;
  craft.y += 3;
  EXPECT_FLOAT_EQ(craft.tiltPitch(), -0.5f);
  craft.y -= 3;
  craft.tiltPitch();
  craft.y -= 3;
  EXPECT_FLOAT_EQ(craft.tiltPitch(), 0.5f);
}

TEST_F(PlayerCraftTest, NothingChangesAtTimeFactorZero) {
  TimeFactor = 0;
  // A sample away from x makes the craft count as moving, so at any other time factor the lift
  // would sink and the yaw would change.
  craft.viewSampleX = 600;
  craft.viewYaw = 5;
  craft.cameraHeight();
  craft.tiltYaw();
  EXPECT_FLOAT_EQ(craft.cameraLift, 100.0f);
  EXPECT_FLOAT_EQ(craft.viewYaw, 5.0f);
}

}  // namespace
}  // namespace hxd
