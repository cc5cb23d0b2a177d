/*
 * Runs one pick-up record at a time over a hand-made field and checks how it roams, circles, is
 * collected and comes back. A test lays any junctions in the zone map, then puts the record in
 * play with its lane cooldown below 0, so that the first pickupUpdate can already decide a lane.
 * pickupUpdate takes the player's position and does the whole frame; pickupStep is called directly
 * where only height, spin and the collected rise matter. Once a record is entering, pickupUpdate
 * counts toward its re-entry instead of moving it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/lane_navigation.h"
#include "actors/ship_record.h"
#include "common/process_values.h"
#include "effect_fixture.h"
#include "lane_fixture.h"

namespace hxd {
namespace {

using PickupTest = test::LaneFixture;

// The lane whose end lies farthest from the player wins: the node on -x is 256 units from him,
// those on the y axis about 181, the one on +x 0. A laneDir of -3 means moving toward -x.
TEST_F(PickupTest, AtAJunctionItRunsFromThePlayer) {
  junction(400, 400);
  junction(528, 400);
  junction(272, 400);
  junction(400, 528);
  junction(400, 272);
  ShipRecord cube;
  inPlay(cube, 401, 401, 1.6f, 101);
  cube.pickupUpdate(529, 401);  // the player stands at the next junction toward +x
  EXPECT_FLOAT_EQ(cube.x, 401.0f - 1.6f);
  EXPECT_FLOAT_EQ(cube.y, 401.0f);
  EXPECT_EQ(cube.laneDir, -3);
  EXPECT_FLOAT_EQ(cube.refX, 529.0f);
}

TEST_F(PickupTest, OffTheFieldItOnlyReenters) {
  ShipRecord cube;
  inPlay(cube, 401, 401, 1.6f, 101);
  cube.entering = true;
  cube.seekingSpawn = false;
  cube.entryTimer = 10;
  cube.pickupUpdate(900, 900);
  EXPECT_FLOAT_EQ(cube.entryTimer, 9.0f);
  EXPECT_FLOAT_EQ(cube.x, 401.0f);
  EXPECT_FLOAT_EQ(cube.checkTimer, 0.0f);  // no stuck check either
}

TEST_F(PickupTest, ACollectedPickupRisesSpinningThenReenters) {
  setHeight(100, 100, 20);
  ShipRecord cube;
  inPlay(cube, 401, 401, 1.6f, 101);
  cube.shadowListId = 1205;
  cube.pickupStep(0, 0);
  EXPECT_FLOAT_EQ(cube.z, 35.0f);
  EXPECT_EQ(cube.groundZ, 35);
  EXPECT_FLOAT_EQ(cube.shadowZ, 35.0f);
  EXPECT_FLOAT_EQ(cube.heading, 8.0f);

  cube.collected = true;
  cube.heading = cube.pitch = cube.bank = 0;
  int rising = 0;
  while (cube.collected && rising < 100) {
    cube.pickupStep(0, 0);
    if (cube.collected) {
      ++rising;
      EXPECT_FLOAT_EQ(cube.shadowZ, 35.0f) << "the shadow stays on the ground";
    }
  }
  // 200 units at 5 per time unit; the angles wrap once they reach a full turn.
  EXPECT_EQ(rising, 40);
  EXPECT_TRUE(cube.entering);
  EXPECT_FALSE(cube.active);
  EXPECT_FLOAT_EQ(cube.shadowZ, -1.0f);
  // Pitch gains 12 per step and wraps, so it stood at 108 after the 40 rising steps; 0 here means
  // that the end of the rise clears the angles.
  EXPECT_FLOAT_EQ(cube.heading, 0.0f);
  EXPECT_FLOAT_EQ(cube.pitch, 0.0f);
  EXPECT_FLOAT_EQ(cube.bank, 0.0f);
}

TEST_F(PickupTest, SpinAnglesWrapAtAFullTurn) {
  ShipRecord cube;
  inPlay(cube, 401, 401, 1.6f, 101);
  cube.groundZ = 15;
  cube.collected = true;
  cube.pitch = 359.0f;
  cube.bank = 360.0f;
  cube.heading = 365.0f;
  cube.pickupStep(0, 0);
  EXPECT_FLOAT_EQ(cube.pitch, 371.0f);  // below 360 it still turns on
  EXPECT_FLOAT_EQ(cube.bank, 0.0f);     // at 360 it wraps instead of turning
  EXPECT_FLOAT_EQ(cube.heading, 5.0f);
  cube.pickupStep(0, 0);
  EXPECT_FLOAT_EQ(cube.pitch, 11.0f);
}

TEST_F(PickupTest, CirclingFarFromThePlayerWarpsElsewhere) {
  struct Case {
    const char* what;
    float px, py;
    bool wantWarp;
    std::vector<int> wantSounds;
  };
  // A warp needs more than 300 units on both axes: 301 is enough, exactly 300 is not.
  const Case cases[] = {
      {"far on both axes, heard", 401 + 350, 401 + 350, true, {18}},
      {"far on both axes, out of hearing", 401 + 500, 401 + 301, true, {}},
      {"near on one axis", 401 + 500, 401 + 300, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    test::SoundLog sounds;
    junction(400, 400);
    ShipRecord cube;
    inPlay(cube, 401, 401, 1.6f, 101);
    // One logged point close to the cube, here 3 and 4 units off, is enough to count as circling;
    // the count of 8 makes this visit the one that checks.
    const JunctionPoint log[4] = {{100, 100}, {404, 397}, {700, 700}, {900, 100}};
    for (int i = 0; i < 4; ++i) cube.junctionLog[i] = log[i];
    cube.junctionCount = 8;
    cube.pickupUpdate(c.px, c.py);
    EXPECT_EQ(cube.junctionCount, 0);
    EXPECT_EQ(cube.entering, c.wantWarp);
    EXPECT_EQ(activeWarpFlashes(), c.wantWarp ? 1 : 0);
    EXPECT_EQ(sounds.numbers(), c.wantSounds);
  }
}

TEST_F(PickupTest, JunctionsAfterTheFourthAreCountedUpToEight) {
  junction(400, 400);
  ShipRecord cube;
  inPlay(cube, 401, 401, 1.6f, 101);
  const JunctionPoint log[4] = {{401, 401}, {401, 401}, {401, 401}, {401, 401}};
  for (int i = 0; i < 4; ++i) cube.junctionLog[i] = log[i];
  for (int count = 4; count < 8; ++count) {
    // The last update moved the cube and restarted its cooldown, so it is put back to decide
    // again. Log and player distance would both allow a warp; only the count below 8 prevents it.
    inPlay(cube, 401, 401, 1.6f, 101);
    cube.junctionCount = count;
    cube.pickupUpdate(1200, 1200);
    EXPECT_EQ(cube.junctionCount, count + 1);
    EXPECT_FALSE(cube.entering);
  }
}

TEST_F(PickupTest, AReverseRequestSendsItBackAlongItsLane) {
  ShipRecord cube;
  inPlay(cube, 401, 601, 2.0f, 101);
  // A running cooldown keeps a new lane decision out, so the turn can come only from the request.
  cube.laneCooldown = 5;
  for (int i = 0; i < 4; ++i) cube.laneScore[i] = float(i);
  cube.bestScore = 2;  // +x
  cube.reverseRequest = true;
  cube.pickupUpdate(900, 900);
  EXPECT_FLOAT_EQ(cube.x, 399.0f);
  EXPECT_EQ(cube.laneDir, -3);
  EXPECT_EQ(cube.laneSign, -1);
  EXPECT_FALSE(cube.reverseRequest);
}

TEST_F(PickupTest, ACooldownItsSpeedDividesExactlyStillRunsOut) {
  // Speed 2.5 gives a cooldown of exactly 10 time units: at time factors that divide it the count
  // lands on 0, and a decision needs it below 0.
  const float factors[] = {1.0f, 0.5f, 0.25f};
  for (float factor : factors) {
    SCOPED_TRACE(factor);
    SetUp();
    // Must follow SetUp, which puts TimeFactor back to 1.
    TimeFactor = factor;
    ShipRecord cube;
    inPlay(cube, 401, 401, 2.5f, 101);
    cube.laneCooldown = cube.laneCooldownLength;
    ASSERT_FLOAT_EQ(cube.laneCooldown, 10.0f);
    // At 0.25 the count reaches 0 after 40 frames and -0.25 on the 41st.
    const int frames = int(10.0f / factor) + 1;
    for (int i = 0; i < frames; ++i) cube.pickupUpdate(1200, 1200);
    EXPECT_LT(cube.laneCooldown, 0.0f);
    EXPECT_GE(cube.laneCooldown, -factor);
    cube.pickupUpdate(1200, 1200);  // once below 0 it waits there for the next junction
    EXPECT_GE(cube.laneCooldown, -factor);
  }
}

}  // namespace
}  // namespace hxd
