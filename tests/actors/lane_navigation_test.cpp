#include "actors/lane_navigation.h"

#include <gtest/gtest.h>

#include "actors/ship_record.h"
#include "assets/flat_distance.h"
#include "lane_fixture.h"

namespace hxd {
namespace {

// A cross of lanes: the junction J at (401, 401) and its four neighbours 128 units away.
class LaneDecisionTest : public test::LaneFixture {
 protected:
  static constexpr float kJ = 401.0f;
  void SetUp() override {
    LaneFixture::SetUp();
    junction(400, 400);
    junction(528, 400);
    junction(272, 400);
    junction(400, 528);
    junction(400, 272);
  }
  // Closes the lane toward (dx, dy) beside the junction.
  void close(int dx, int dy) { zoneAt(kJ + 20.0f * float(dx), kJ + 20.0f * float(dy), 252); }
};

TEST_F(LaneDecisionTest, EnemiesTakeTheNearestNextNodeAndPickupsTheFarthest) {
  struct Case {
    const char* what;
    LaneRole role;
    float refX, refY;
    int32_t cameFrom;  // laneDir on arrival
    bool closePlusY, closeMinusY, closePlusX, closeMinusX;
    int wantLane;
  };
  const Case cases[] = {
      {"all four equal: the first in the order", LaneRole::enemy, kJ, kJ, 0, false, false, false,
       false, kLanePlusY},
      {"all four equal, pick-up", LaneRole::pickup, kJ, kJ, 0, false, false, false, false,
       kLanePlusY},
      {"-y and +x tie nearest: -y comes first", LaneRole::enemy, kJ + 64, kJ - 64, 0, false, false,
       false, false, kLaneMinusY},
      {"the same place, pick-up: farthest", LaneRole::pickup, kJ + 64, kJ - 64, 0, false, false,
       false, false, kLanePlusY},
      {"player at the next node on +x: enemy toward him", LaneRole::enemy, kJ + 128, kJ, 0, false,
       false, false, false, kLanePlusX},
      {"player at the next node on +x: pick-up away", LaneRole::pickup, kJ + 128, kJ, 0, false,
       false, false, false, kLaneMinusX},
      {"never straight back: came moving +y", LaneRole::enemy, kJ, kJ - 128, 1, false, false, false,
       false, kLanePlusX},
      {"never straight back, pick-up: the farthest is closed", LaneRole::pickup, kJ, kJ + 128, 1,
       false, false, false, false, kLanePlusX},
      {"only the way back open: enemy steps +y", LaneRole::enemy, kJ - 128, kJ, 3, true, true, true,
       false, kLanePlusY},
      {"only the way back open: pick-up steps +y", LaneRole::pickup, kJ - 128, kJ, 3, true, true,
       true, false, kLanePlusY},
      {"a closed lane is never scored", LaneRole::enemy, kJ, kJ + 128, 0, true, false, false, false,
       kLanePlusX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.closePlusY) close(0, 1);
    if (c.closeMinusY) close(0, -1);
    if (c.closePlusX) close(1, 0);
    if (c.closeMinusX) close(-1, 0);
    ShipRecord r;
    inPlay(r, kJ, kJ);
    r.laneDir = c.cameFrom;
    r.laneSign = -1;
    r.laneCooldown = 0;
    EXPECT_FALSE(laneDecisionDue(r)) << "due only once the cooldown is below 0";
    r.laneCooldown = -0.5f;
    ASSERT_TRUE(laneDecisionDue(r));
    decideLane(r, c.refX, c.refY, c.role);
    EXPECT_EQ(chosenLane(r), c.wantLane);
    EXPECT_EQ(r.laneSign, 1);
    EXPECT_FLOAT_EQ(r.laneCooldown, r.laneCooldownLength);
    EXPECT_FALSE(laneDecisionDue(r));
  }
}

TEST_F(LaneDecisionTest, ScoresAreSquaredDistancesToTheNextNodeOrWall) {
  ShipRecord r;
  inPlay(r, kJ, kJ);
  zoneAt(kJ, kJ + 64, 255);  // a wall ends the +y probe before the node at 528
  decideLane(r, kJ, kJ, LaneRole::enemy);
  EXPECT_FLOAT_EQ(r.laneScore[kLanePlusY], 64.0f * 64.0f);  // the wall, at 48 + 2 x 8
  EXPECT_FLOAT_EQ(r.laneScore[kLaneMinusY], 128.0f * 128.0f);
  EXPECT_FLOAT_EQ(r.laneScore[kLanePlusX], 128.0f * 128.0f);
  EXPECT_FLOAT_EQ(r.bestScore, 64.0f * 64.0f);

  // Closed lanes keep the enemy's "never" score; a pick-up's closed lanes score 0.
  close(-1, 0);
  decideLane(r, kJ, kJ, LaneRole::enemy);
  EXPECT_FLOAT_EQ(r.laneScore[kLaneMinusX], kEnemyClosedLaneScore);
  decideLane(r, kJ, kJ, LaneRole::pickup);
  EXPECT_FLOAT_EQ(r.laneScore[kLaneMinusX], 0.0f);
}

TEST_F(LaneDecisionTest, AProbeReachingTheFieldsEdgeEndsThereAsAtAWall) {
  // A junction near the east edge with nothing beyond it: the +x probe passes x 1529 and ends at
  // its first point off the field, 1537.
  junction(1400, 400);
  ShipRecord r;
  inPlay(r, 1401, kJ);
  decideLane(r, 1401, kJ, LaneRole::enemy);
  EXPECT_FLOAT_EQ(r.laneScore[kLanePlusX], float(FlatDistanceSquared(1401, kJ, 1537, kJ)));
  // -y has no junction either and ends at its first point off the south edge, -7.
  EXPECT_FLOAT_EQ(r.laneScore[kLaneMinusY], float(FlatDistanceSquared(1401, kJ, 1401, kJ - 408)));
  EXPECT_EQ(chosenLane(r), kLanePlusX);
}

}  // namespace
}  // namespace hxd
