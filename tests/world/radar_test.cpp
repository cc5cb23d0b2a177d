/*
 * Checks Radar::bearing, the angle from the first point to the second times 57, cut toward zero,
 * with 360 added when the second point lies to the left.
 */
#include "world/radar.h"

#include <gtest/gtest.h>

namespace hxd {
namespace {

TEST(RadarBearing, SevenFiftySevenDegreesToTheRadian) {
  struct Case {
    int x1, y1, x2, y2;
    int want;
  };
  // Vertical pairs give exactly 90 or -90, though 1.5708 x 57 = 89.5 would be cut to 89.
  const Case cases[] = {
      {0, 0, 10, 0, 0},      {0, 0, 10, 10, 44},   // atan2 = 0.785..., x 57 = 44.77
      {0, 0, 10, -10, -44},  {0, 0, -10, 0, 539},  // pi x 57 + 360 = 539.07
      {0, 0, -10, -10, 225},                       // -2.356 x 57 + 360 = 225.7
      {0, 0, 0, 5, 90},      {0, 0, 0, -5, -90},  {3, 3, 3, 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Radar::bearing(c.x1, c.y1, c.x2, c.y2), c.want)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

}  // namespace
}  // namespace hxd
