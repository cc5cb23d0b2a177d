// The ground merge on small patches of land and road: fewer triangles, yet no crack (no corner of
// one triangle inside another's edge), the heights and colours kept within the limits, and no
// triangle across two textures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/contentgen/levels/ground_merge.h"

namespace hxd::contentgen {
namespace {

using Corner = std::pair<int, int>;
using KitTri = MeshKit::KitTri;

int cornerIndexOf(float v) {
  for (int k = 0; k <= kGridQuads; ++k)
    if (std::fabs(gridLine(k) - v) < 1e-3f) return k;
  ADD_FAILURE() << "corner off the grid at " << v;
  return -1;
}

// A ground quad as buildLand and buildRoads make them: two triangles on the diagonal from
// (x0, y0) to (x1, y1), the picture mapped from the quad's own corner.
void groundQuad(MeshKit& kit, int32_t group, int qx, int qy,
                const std::function<float(int, int)>& z,
                const std::function<Rgb(int, int)>& colour) {
  const float x0 = gridLine(qx), x1 = gridLine(qx + 1), y0 = gridLine(qy), y1 = gridLine(qy + 1);
  const V3 a{x0, y0, z(qx, qy)}, b{x1, y0, z(qx + 1, qy)}, c{x1, y1, z(qx + 1, qy + 1)},
      d{x0, y1, z(qx, qy + 1)};
  const float st1[6] = {0, 0, 1, 0, 1, 1};
  const float st2[6] = {0, 0, 1, 1, 0, 1};
  kit.rawTri(group, a, b, c, st1, colour(qx, qy), colour(qx + 1, qy), colour(qx + 1, qy + 1));
  kit.rawTri(group, a, c, d, st2, colour(qx, qy), colour(qx + 1, qy + 1), colour(qx, qy + 1));
}

int tJunctions(const std::vector<const MeshKit*>& kits) {
  std::set<Corner> corners;
  for (const MeshKit* k : kits)
    for (const KitTri& t : k->triangleList())
      for (const ModelCorner& c : t.c) corners.insert({cornerIndexOf(c.x), cornerIndexOf(c.y)});
  int found = 0;
  for (const MeshKit* k : kits)
    for (const KitTri& t : k->triangleList())
      for (int c = 0; c < 3; ++c) {
        const Corner a{cornerIndexOf(t.c[c].x), cornerIndexOf(t.c[c].y)};
        const Corner b{cornerIndexOf(t.c[(c + 1) % 3].x), cornerIndexOf(t.c[(c + 1) % 3].y)};
        const int dx = b.first - a.first, dy = b.second - a.second;
        const int steps = std::gcd(std::abs(dx), std::abs(dy));
        for (int s = 1; s < steps; ++s)
          found += int(corners.count({a.first + dx / steps * s, a.second + dy / steps * s}));
      }
  return found;
}

// Barycentric weights of (x, y) in t, or false when outside.
bool weightsIn(const KitTri& t, float x, float y, float w[3]) {
  const float ax = t.c[0].x, ay = t.c[0].y, bx = t.c[1].x, by = t.c[1].y, cx = t.c[2].x,
              cy = t.c[2].y;
  const float det = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
  if (std::fabs(det) < 1e-6f) return false;
  w[1] = ((x - ax) * (cy - ay) - (cx - ax) * (y - ay)) / det;
  w[2] = ((bx - ax) * (y - ay) - (x - ax) * (by - ay)) / det;
  w[0] = 1 - w[1] - w[2];
  return w[0] >= -1e-4f && w[1] >= -1e-4f && w[2] >= -1e-4f;
}

struct Patch {
  const char* name;
  std::function<float(int, int)> z;        // height of grid corner (kx, ky)
  std::function<Rgb(int, int)> colour;     // colour of grid corner
  std::function<int32_t(int, int)> group;  // texture of quad (qx, qy)
  bool fewer;                              // the merge must save land triangles
  bool roadStrip = false;                  // the road of one picture, so it merges into one strip
};

constexpr int kQx0 = 4, kQy0 = 4, kQx1 = 16,
              kQy1 = 12;       // the land patch, quads [x0, x1) x [y0, y1)
constexpr int kRoadQy = kQy1;  // a road along its top

TEST(GroundMerge, FewerTrianglesWithoutCracksWithinTheLimits) {
  const Rgb grey{0.5f, 0.5f, 0.5f};
  const Patch patches[] = {
      {"flat", [](int, int) { return 16.0f; }, [&](int, int) { return grey; },
       [](int, int) { return 0; }, true},
      {"an even slope", [](int kx, int ky) { return 10 + 0.7f * float(kx) + 0.3f * float(ky); },
       [&](int, int) { return grey; }, [](int, int) { return 0; }, true},
      {"a peak well above the limit",
       [](int kx, int ky) { return kx == 9 && ky == 7 ? 24.0f : 16.0f; },
       [&](int, int) { return grey; }, [](int, int) { return 0; }, true},
      {"small bumps within the limit",
       [](int kx, int ky) { return 16 + 0.4f * float((kx * 7 + ky * 3) % 3 - 1); },
       [&](int, int) { return grey; }, [](int, int) { return 0; }, true},
      {"a dark spot beside a bright field", [](int, int) { return 16.0f; },
       [](int kx, int ky) {
         return kx == 6 && ky == 9 ? Rgb{0.1f, 0.1f, 0.1f} : Rgb{0.8f, 0.8f, 0.8f};
       },
       [](int, int) { return 0; }, true},
      {"two textures side by side", [](int, int) { return 16.0f; }, [&](int, int) { return grey; },
       [](int qx, int) { return qx < 9 ? 0 : 1; }, true},
      {"two textures beside one long road", [](int, int) { return 16.0f; },
       [&](int, int) { return grey; }, [](int qx, int) { return qx < 9 ? 0 : 1; }, true, true},
      {"a chequer of textures: nothing to merge", [](int, int) { return 16.0f; },
       [&](int, int) { return grey; }, [](int qx, int qy) { return (qx + qy) % 2; }, false},
  };
  const GroundMergeLimits limits{0.5f, 0.05f, 16};
  for (const Patch& p : patches) {
    SCOPED_TRACE(p.name);
    MeshKit land(16, false), road(16, false);
    for (int qy = kQy0; qy < kQy1; ++qy)
      for (int qx = kQx0; qx < kQx1; ++qx) groundQuad(land, p.group(qx, qy), qx, qy, p.z, p.colour);
    // Road quads of two pictures in turn merge with none, so each of their corners is needed;
    // of one picture they become a strip that must keep the corners the land has beside it.
    const auto roadHeight = [](int, int) { return 16.0f; };
    const auto roadColour = [&](int, int) { return grey; };
    for (int qx = kQx0; qx < kQx1; ++qx)
      groundQuad(road, p.roadStrip ? 0 : qx % 2, qx, kRoadQy, roadHeight, roadColour);
    const int landBefore = land.triangles(), roadBefore = road.triangles();
    mergeGround(land, road, limits, limits);
    if (p.fewer) EXPECT_LT(land.triangles(), landBefore);
    else EXPECT_EQ(land.triangles(), landBefore);
    if (p.roadStrip) EXPECT_LT(road.triangles(), roadBefore);
    else EXPECT_EQ(road.triangles(), roadBefore);
    EXPECT_EQ(tJunctions({&land, &road}), 0);

    // Every grid corner of the patch is covered once more, within twice the limits of its own
    // height and colour, by triangles of the texture of the quads there.
    for (int ky = kQy0; ky <= kQy1; ++ky)
      for (int kx = kQx0; kx <= kQx1; ++kx) {
        const float x = gridLine(kx), y = gridLine(ky);
        bool covered = false;
        for (const KitTri& t : land.triangleList()) {
          float w[3];
          if (!weightsIn(t, x, y, w)) continue;
          covered = true;
          const float z = w[0] * t.c[0].z + w[1] * t.c[1].z + w[2] * t.c[2].z;
          const float r = w[0] * t.col[0].r + w[1] * t.col[1].r + w[2] * t.col[2].r;
          EXPECT_NEAR(z, p.z(kx, ky), 2 * limits.height + 1e-3f) << kx << ", " << ky;
          EXPECT_NEAR(r, p.colour(kx, ky).r, 2 * limits.colour + 1e-3f) << kx << ", " << ky;
        }
        EXPECT_TRUE(covered) << kx << ", " << ky;
      }
    for (const KitTri& t : land.triangleList()) {
      const float cx = (t.c[0].x + t.c[1].x + t.c[2].x) / 3,
                  cy = (t.c[0].y + t.c[1].y + t.c[2].y) / 3;
      for (int c = 0; c < 3; ++c) {
        // Each corner pulled a little toward the middle lies in a quad of the triangle's texture.
        const float x = t.c[c].x + (cx - t.c[c].x) * 0.01f, y = t.c[c].y + (cy - t.c[c].y) * 0.01f;
        EXPECT_EQ(p.group(quadAt(x), quadAt(y)), t.group);
      }
    }
  }
}

}  // namespace
}  // namespace hxd::contentgen
