/*
 * Checks the whole-unit distance between two points in a plane, both squared and as a root,
 * against a table of worked cases.
 */
#include "assets/flat_distance.h"

#include <gtest/gtest.h>

namespace hxd {
namespace {

TEST(FlatDistance, TruncatesDifferencesBeforeSquaring) {
  struct Case {
    float x1, y1, x2, y2;
    int32_t squared, distance;
  };
  // Roots are cut, not rounded: 1535 on both axes gives 2 * 2356225 = 4712450, whose root of about
  // 2170.8 becomes 2170.
  const Case cases[] = {
      {0, 0, 3, 4, 25, 5},
      {3, 4, 0, 0, 25, 5},         // symmetric
      {10.9f, 0, 10, 0.9f, 0, 0},  // less than a unit apart on both axes
      {0, 0, 1.9f, 1.9f, 2, 1},    // differences 1 and 1
      {-2.5f, 0, 0, 0, 4, 2},      // trunc(-2.5) is -2
      {0, 0, 1535, 1535, 4712450, 2170},
      {100, 100, 101.5f, 103.99f, 10, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FlatDistanceSquared(c.x1, c.y1, c.x2, c.y2), c.squared)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(FlatDistance(c.x1, c.y1, c.x2, c.y2), c.distance)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

}  // namespace
}  // namespace hxd
