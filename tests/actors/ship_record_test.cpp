#include "actors/ship_record.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "actors/effect_tables.h"
#include "common/c_random.h"
#include "land_fixture.h"

namespace hxd {
namespace {

class ShipRecordTest : public test::LandFixture {
 protected:
  // A craft standing in play at (x, y), on open ground of height 0.
  static void standAt(ShipRecord& r, float x, float y, float heading = 0) {
    r.x = r.lastX = x;
    r.y = r.lastY = y;
    r.cell = r.previousCell = cellOf(x, y);
    r.speed = 4.0f;
    r.heading = heading;
    r.targetHeading = heading;
    r.active = true;
    r.entering = false;
  }
  // One step of the craft without drawing; returns the position it would be drawn at.
  static std::pair<float, float> stepOnce(ShipRecord& r, float dx, float dy) {
    float drawX = -1, drawY = -1;
    r.step(dx, dy, drawX, drawY);
    return {drawX, drawY};
  }
  // A wall of `value` along one column over rows lo..hi, except the gap rows.
  void wallColumn(int column, int lo, int hi, std::initializer_list<int> gaps = {},
                  uint8_t value = 255) {
    for (int row = lo; row <= hi; ++row) {
      bool gap = false;
      for (int g : gaps) gap = gap || g == row;
      if (!gap) setHeight(column, row, value);
    }
  }
};

// The craft stands in cell (25, 25), at x 102 y 101; column 26 (x 104..107) is a wall.
TEST_F(ShipRecordTest, BlockedStepSlidesTowardTheNearestOpening) {
  struct Case {
    const char* what;
    int lo, hi;
    std::initializer_list<int> gaps;
    float wantY;
  };
  const Case cases[] = {
      {"opening two rows toward +y", 18, 32, {27}, 105.0f},
      {"opening two rows toward -y", 18, 32, {23}, 97.0f},
      {"openings at equal distance: -y wins", 18, 32, {23, 27}, 97.0f},
      {"nearer opening wins over -y", 18, 32, {21, 26}, 105.0f},
      {"opening six rows away still found", 10, 30, {}, 105.0f},
      {"no opening within six rows", 18, 32, {}, 101.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    wallColumn(26, c.lo, c.hi, c.gaps);
    ShipRecord r;
    standAt(r, 102.0f, 101.0f);
    r.slideMove(1, 0);
    EXPECT_FLOAT_EQ(r.x, 102.0f);
    EXPECT_FLOAT_EQ(r.y, c.wantY);
  }
}

TEST_F(ShipRecordTest, BlockedVerticalStepSlidesSideways) {
  struct Case {
    const char* what;
    int gapColumn;
    float wantX, wantY;
  };
  // The craft stands in cell (25, 25) at x 101 y 102; row 26 (y 104..107) is a wall over columns
  // 18..32 except the gap. The sideways slide is kept only when it lands in the gap itself.
  const Case cases[] = {
      {"gap beside the blocked cell: through it", 24, 97.0f, 106.0f},
      {"gap two cells away: slide taken back, y left in the wall", 23, 101.0f, 106.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (int column = 18; column <= 32; ++column)
      if (column != c.gapColumn) setHeight(column, 26, 255);
    ShipRecord r;
    standAt(r, 101.0f, 102.0f);
    r.slideMove(0, 1);
    EXPECT_FLOAT_EQ(r.x, c.wantX);
    EXPECT_FLOAT_EQ(r.y, c.wantY);
  }
  // The craft step undoes the move that ended in the wall.
  ShipRecord r;
  standAt(r, 101.0f, 102.0f);
  stepOnce(r, 0, 1);
  EXPECT_FLOAT_EQ(r.x, 101.0f);
  EXPECT_FLOAT_EQ(r.y, 102.0f);
}

TEST_F(ShipRecordTest, StepEndingOffOpenGroundIsUndone) {
  struct Case {
    uint8_t wall;
    float wantX;
    bool wantOnGround;
  };
  // 251 is not open ground but does not block slideMove: the craft step undoes the whole step.
  // 252 blocks inside slideMove already; 250 is still open ground.
  const Case cases[] = {{251, 102.0f, false}, {252, 102.0f, true}, {250, 106.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.wall));
    SetUp();
    wallColumn(26, 0, 383, {}, c.wall);
    ShipRecord r;
    standAt(r, 102.0f, 101.0f);
    auto [drawX, drawY] = stepOnce(r, 1, 0);
    EXPECT_FLOAT_EQ(drawX, c.wantX);
    EXPECT_FLOAT_EQ(drawY, 101.0f);
    EXPECT_FLOAT_EQ(r.x, c.wantX);
    EXPECT_FLOAT_EQ(r.lastX, c.wantX);
    EXPECT_EQ(r.onGround, c.wantOnGround);
  }
}

TEST_F(ShipRecordTest, GroundHeightSetsFlightHeightAndSlopePitch) {
  setHeight(26, 25, 12);
  ShipRecord r;
  standAt(r, 102.0f, 101.0f);
  stepOnce(r, 1, 0);  // onto height 12 from height 0
  EXPECT_FLOAT_EQ(r.z, 27.0f);
  EXPECT_FLOAT_EQ(r.pitch, 48.0f);
  setHeight(27, 25, 12);
  stepOnce(r, 1, 0);  // level ground keeps the last pitch
  EXPECT_FLOAT_EQ(r.pitch, 48.0f);
}

TEST_F(ShipRecordTest, BumpIntoAWallLeavesThePitchAsItWas) {
  struct Case {
    const char* what;
    uint8_t wall;
    float dx, dy;
  };
  // The craft stands in cell (25, 25) at x 102 y 101 on height 0, pitched 48 by an earlier slope.
  // Column 26 and row 26 are walls; 251 passes slideMove and is undone by the step, 255 blocks
  // x inside slideMove but leaves a blocked y for the step to undo.
  const Case cases[] = {
      {"x into 251", 251, 1, 0},
      {"y into 255", 255, 0, 1},
      {"y into 251", 251, 0, 1},
      {"diagonal into 255", 255, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    wallColumn(26, 0, 383, {}, c.wall);
    for (int column = 0; column < 384; ++column) setHeight(column, 26, c.wall);
    ShipRecord r;
    standAt(r, 102.0f, 101.0f);
    r.pitch = 48.0f;
    for (int i = 0; i < 3; ++i) {
      stepOnce(r, c.dx, c.dy);
      EXPECT_FLOAT_EQ(r.pitch, 48.0f) << "bump " << i;
      EXPECT_FLOAT_EQ(r.x, 102.0f);
      EXPECT_FLOAT_EQ(r.y, 101.0f);
    }
    // Away from the wall over level ground the pitch stays; the next real slope counts from the
    // cell the craft stood on, not from the wall.
    stepOnce(r, -1, 0);
    EXPECT_FLOAT_EQ(r.pitch, 48.0f);
    setHeight(23, 25, 5);
    stepOnce(r, -1, 0);
    EXPECT_EQ(r.cell, cellOf(94.0f, 101.0f));
    EXPECT_FLOAT_EQ(r.pitch, 20.0f);
  }
}

TEST_F(ShipRecordTest, OutsideTheFieldIsWall) {
  // The bytes beyond column 383 of each row and beyond row 383 lie outside the field: open ground
  // there must not count.
  for (int row = 0; row < kMapRows; ++row)
    for (int column = kMapColumns; column < kMapRowBytes; ++column)
      height[size_t(row * kMapRowBytes + column)] = 0;

  ShipRecord r;
  standAt(r, 1534.0f, 800.0f);
  stepOnce(r, 1, 0);
  EXPECT_FLOAT_EQ(r.x, 1534.0f) << "stepped off the +x edge";

  standAt(r, 1.0f, 800.0f);
  stepOnce(r, -1, 0);
  EXPECT_FLOAT_EQ(r.x, 1.0f) << "stepped off the -x edge";

  standAt(r, 800.0f, 1534.0f);
  stepOnce(r, 0, 1);
  EXPECT_FLOAT_EQ(r.y, 1534.0f) << "stepped off the +y edge";

  // In column 0 the side search toward -x would wrap into the previous row's unused bytes.
  for (int column = 0; column <= 10; ++column) setHeight(column, 101, 255);
  standAt(r, 1.0f, 402.0f);  // row 100, column 0
  r.slideMove(0, 1);
  EXPECT_FLOAT_EQ(r.x, 1.0f) << "found an opening outside the field";

  // Rows below the last one: a wall along the top edge with nothing open inside the field.
  SetUp();
  for (int row = 377; row < kMapRows; ++row) setHeight(200, row, 255);
  standAt(r, 798.0f, 1533.0f);  // column 199, row 383
  r.slideMove(1, 0);
  EXPECT_FLOAT_EQ(r.x, 798.0f);
  EXPECT_FLOAT_EQ(r.y, 1533.0f) << "slid toward an opening beyond the last row";
}

TEST_F(ShipRecordTest, HeadingTurnsTheShortWayAndSnapsToTheTarget) {
  struct Case {
    const char* what;
    float start;
    float dx, dy;
    float target;
    float firstStep;  // heading after one frame
    int frames;       // frames until the heading equals the target
  };
  const Case cases[] = {
      {"350 toward +y turns through 360 to 0", 350, 0, 1, 0, 358, 2},
      {"30 toward 315 turns through 0", 30, 1, 1, 315, 22, 9},
      {"100 toward 315 turns through 180 and 270", 100, 1, 1, 315, 108, 27},
      {"0 toward -x", 0, -1, 0, 90, 8, 11},
      {"at the target already", 180, 0, -1, 180, 180, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShipRecord r;
    standAt(r, 700.0f, 700.0f, c.start);
    stepOnce(r, c.dx, c.dy);
    EXPECT_FLOAT_EQ(r.targetHeading, c.target);
    EXPECT_FLOAT_EQ(r.heading, c.firstStep);
    int frames = 1;
    while (r.heading != c.target && frames < 100) {
      const float before = r.heading;
      stepOnce(r, c.dx, c.dy);
      ++frames;
      EXPECT_GE(r.heading, 0.0f);
      EXPECT_LE(r.heading, 360.0f);
      EXPECT_NE(r.heading, before);
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_FLOAT_EQ(r.heading, c.target);
  }
}

// The last axis faced is what diagonal fire shoots along: it holds through a diagonal turn and
// follows the heading once that settles on an axis again.
TEST_F(ShipRecordTest, StepsNoteTheLastHeadingAlongAnAxis) {
  ShipRecord r;
  standAt(r, 700.0f, 700.0f, 0);
  EXPECT_FLOAT_EQ(r.straightHeading, -1.0f);
  stepOnce(r, 0, 1);
  EXPECT_FLOAT_EQ(r.straightHeading, 0.0f);
  for (int i = 0; i < 20; ++i) stepOnce(r, -1, 1);
  EXPECT_FLOAT_EQ(r.heading, 45.0f);
  EXPECT_EQ(axisOfHeading(r.straightHeading), 1);
  for (int i = 0; i < 20; ++i) stepOnce(r, -1, 0);
  EXPECT_FLOAT_EQ(r.heading, 90.0f);
  EXPECT_FLOAT_EQ(r.straightHeading, 90.0f);
}

TEST_F(ShipRecordTest, BankLeansIntoTheTurnAndLevelsAfterIt) {
  ShipRecord r;
  standAt(r, 700.0f, 700.0f, 0);
  stepOnce(r, -1, 0);  // turning toward 90, increasing: leans 8 per frame
  EXPECT_FLOAT_EQ(r.bank, -8.0f);
  for (int i = 0; i < 10; ++i) stepOnce(r, -1, 0);
  EXPECT_FLOAT_EQ(r.heading, 90.0f);
  EXPECT_FLOAT_EQ(r.bank, -78.0f);  // ten frames of turning, then 2 back toward level
  for (int i = 0; i < 37; ++i) stepOnce(r, -1, 0);
  EXPECT_FLOAT_EQ(r.bank, -4.0f);
  stepOnce(r, -1, 0);
  EXPECT_FLOAT_EQ(r.bank, 0.0f);  // snapped once strictly within 4 of level
}

TEST_F(ShipRecordTest, NothingMovesAtTimeFactorZero) {
  TimeFactor = 0;
  ShipRecord r;
  standAt(r, 700.0f, 700.0f, 100);
  r.bank = 12;
  stepOnce(r, 1, 1);
  EXPECT_FLOAT_EQ(r.x, 700.0f);
  EXPECT_FLOAT_EQ(r.y, 700.0f);
  EXPECT_FLOAT_EQ(r.heading, 100.0f);
  EXPECT_FLOAT_EQ(r.bank, 12.0f);
}

TEST_F(ShipRecordTest, ValueOperationsStayInBounds) {
  ShipRecord r;
  r.damage = 10;
  EXPECT_EQ(r.repair(25), 100);
  EXPECT_EQ(r.damage, 0);
  r.damage = 40;
  EXPECT_EQ(r.repair(0), 60);  // only reads the shield
  EXPECT_EQ(r.damage, 40);
  EXPECT_EQ(r.repair(25), 85);

  r.ammo = 900;
  EXPECT_EQ(r.addAmmo(300), 1000);
  r.ammo = 100;
  EXPECT_EQ(r.addAmmo(300), 400);

  r.weaponLevel = 4;
  EXPECT_FALSE(r.raiseWeapon());
  EXPECT_EQ(r.weaponLevel, 5u);
  EXPECT_TRUE(r.raiseWeapon());
  EXPECT_EQ(r.weaponLevel, 5u);
}

class ReenterTest : public ShipRecordTest {
 protected:
  void SetUp() override {
    ShipRecordTest::SetUp();
    clearEffectTables();
    seedRandom(7);
    // The only lane node, cell (180, 180): spawn point (728, 728), which the search toward the
    // far side reaches from (nearly) every wanted point.
    setHeight(182, 182, 20);
    setZone(180, 180, 200);
    spawnPoints.build(zoneMap);
  }
  static int activeWarpFlashes() {
    int n = 0;
    for (const auto& w : warpFlashes) n += w.anim.active ? 1 : 0;
    return n;
  }
  // Runs the re-entry until the record is placed; returns the frames it took.
  static int untilPlaced(ShipRecord& r) {
    int frames = 0;
    while (!r.placed && frames < 1000) {
      r.reenter();
      ++frames;
    }
    return frames;
  }
};

TEST_F(ReenterTest, OtherRecordsEnterAtTheSpawnPointAfterTheirDelay) {
  ShipRecord r;
  r.listId = 101;  // a pick-up
  r.refX = r.refY = 1400.0f;
  standAt(r, 1000.0f, 1000.0f);
  r.reenter();
  EXPECT_FALSE(r.active);
  EXPECT_TRUE(r.entering);
  EXPECT_GE(r.entryTimer, 50.0f - 2.0f);  // 50..149, less the two time units of this frame
  const int frames = untilPlaced(r);
  EXPECT_GE(frames, 24);  // the timer counts down twice per frame while it waits
  EXPECT_LE(frames, 76);
  EXPECT_TRUE(r.active);
  EXPECT_FALSE(r.entering);
  EXPECT_FLOAT_EQ(r.x, 728.0f);
  EXPECT_FLOAT_EQ(r.y, 728.0f);
  EXPECT_FLOAT_EQ(r.lastX, 728.0f);
  EXPECT_FLOAT_EQ(r.z, 35.0f);
  EXPECT_FLOAT_EQ(r.laneCooldown, -1.0f);
  EXPECT_EQ(activeWarpFlashes(), 1);
  EXPECT_EQ(warpFlashes[0].x, 728);
  EXPECT_EQ(warpFlashes[0].z, 35);
}

TEST_F(ReenterTest, NoSpawnPointNearTheReferenceMeansNoEntry) {
  ShipRecord r;
  r.listId = 101;
  r.refX = 700.0f;  // within 170 of the only spawn point on both axes
  r.refY = 860.0f;
  r.reenter();
  for (int i = 0; i < 500; ++i) r.reenter();
  EXPECT_FALSE(r.active);
  EXPECT_FALSE(r.placed);
  EXPECT_EQ(activeWarpFlashes(), 0);
}

TEST_F(ReenterTest, WithoutSpawnPointsTheRecordKeepsSeeking) {
  spawnPoints.clear();
  spawnPoints.build(nullptr);  // every cell reads as wall: no lane nodes
  ShipRecord r;
  r.listId = 101;
  r.reenter();
  const int x = r.entryX, y = r.entryY;
  for (int i = 0; i < 300; ++i) r.reenter();
  EXPECT_TRUE(r.seekingSpawn);
  EXPECT_EQ(r.entryX, x);  // the same random point, asked again every frame
  EXPECT_EQ(r.entryY, y);
  EXPECT_LT(r.entryTimer, 0.0f);
}

TEST_F(ReenterTest, PlayerWaitsPlacedUntilFire) {
  ShipRecord r;
  r.listId = kPlayerCraftList;
  r.enterNow = false;
  standAt(r, 1000.0f, 1000.0f);
  r.reenter();
  untilPlaced(r);
  EXPECT_TRUE(r.placed);
  EXPECT_FALSE(r.active);
  for (int i = 0; i < 10; ++i) r.reenter();
  EXPECT_FALSE(r.active);
  EXPECT_EQ(activeWarpFlashes(), 0);

  r.enterNow = true;  // fire pressed
  r.reenter();
  EXPECT_TRUE(r.active);
  EXPECT_FALSE(r.enterNow);
  EXPECT_FLOAT_EQ(r.x, 728.0f);
  EXPECT_EQ(activeWarpFlashes(), 1);

  // Once in play the craft step moves it again.
  stepOnce(r, 1, 0);
  EXPECT_FLOAT_EQ(r.x, 732.0f);
}

TEST_F(ReenterTest, FullWarpFlashTableStillCompletesTheEntry) {
  for (int i = 0; i < kWarpFlashCount; ++i) ASSERT_TRUE(startWarpFlash(i, i, i));
  EXPECT_FALSE(startWarpFlash(1, 1, 1));
  ShipRecord r;
  r.listId = 101;
  r.refX = r.refY = 1400.0f;
  r.reenter();
  untilPlaced(r);
  EXPECT_TRUE(r.active);
}

}  // namespace
}  // namespace hxd
