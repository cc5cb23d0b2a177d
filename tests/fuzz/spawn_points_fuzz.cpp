// Zone images as the spawn-point grid reads them (the input stands for an image as in the land
// image target). Every point lies 8 units past a lane node of the field, in the grid cell of
// that node; the grid has a point exactly when the field has a lane node (the bytes of a row
// beyond the field do not count); a lookup returns a point the grid holds or leaves its
// argument alone.
#include <cstring>
#include <string>
#include <vector>

#include "actors/spawn_point_grid.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/land_input.h"

namespace hxd::fuzz {
namespace {

std::vector<std::string> makeSeeds() {
  std::vector<std::string> seeds;
  for (const LandImage& image : seedImages()) seeds.push_back(encodeLandImage(image));
  // Short inputs stand for tiled images: one lane node every 9 bytes, and none at all.
  seeds.push_back(std::string(8, '\0') + char(kZoneJunction));
  seeds.push_back(std::string(64, char(kZoneWall)));
  return seeds;
}

bool holds(const SpawnPoint& p) { return p.x != 0 || p.y != 0; }

}  // namespace

const Target kTarget = {
    "spawn_points", makeSeeds, {{"gamedata/ldata", "j.lif", kLandImageBytes}}, 600};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  using namespace hxd::fuzz;
  static LandImage zone;
  static SpawnPointGrid grid;  // static: it is large, and reused as the World reuses its own
  countAccepted();
  tileImage(data, size, zone);
  grid.clear();
  grid.build(zone.data());
  FUZZ_CHECK(grid.built);

  bool anyPoint = false;
  for (int32_t r = 0; r < SpawnPointGrid::kCells; ++r)
    for (int32_t c = 0; c < SpawnPointGrid::kCells; ++c) {
      const SpawnPoint p = grid.cells[r][c];
      if (!holds(p)) continue;
      anyPoint = true;
      const int32_t x = p.x - 8, y = p.y - 8;  // where the scan met the lane node
      FUZZ_CHECK(x >= 0 && x < kFieldUnits && y >= 0 && y < kFieldUnits);
      FUZZ_CHECK(y / SpawnPointGrid::kCellSize == r && x / SpawnPointGrid::kCellSize == c);
      FUZZ_CHECK(cellValue(zone.data(), x / 4, y / 4) == kZoneJunction);
    }
  // The scan visits every position up to its first lane node, so it finds one if the field
  // has one anywhere.
  bool anyNode = false;
  for (int32_t cy = 0; cy < kLandCellsPerSide && !anyNode; ++cy)
    anyNode = std::memchr(zone.data() + size_t(cy) * kLandRowBytes, kZoneJunction,
                          kLandCellsPerSide) != nullptr;
  FUZZ_CHECK(anyPoint == anyNode);

  for (SpawnPoint want : {SpawnPoint{0, 0}, SpawnPoint{1535, 1535}, SpawnPoint{768, 100},
                          SpawnPoint{-5000, 9000}, SpawnPoint{100, 1000}, SpawnPoint{768, 768}}) {
    SpawnPoint p = want;
    if (!grid.nearest(p)) {
      FUZZ_CHECK(p.x == want.x && p.y == want.y);
      continue;
    }
    bool held = false;
    for (const auto& row : grid.cells)
      for (const SpawnPoint& c : row) held = held || (holds(c) && c.x == p.x && c.y == p.y);
    FUZZ_CHECK(held);
  }
  return 0;
}
