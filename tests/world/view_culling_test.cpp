/*
 * Checks the view volume that decides which boxes may be skipped when drawing. Matrices like the
 * game's are built by hand, passed to set(), and mayShow() is asked about boxes around the edges
 * of the view. Where the answer is unknown the box must be shown, since wrongly skipping one would
 * leave a hole in the picture.
 */
#include "world/view_culling.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hxd {
namespace {

// The game's projection (80 degrees, 1.33, planes 1 and 1500), column-major.
void perspective(float m[16]) {
  // The tangent takes half of the 80 degree vertical angle.
  const float f = 1.0f / std::tan(40.0f * 3.14159265f / 180.0f);
  const float n = 1.0f, far = 1500.0f;
  for (int i = 0; i < 16; ++i) m[i] = 0;
  m[0] = f / 1.33f;
  m[5] = f;
  m[10] = (far + n) / (n - far);
  m[11] = -1;
  m[14] = 2 * far * n / (n - far);
}

void translation(float m[16], float x, float y, float z) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
  m[12] = x, m[13] = y, m[14] = z;
}

BoundingBox box(float x0, float y0, float z0, float x1, float y1, float z1) {
  BoundingBox b;
  b.min[0] = x0, b.min[1] = y0, b.min[2] = z0;
  b.max[0] = x1, b.max[1] = y1, b.max[2] = z1;
  // Must be cleared, because a box still marked empty is shown whatever its corners are.
  b.empty = false;
  return b;
}

TEST(ViewVolume, SkipsOnlyBoxesWhollyOutsideOnePlane) {
  float p[16], m[16];
  perspective(p);
  // The camera 400 above the point (768, 768) of the ground, looking down.
  translation(m, -768, -768, -400);
  ViewVolume v;
  v.set(p, m);
  struct Case {
    const char* what;
    BoundingBox b;
    bool shown;
  };
  // At depth 400 the half width is 400 x 0.839 x 1.33 = 446, so the ground is seen from x = 322 to
  // 1214: a box starting at 1200 is in, one at 1220 is out. The far plane lies at z = 400 - 1500 =
  // -1100. The last box surrounds the camera and has no corner in view, yet is not wholly outside
  // one plane.
  const Case cases[] = {
      {"under the camera", box(700, 700, 0, 800, 800, 50), true},
      {"straddling the left edge", box(0, 700, 0, 500, 800, 50), true},
      {"far to the left", box(0, 700, 0, 200, 800, 50), false},
      {"far beyond +y", box(700, 1300, 0, 800, 1500, 50), false},
      {"just inside the right edge (half width 446 at depth 400)", box(1200, 700, 0, 1300, 800, 0),
       true},
      {"just beyond the right edge", box(1220, 700, 0, 1300, 800, 0), false},
      {"beyond the far plane", box(700, 700, -1200, 800, 800, -1150), false},
      {"above the camera", box(700, 700, 500, 800, 800, 600), false},
      {"around the camera", box(0, 0, 0, 1536, 1536, 1000), true},
  };
  for (const Case& c : cases) EXPECT_EQ(v.mayShow(c.b), c.shown) << c.what;
}

TEST(ViewVolume, UnknownMatricesOrEmptyBoxesAreShown) {
  float zero[16] = {};
  ViewVolume v;
  v.set(zero, zero);  // what GL leaves without a context
  // With the real matrices this box would be far outside, so a true answer here comes from the
  // lack of usable planes.
  EXPECT_TRUE(v.mayShow(box(5000, 5000, 0, 5001, 5001, 1)));
  ViewVolume fresh;
  EXPECT_TRUE(fresh.mayShow(box(5000, 5000, 0, 5001, 5001, 1)));

  float p[16], m[16];
  perspective(p);
  translation(m, -768, -768, -400);
  v.set(p, m);
  EXPECT_TRUE(v.mayShow(BoundingBox{}));
}

TEST(ViewVolume, BoundsCoverEveryVertex) {
  GameObjData d;
  d.vertices = {1, 2, 3, -4, 5, 0.5f, 2, -6, 9};
  // The lowest and highest values of an axis come from different vertices, so each axis has to be
  // followed separately.
  const BoundingBox b = boundsOf(d);
  ASSERT_FALSE(b.empty);
  EXPECT_FLOAT_EQ(b.min[0], -4);
  EXPECT_FLOAT_EQ(b.max[0], 2);
  EXPECT_FLOAT_EQ(b.min[1], -6);
  EXPECT_FLOAT_EQ(b.max[1], 5);
  EXPECT_FLOAT_EQ(b.min[2], 0.5f);
  EXPECT_FLOAT_EQ(b.max[2], 9);
  EXPECT_TRUE(boundsOf(GameObjData{}).empty);
}

}  // namespace
}  // namespace hxd
