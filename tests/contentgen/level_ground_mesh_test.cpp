// The ground of every level as the generator writes it: all corners on the ground grid (or the
// centres of its rectangles), and no
// corner of the land or road lying inside another triangle's edge, where a crack would open.
#include <gtest/gtest.h>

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

TEST(LevelGroundMesh, LandAndRoadMeetCornerToCorner) {
  const fs::path root =
      fs::temp_directory_path() / ("hxd_level_ground_mesh_test_" + std::to_string(getpid()));
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::string part = "level" + std::to_string(level);
    fs::remove_all(root);
    bool ran = false;
    for (const contentgen::Generator& g : contentgen::generators())
      if (g.name == part) ran = g.fn({root, HXD_SOURCE_DIR});
    ASSERT_TRUE(ran) << part;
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
  fs::remove_all(root);
}

}  // namespace
}  // namespace hxd
