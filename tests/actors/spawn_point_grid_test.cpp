#include "actors/spawn_point_grid.h"

#include <gtest/gtest.h>

#include "land_fixture.h"

namespace hxd {
namespace {

class SpawnPointGridTest : public test::LandFixture {
 protected:
  SpawnPointGrid grid;
};

TEST_F(SpawnPointGridTest, PointLiesEightUnitsPastTheNode) {
  setZone(0, 0, 200);
  grid.build(zoneMap);
  SpawnPoint p{5, 5};
  ASSERT_TRUE(grid.nearest(p));
  EXPECT_EQ(p.x, 8);
  EXPECT_EQ(p.y, 8);
}

TEST_F(SpawnPointGridTest, NoNodesMeansNoPoints) {
  setZone(10, 10, 199);
  setZone(20, 20, 201);
  grid.build(zoneMap);
  for (SpawnPoint p :
       {SpawnPoint{0, 0}, SpawnPoint{768, 768}, SpawnPoint{1535, 10}, SpawnPoint{-50, 4000}}) {
    const SpawnPoint before = p;
    EXPECT_FALSE(grid.nearest(p));
    EXPECT_EQ(p.x, before.x);
    EXPECT_EQ(p.y, before.y);
  }
}

TEST_F(SpawnPointGridTest, NotBuiltAnswersNothingAndBuildHappensOnce) {
  setZone(50, 50, 200);
  SpawnPoint p{200, 200};
  EXPECT_FALSE(grid.nearest(p));
  grid.build(zoneMap);
  setZone(51, 50, 0);
  setZone(50, 50, 0);
  grid.build(zoneMap);  // already built: keeps its points
  EXPECT_TRUE(grid.nearest(p));
  grid.clear();
  EXPECT_FALSE(grid.nearest(p));
}

TEST_F(SpawnPointGridTest, NodesOfOneJunctionGiveOnePoint) {
  // A junction 3 cells wide and tall (12 x 12 units): the scan skips 33 units after a hit, in x
  // and, after a row with a hit, in y.
  for (int c = 100; c < 103; ++c)
    for (int r = 100; r < 103; ++r) setZone(c, r, 200);
  grid.build(zoneMap);
  EXPECT_EQ(grid.cells[400 / 64][400 / 64].x, 408);
  EXPECT_EQ(grid.cells[400 / 64][400 / 64].y, 408);
  int points = 0;
  for (auto& row : grid.cells)
    for (auto& c : row) points += (c.x != 0 || c.y != 0) ? 1 : 0;
  EXPECT_EQ(points, 1);
}

TEST_F(SpawnPointGridTest, LaterNodeInTheSameCellReplacesTheEarlier) {
  setZone(20, 20, 200);  // (80, 80)
  setZone(28, 28, 200);  // (112, 112), same 64-unit cell [1][1]
  grid.build(zoneMap);
  // The row after a hit is skipped by 33 units, so the second node is met at y 113.
  EXPECT_EQ(grid.cells[1][1].x, 120);
  EXPECT_EQ(grid.cells[1][1].y, 121);
}

TEST_F(SpawnPointGridTest, SearchRunsTowardTheFarSideOfTheField) {
  // Points in four cells around the centre and in the four corners.
  auto put = [&](int row, int column) {
    grid.cells[row][column] = SpawnPoint{column * 64 + 8, row * 64 + 8};
  };
  grid.built = true;
  put(0, 0);
  put(0, 23);
  put(23, 0);
  put(23, 23);
  put(10, 10);
  put(10, 13);
  put(13, 10);
  put(13, 13);
  struct Case {
    SpawnPoint from;
    int wantRow, wantColumn;
  };
  const Case cases[] = {
      // x >= 768 and y >= 768: rows down, columns down from cell (12, 12)
      {{800, 800}, 10, 10},
      // x < 768 and y >= 768: rows down, columns up from (12, 11)
      {{740, 800}, 10, 13},
      // x <= 768 and y < 768: rows up, columns up from (11, 12)
      {{768, 740}, 13, 13},
      // x > 768 and y < 768: rows up, columns down from (11, 12)
      {{800, 740}, 13, 10},
      // its own cell first
      {{13 * 64 + 1, 10 * 64 + 60}, 10, 13},
      // clamped into the grid from outside the field
      {{-100, -100}, 0, 0},
      {{5000, 5000}, 23, 23},
  };
  for (const Case& c : cases) {
    SpawnPoint p = c.from;
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y);
    ASSERT_TRUE(grid.nearest(p));
    EXPECT_EQ(p.x, c.wantColumn * 64 + 8);
    EXPECT_EQ(p.y, c.wantRow * 64 + 8);
  }
}

TEST_F(SpawnPointGridTest, SearchDoesNotLookBackward) {
  grid.built = true;
  grid.cells[20][20] = SpawnPoint{1288, 1288};
  SpawnPoint p{800, 800};  // scans rows and columns downward only
  EXPECT_FALSE(grid.nearest(p));
}

}  // namespace
}  // namespace hxd
