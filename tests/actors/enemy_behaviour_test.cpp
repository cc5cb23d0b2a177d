/*
 * Drives ShipRecord through its enemy decisions, and the player's camping check, on small
 * hand-built maps. Tests mark junctions, walls or heights, put a record down with inPlay, preset
 * the timers and flags a decision reads, then call one method frame by frame and check the
 * position, flags, sounds and warp flashes it leaves. Many tables call SetUp again so that each
 * case starts afresh. Where a choice is random, a test runs many seeds or calls instead of relying
 * on one draw. Several expectations count calls exactly, so shifting a timer by one call breaks
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "actors/lane_navigation.h"
#include "actors/ship_record.h"
#include "actors/spawn_point_grid.h"
#include "common/c_random.h"
#include "effect_fixture.h"
#include "lane_fixture.h"

namespace hxd {
namespace {

using EnemyTest = test::LaneFixture;

TEST_F(EnemyTest, OnlyTheWayBackOpenStepsPlusY) {
  junction(400, 400);
  // Walls of 252 stand 20 units off on +y, -y and +x, which leaves only -x, the way the craft
  // came.
  zoneAt(401, 421, 252);
  zoneAt(401, 381, 252);
  zoneAt(421, 401, 252);
  ShipRecord e;
  inPlay(e, 401, 401);
  e.laneDir = 3;  // arrived moving +x: -x is the way back
  e.enemyUpdate(900, 900, false, 900, 900);
  EXPECT_FLOAT_EQ(e.bestScore, kEnemyClosedLaneScore);
  EXPECT_FLOAT_EQ(e.x, 401.0f);
  // Even with no lane better than the closed score the craft takes one step of 2 units, from 401
  // to 403.
  EXPECT_FLOAT_EQ(e.y, 403.0f);
  EXPECT_EQ(e.laneDir, 1);
}

// An enemy between junctions, travelling +y, its four lane scores distinct.
TEST_F(EnemyTest, BetweenJunctionsSightOfThePlayerTurnsItAtOnce) {
  struct Case {
    const char* what;
    float rx, ry;
    bool chase;
    float wallX, wallY;  // a zone wall (255), 0 for none
    bool reverse, scared;
    int wantDx, wantDy;
  };
  const Case cases[] = {
      {"in its row, clear: takes +x", 601, 611, true, 0, 0, false, false, 1, 0},
      {"in its row behind it: takes -x", 201, 595, true, 0, 0, false, false, -1, 0},
      {"in its row, a wall on a sampled point", 601, 611, true, 497, 601, false, false, 0, 1},
      {"in its column, clear: takes -y", 405, 401, true, 0, 0, false, false, 0, -1},
      {"in its column, a wall between", 405, 401, true, 401, 505, false, false, 0, 1},
      {"diagonal: nothing seen", 601, 801, true, 0, 0, false, false, 0, 1},
      {"not chasing: nothing seen", 601, 611, false, 0, 0, false, false, 0, 1},
      {"scared: nothing seen", 601, 611, true, 0, 0, false, true, 0, 1},
      {"reverse request: back along the lane", 601, 801, true, 0, 0, true, false, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.wallX != 0) zoneAt(c.wallX, c.wallY, 255);
    ShipRecord e;
    inPlay(e, 401, 601);
    e.laneCooldown = 5.0f;
    const float scores[4] = {1, 2, 3, 4};
    // The scores differ so that bestScore, set to 1, matches just the first of them.
    for (int i = 0; i < 4; ++i) e.laneScore[i] = scores[i];
    e.bestScore = 1;
    e.reverseRequest = c.reverse;
    e.scared = c.scared;
    e.enemyUpdate(c.rx, c.ry, c.chase, c.rx, c.ry);
    // The aim drift may slide the craft up to a unit across its lane.
    EXPECT_NEAR(e.x - 401.0f, 2.0f * float(c.wantDx), 1.01f);
    // A step is 2 units, so a tolerance of 1.01 allows the drift and still tells a step from none:
    // for a wanted +y the offset must lie between 0.99 and 3.01.
    EXPECT_NEAR(e.y - 601.0f, 2.0f * float(c.wantDy), 1.01f);
    // laneDir is 1 for +y, -1 for -y, 3 for +x and -3 for -x, so a wantDx of -1 expects -3.
    EXPECT_EQ(e.laneDir, c.wantDx != 0 ? 3 * c.wantDx : c.wantDy);
    EXPECT_FALSE(e.reverseRequest);
  }
}

TEST_F(EnemyTest, ScaredEndsAtTheThirdJunctionDecision) {
  junction(400, 400);
  ShipRecord e;
  inPlay(e, 401, 401);
  e.scared = true;
  e.scaredJunctions = 2;
  for (int decision = 1; decision <= 3; ++decision) {
    EXPECT_TRUE(e.scared) << "before decision " << decision;
    // The update moves the craft off the junction, so it is put back each time to make the next
    // call a junction decision again. With scaredJunctions at 2, two decisions leave it scared and
    // the third ends it.
    inPlay(e, 401, 401);
    e.enemyUpdate(401, 900, true, 401, 900);
  }
  EXPECT_FALSE(e.scared);
}

// Fire decisions of an enemy at (401, 401) moving +y toward a player straight ahead.
class FireDecisionTest : public test::LaneFixture {
 protected:
  // Runs `calls` decisions as enemyUpdate makes them; returns how many said fire.
  static int decide(ShipRecord& e, float rx, float ry, int32_t dx, int32_t dy, int calls) {
    int fires = 0;
    for (int i = 0; i < calls; ++i) {
      // Refreshed before every call because a decision can itself slide the craft sideways, which
      // changes the distance to the player.
      e.refDX = truncatedDistance(rx - e.x);
      e.refDY = truncatedDistance(ry - e.y);
      fires += e.fireDecision(rx, ry, dx, dy) ? 1 : 0;
    }
    return fires;
  }
};

TEST_F(FireDecisionTest, FiresAlongAClearLineWithinRangeOnceArmed) {
  struct Case {
    const char* what;
    float rx, ry;
    int32_t dy;
    uint8_t obstacle;  // height on the line, 0 for none
    bool wantFire;
  };
  // The craft stands at y 401, so a player at 720 is 319 units ahead and one at 721 is 320, the
  // first distance out of range. The obstacle at y 560 lies between them. In the last case the
  // player is 430 - 401 = 29 units across.
  const Case cases[] = {
      {"319 units ahead", 401, 720, 1, 0, true},
      {"320 units ahead: out of range", 401, 721, 1, 0, false},
      {"moving away from him", 401, 720, -1, 0, false},
      {"a block above 251 between", 401, 720, 1, 252, false},
      {"height 251 does not block", 401, 720, 1, 251, true},
      {"beside the lane, more than 22 across", 430, 720, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.obstacle != 0) heightAt(401, 560, c.obstacle);
    ShipRecord e;
    inPlay(e, 401, 401);
    e.fireArmed = false;
    e.fireDecisionTimer = -1.0f;
    // The first decision only arms; every fifth call at TimeFactor 1 decides again.
    const int fires = decide(e, c.rx, c.ry, 0, c.dy, 2000);
    if (c.wantFire) {
      EXPECT_GT(fires, 0);
      // The 2000 calls hold 400 decisions, so about 31 shots are expected. The limit of 80 leaves
      // room for chance but still catches a rate that is far too high.
      EXPECT_LT(fires, 400 / 5);  // about 1 in 13 of 400 decisions
    } else {
      EXPECT_EQ(fires, 0);
    }
  }
}

TEST_F(FireDecisionTest, NeverFiresOnTheDecisionThatArms) {
  ShipRecord e;
  inPlay(e, 401, 401);
  for (uint32_t seed = 0; seed < 50; ++seed) {
    seedRandom(seed);
    e.fireArmed = false;
    e.fireDecisionTimer = -1.0f;
    EXPECT_EQ(decide(e, 401, 600, 0, 1, 1), 0);
    EXPECT_TRUE(e.fireArmed);
    // From 3 the timer passes 2, 1 and 0 and reaches -1 after four more calls; the call after that
    // decides again, which gives the rhythm of one decision in five calls.
    EXPECT_FLOAT_EQ(e.fireDecisionTimer, 3.0f);
  }
}

TEST_F(FireDecisionTest, TurnBackSurvivesOnlyAFiringFrame) {
  ShipRecord e;
  inPlay(e, 401, 401);
  e.fireArmed = true;
  bool sawFire = false, sawQuiet = false;
  for (int i = 0; i < 2000 && !(sawFire && sawQuiet); ++i) {
    // Set again before each call, since a call that does not fire clears it. The loop ends once
    // both outcomes have been seen, and 2000 calls is only its upper limit.
    e.turnBackRequest = true;
    const bool fired = decide(e, 401, 600, 0, 1, 1) == 1;
    EXPECT_EQ(e.turnBackRequest, fired);
    (fired ? sawFire : sawQuiet) = true;
  }
  EXPECT_TRUE(sawFire);
  EXPECT_TRUE(sawQuiet);
}

TEST_F(FireDecisionTest, AimDriftCentresTheCraftOnThePlayersLine) {
  struct Case {
    const char* what;
    uint8_t zoneUnder;
    float wantX;
  };
  // 200 units to the player: ten 20-unit walk steps of 0.1 each.
  const Case cases[] = {
      {"open lane", 0, 404.0f},
      {"zone 180 still lets it drift", 180, 404.0f},
      {"zone above 180 holds it", 181, 405.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    zoneAt(404.5f, 401, c.zoneUnder);
    ShipRecord e;
    inPlay(e, 405, 401);
    decide(e, 400, 601, 0, 1, 1);
    EXPECT_NEAR(e.x, c.wantX, 1e-3);
    // The drift carries lastX along with x, so the two are equal afterwards.
    EXPECT_FLOAT_EQ(e.lastX, e.x);
    EXPECT_FLOAT_EQ(e.y, 401.0f);  // never along its own lane
  }
}

TEST_F(EnemyTest, ARecordThatBarelyMovesWarpsAway) {
  struct Case {
    const char* what;
    float perFrame;
    bool wantWarp;
  };
  const Case cases[] = {
      {"standing still", 0.0f, true},
      {"3.75 units in 25 time units", 0.15f, true},
      {"6.25 units in 25 time units", 0.25f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    test::SoundLog sounds;
    ShipRecord e;
    inPlay(e, 401, 401);
    // The reference is 99 units away on each axis, near enough for the warp sound to be heard.
    e.refX = 500, e.refY = 500;
    // The sample comes at 30 time units, the judgement 25 later.
    for (int f = 0; f < 55; ++f) {
      e.stuckCheck();
      e.x += c.perFrame;
      ASSERT_FALSE(e.entering) << "frame " << f;
    }
    // This is call 56, the one that judges. Movement of 3.75 units since the sample counts as
    // stuck and 6.25 does not.
    e.stuckCheck();
    EXPECT_EQ(e.entering, c.wantWarp);
    EXPECT_EQ(activeWarpFlashes(), c.wantWarp ? 1 : 0);
    EXPECT_EQ(sounds.numbers(), c.wantWarp ? std::vector<int>{18} : std::vector<int>{});
  }
}

TEST_F(EnemyTest, StuckFarFromItsReferenceWarpsUnheard) {
  test::SoundLog sounds;
  ShipRecord e;
  inPlay(e, 401, 401);
  e.refX = 401, e.refY = 801;  // 400 away
  for (int f = 0; f < 56; ++f) e.stuckCheck();
  EXPECT_TRUE(e.entering);
  EXPECT_EQ(activeWarpFlashes(), 1);
  EXPECT_TRUE(sounds.numbers().empty());
}

TEST_F(EnemyTest, BackAtALoggedJunctionItReversesOrWarps) {
  bool reversed = false, warped = false;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    SetUp();
    junction(400, 400);
    seedRandom(seed);
    ShipRecord e;
    inPlay(e, 401, 401);
    // The third entry is 4 and 5 units from the craft on the two axes, close enough to count as
    // the same junction.
    const JunctionPoint log[4] = {{100, 100}, {700, 100}, {405, 396}, {900, 900}};
    for (int i = 0; i < 4; ++i) e.junctionLog[i] = log[i];
    // A count of 4 means the log is full, so this visit is the fifth and is compared with the
    // stored points.
    e.junctionCount = 4;
    e.enemyUpdate(1200, 1200, false, 1200, 1200);
    EXPECT_EQ(e.junctionCount, 0);
    // Exactly one of the two answers must be chosen for each seed; the checks after the loop ask
    // that both turn up.
    ASSERT_NE(e.reverseRequest, e.entering);
    reversed = reversed || e.reverseRequest;
    warped = warped || e.entering;
  }
  EXPECT_TRUE(reversed);
  EXPECT_TRUE(warped);

  // Six units off every logged junction is not circling.
  SetUp();
  junction(400, 400);
  ShipRecord e;
  inPlay(e, 401, 401);
  // The first two entries are each 6 units off on one axis and exact on the other, so a miss on a
  // single axis is enough.
  const JunctionPoint log[4] = {{407, 401}, {401, 395}, {300, 300}, {500, 500}};
  for (int i = 0; i < 4; ++i) e.junctionLog[i] = log[i];
  e.junctionCount = 4;
  e.enemyUpdate(1200, 1200, false, 1200, 1200);
  EXPECT_EQ(e.junctionCount, 5);
  EXPECT_FALSE(e.reverseRequest);
  EXPECT_FALSE(e.entering);
}

TEST_F(EnemyTest, TheFirstFourJunctionsAreLogged) {
  ShipRecord e;
  for (int i = 0; i < 5; ++i) {
    const float x = 401.0f + 128.0f * float(i);
    junction(x - 1, 401 - 1);
    inPlay(e, x, 401);
    e.enemyUpdate(1500, 1500, false, 1500, 1500);
  }
  EXPECT_EQ(e.junctionCount, 5);
  // The log holds the craft's own position on arrival, 401, 529, 657 and 785, not the junction
  // corner one unit lower. The fifth visit raises the count but leaves these entries alone.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(e.junctionLog[i].x, 401 + 128 * i);
}

TEST_F(EnemyTest, RandomJumpComesBackNearTheChasedPointOrTheRadarTarget) {
  struct Case {
    const char* what;
    float refX, refY;  // the enemy stands at (100, 100)
    bool mayJump;
    float nearX, nearY, lo, hi;  // where the entry point lies, per axis
  };
  const Case cases[] = {
      {"far on both axes: near the chased point", 1000, 1000, true, 1000, 1000, 180, 539},
      {"far on one axis: near the radar target", 600, 100, true, 1200, 1300, 130, 389},
      {"within 400 on both axes: stays", 450, 450, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int jumps = 0;
    for (uint32_t seed = 0; seed < 30; ++seed) {
      SetUp();  // no spawn points: the entry point stays where the jump chose it
      seedRandom(seed);
      ShipRecord e;
      inPlay(e, 100, 100);
      e.refX = c.refX, e.refY = c.refY;
      // Already below 0, so the very next call draws a chance to jump. The timer and jumpRefX are
      // renewed whether or not the draw succeeds.
      e.jumpTimer = -0.5f;
      const bool jumped = e.randomJump(1200, 1300);
      EXPECT_GE(e.jumpTimer, 120.0f);
      EXPECT_LT(e.jumpTimer, 320.0f);
      EXPECT_FLOAT_EQ(e.jumpRefX, 1200.0f);
      if (!jumped) {
        EXPECT_TRUE(e.active);
        continue;
      }
      ++jumps;
      EXPECT_TRUE(e.entering);
      EXPECT_FALSE(e.active);
      EXPECT_FLOAT_EQ(e.entryTimer, 100.0f - 1.0f);  // the first re-entry call has run
      EXPECT_EQ(activeWarpFlashes(), 1);
      // Distances are absolute because the entry point may lie on either side of the point it was
      // chosen around.
      const float ax = std::abs(float(e.entryX) - c.nearX),
                  ay = std::abs(float(e.entryY) - c.nearY);
      EXPECT_TRUE(ax >= c.lo && ax <= c.hi) << e.entryX;
      EXPECT_TRUE(ay >= c.lo && ay <= c.hi) << e.entryY;
    }
    if (c.mayJump) EXPECT_GT(jumps, 0);
    else EXPECT_EQ(jumps, 0);
  }
}

TEST_F(EnemyTest, TheJumpTimerRunsWhileOffTheField) {
  ShipRecord e;
  inPlay(e, 100, 100);
  e.refX = e.refY = 1000;
  e.jumpTimer = -0.5f;
  e.active = false;
  EXPECT_FALSE(e.randomJump(1200, 1300));
  // Off the field the timer still loses one unit per call, but an expired timer neither jumps nor
  // is renewed.
  EXPECT_FLOAT_EQ(e.jumpTimer, -1.5f);
}

class CampingTest : public test::LaneFixture {
 protected:
  void SetUp() override {
    LaneFixture::SetUp();
    // A junction in every spawn cell, so the entry lands within a cell of the wanted point.
    for (int y = 8; y < 1536; y += 64)
      for (int x = 8; x < 1536; x += 64) junction(float(x), float(y));
    // Built after the junctions are marked, because it reads them from zoneMap. The grid outlives
    // the test, so TearDown clears it; the random jump test depends on finding no spawn points.
    spawnPoints.build(zoneMap);
  }
  void TearDown() override {
    spawnPoints.clear();
    LaneFixture::TearDown();
  }
};

TEST_F(CampingTest, StandingStillIsCampingAfter230TimeUnitsPastTheSample) {
  struct Case {
    const char* what;
    float moveBetween;  // moved between the sample and the judgement
    bool wantCamping;
  };
  const Case cases[] = {
      {"not moved", 0, true},
      {"21 units", 21, true},
      {"22 units", 22, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShipRecord p;
    inPlay(p, 800, 800, 3.2f, kPlayerCraftList);
    int firstTrue = -1;
    for (int f = 1; f <= 600 && firstTrue < 0; ++f) {
      // Call 300 falls between the sample on call 251 and the judgement on call 481, so only this
      // shift decides the result.
      if (f == 300) p.x += c.moveBetween;
      if (p.campingCheck()) firstTrue = f;
    }
    // Sample on call 251 (timer 250), judgement 230 time units later.
    EXPECT_EQ(firstTrue, c.wantCamping ? 481 : -1);
  }
}

TEST_F(CampingTest, OnlyThePlayersCraftInPlayCamps) {
  ShipRecord e;
  inPlay(e, 800, 800);
  ShipRecord p;
  inPlay(p, 800, 800, 3.2f, kPlayerCraftList);
  p.active = false;
  // 600 calls go well past call 481, where a player's craft standing still in play would report
  // camping.
  for (int f = 0; f < 600; ++f) {
    EXPECT_FALSE(e.campingCheck());
    EXPECT_FALSE(p.campingCheck());
  }
}

TEST_F(CampingTest, TheChosenEnemyComesBackNearTheCampingPlayer) {
  struct Case {
    const char* what;
    float ex, ey;
    bool wantComeBack;
  };
  // The player is at (800, 800). The second enemy is 130 and 50 units away and comes back, since
  // one axis at 130 is enough; the third is 120 away on both and stays.
  const Case cases[] = {
      {"far away", 200, 200, true},
      {"130 away on one axis", 930, 850, true},
      {"within 130 on both axes", 920, 920, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint32_t seed = 0; seed < 10; ++seed) {
      // SetUp is not run again for each seed, so the flash left by the previous one must be
      // cleared for the count of 1 to hold.
      clearEffectTables();
      seedRandom(seed);
      test::SoundLog sounds;
      ShipRecord e;
      inPlay(e, c.ex, c.ey);
      e.refX = e.refY = 800;  // the player
      e.campResponse(false);
      EXPECT_TRUE(e.active);
      e.campResponse(true);
      EXPECT_EQ(e.entering, c.wantComeBack);
      if (!c.wantComeBack) continue;
      EXPECT_FALSE(e.active);
      EXPECT_FALSE(e.seekingSpawn);  // the spawn point was found at once
      // Two time units have already gone from the 50 when campResponse returns.
      EXPECT_FLOAT_EQ(e.entryTimer, 50.0f - 2.0f);
      // The wanted point is 64 to 255 units off on each axis; its spawn point lies in its cell.
      EXPECT_LT(std::abs(e.entryX - 800), 255 + 64);
      EXPECT_LT(std::abs(e.entryY - 800), 255 + 64);
      EXPECT_EQ(activeWarpFlashes(), 1);
      // Hearing depends on where the enemy vanished, not where it returns: from (200, 200) it is
      // 600 units off and silent, from (930, 850) it is heard.
      const bool heard = std::abs(c.ex - 800) < 380 && std::abs(c.ey - 800) < 380;
      EXPECT_EQ(sounds.numbers(), heard ? std::vector<int>{18} : std::vector<int>{});
    }
  }
}

}  // namespace
}  // namespace hxd
