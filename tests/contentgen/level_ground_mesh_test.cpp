// The ground of every level as the generator writes it: all corners on the ground grid (or the
// centres of its rectangles), no corner of the land or road lying inside another triangle's edge,
// where a crack would open, and the ground drawn close to the heights the game collides with.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <utility>

#include <unistd.h>

#include "assets/du2_file.h"
#include "tools/contentgen/generator.h"
#include "world/land_image.h"
#include "world/level_catalogue.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

std::string asPath(const char* gamePath) {
  std::string s = gamePath;
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

bool readModel(const fs::path& file, GameObjData& out) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::string why;
  const bool ok = parseGameObjData(bytes, out, &why);
  if (!ok) ADD_FAILURE() << file << ": " << why;
  return ok;
}

// Corner on the ground grid (lines 8 + 32 (k - 1) inside the field) or halfway between two lines
// (the centre of a merged rectangle), in half steps of the grid.
bool gridIndex(float v, int& k) {
  const float f = (v - 8.0f) / 16.0f;
  k = int(std::lround(f));
  return std::fabs(f - float(k)) < 1e-4f;
}

using Corner = std::pair<int, int>;

Corner cornerOf(const GameObjData& m, size_t t, int c) {
  const int64_t o = floatIndexOffset(m.faceVertexIndices[3 * t + size_t(c)]);
  Corner k{};
  EXPECT_TRUE(gridIndex(m.vertices[size_t(o)], k.first) &&
              gridIndex(m.vertices[size_t(o) + 1], k.second))
      << "corner off the grid at (" << m.vertices[size_t(o)] << ", " << m.vertices[size_t(o) + 1]
      << ")";
  return k;
}

// The ten levels generated once for the suite into a folder of its own.
class LevelGroundMesh : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("hxd_level_ground_mesh_test_" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (int level = 1; level <= kLevelCount; ++level) {
      const std::string part = "level" + std::to_string(level);
      bool ran = false;
      for (const contentgen::Generator& g : contentgen::generators())
        if (g.name == part) ran = g.fn({root_, HXD_SOURCE_DIR});
      EXPECT_TRUE(ran) << part;
    }
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  static fs::path root_;
};
fs::path LevelGroundMesh::root_;

TEST_F(LevelGroundMesh, LandAndRoadMeetCornerToCorner) {
  const fs::path& root = root_;
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::string part = "level" + std::to_string(level);
    const LevelCatalogueEntry& e = *findLevel(level);
    GameObjData land, road;
    ASSERT_TRUE(readModel(root / asPath(e.land.file), land));
    ASSERT_TRUE(readModel(root / asPath(e.road.file), road));

    std::set<Corner> corners;
    for (const GameObjData* m : {&land, &road})
      for (size_t t = 0; t < size_t(m->groupedTriangles()); ++t)
        for (int c = 0; c < 3; ++c) corners.insert(cornerOf(*m, t, c));
    int tJunctions = 0;
    for (const GameObjData* m : {&land, &road})
      for (size_t t = 0; t < size_t(m->groupedTriangles()); ++t)
        for (int c = 0; c < 3; ++c) {
          const Corner a = cornerOf(*m, t, c), b = cornerOf(*m, t, (c + 1) % 3);
          const int dx = b.first - a.first, dy = b.second - a.second;
          const int steps = std::gcd(std::abs(dx), std::abs(dy));
          for (int s = 1; s < steps; ++s) {
            const Corner between{a.first + dx / steps * s, a.second + dy / steps * s};
            if (corners.count(between) && ++tJunctions <= 3)
              ADD_FAILURE() << part << ": grid vertex (" << between.first << ", " << between.second
                            << ") lies inside an edge";
          }
        }
    EXPECT_EQ(tJunctions, 0) << part;
  }
}

// The corner of triangle t of m.
std::array<float, 3> pointOf(const GameObjData& m, size_t t, int c) {
  const int64_t o = floatIndexOffset(m.faceVertexIndices[3 * t + size_t(c)]);
  return {m.vertices[size_t(o)], m.vertices[size_t(o) + 1], m.vertices[size_t(o) + 2]};
}

// Where the ground is merged into large triangles its heights may move a little; the craft and
// the shots meet the height image, so what is drawn must stay within about a unit of it (the
// image itself rounds the heights to whole units).
TEST_F(LevelGroundMesh, GroundDrawnNearTheHeightsTheGameMeets) {
  constexpr float kTolerance = 1.5f;
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::string part = "level" + std::to_string(level);
    const LevelCatalogueEntry& e = *findLevel(level);
    GameObjData land, road;
    LandImage height;
    ASSERT_TRUE(readModel(root_ / asPath(e.land.file), land));
    ASSERT_TRUE(readModel(root_ / asPath(e.road.file), road));
    ASSERT_TRUE(readLandImage(e.heightImage, height, root_));
    int off = 0, sampled = 0;
    for (const GameObjData* m : {&land, &road})
      for (size_t t = 0; t < size_t(m->groupedTriangles()); ++t) {
        const auto a = pointOf(*m, t, 0), b = pointOf(*m, t, 1), c = pointOf(*m, t, 2);
        const float det = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
        if (std::fabs(det) < 1e-6f) continue;
        const int cx0 = int(std::floor(std::min({a[0], b[0], c[0]}) / 4)),
                  cx1 = int(std::ceil(std::max({a[0], b[0], c[0]}) / 4)),
                  cy0 = int(std::floor(std::min({a[1], b[1], c[1]}) / 4)),
                  cy1 = int(std::ceil(std::max({a[1], b[1], c[1]}) / 4));
        for (int cy = cy0; cy < cy1; ++cy)
          for (int cx = cx0; cx < cx1; ++cx) {
            const uint8_t h = height.atCell(cx, cy);
            if (h >= kFirstBlockedHeight) continue;  // under a building or the rim
            const float x = float(cx) * 4 + 2, y = float(cy) * 4 + 2;
            const float wb = ((x - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (y - a[1])) / det;
            const float wc = ((b[0] - a[0]) * (y - a[1]) - (x - a[0]) * (b[1] - a[1])) / det;
            const float wa = 1 - wb - wc;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const float z = wa * a[2] + wb * b[2] + wc * c[2];
            ++sampled;
            if (std::fabs(z - float(h)) > kTolerance && ++off <= 3)
              ADD_FAILURE() << part << ": ground drawn at " << z << " over cell (" << cx << ", "
                            << cy << ") of height " << int(h);
          }
      }
    EXPECT_GT(sampled, 0) << part;
    EXPECT_EQ(off, 0) << part;
  }
}

}  // namespace
}  // namespace hxd
