// Cells of the land maps at the field's edges: a look beyond an edge leaves the field, never
// wraps into the row before or after.
#include "actors/land_maps.h"

#include <gtest/gtest.h>

namespace hxd {
namespace {

TEST(LandMaps, LooksPastAnEdgeLeaveTheField) {
  const int32_t last = kMapColumns - 1, bottom = kMapRows - 1;
  const struct {
    int32_t column, row, columns, rows;
    int32_t want;  // column and row of the result, or -1 for outside
    int32_t wantRow;
  } cases[] = {
      {5, 7, 3, -2, 8, 5},
      {last, 7, 1, 0, -1, -1},  // past the right edge: not the next row's first cell
      {0, 7, -1, 0, -1, -1},    // past the left edge: not the row before's last cell
      {last, 7, 0, 1, last, 8},
      {3, 0, 0, -1, -1, -1},
      {3, bottom, 0, 1, -1, -1},
      {0, 0, last, bottom, last, bottom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.column << "," << c.row << " by " << c.columns << "," << c.rows);
    const int32_t got = cellMoved(c.row * kMapRowBytes + c.column, c.columns, c.rows);
    if (c.want < 0) EXPECT_EQ(got, kOutsideCell);
    else EXPECT_EQ(got, c.wantRow * kMapRowBytes + c.want);
  }
  EXPECT_EQ(cellMoved(kOutsideCell, 1, 0), kOutsideCell);
  EXPECT_EQ(cellOf(float(kFieldSize), 0), kOutsideCell);
  EXPECT_EQ(cellOf(-0.5f, 3), 0) << "truncated toward zero, as the game has it";
}

}  // namespace
}  // namespace hxd
