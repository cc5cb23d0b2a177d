// Land images and the lookups over them. An input of at least one image is read (its first
// 589,824 bytes); a shorter one is refused and leaves the image as it was. The bytes after the
// image (or, for a short input, the input itself over an image tiled from it) are lookups:
// positions, cells, indices and steps. Whatever lies outside the field reads as a wall, the
// bytes of a row beyond the field's 384 cells included, and no lookup leaves the image. The
// spawn points built from the image as a zone map lie on its lane nodes.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "actors/land_maps.h"
#include "actors/spawn_point_grid.h"
#include "common/le_bytes.h"
#include "tests/fuzz/fuzz_target.h"
#include "world/land_image.h"

namespace hxd::fuzz {
namespace {

constexpr size_t kLookupBytes = 8;
constexpr size_t kMostLookups = 4096;

// Positions on and around the field's edges, tried with every input.
constexpr float kEdges[] = {-1.0f, -0.999f, -0.5f, -0.0f, 0.0f, 3.99f, 4.0f, 767.5f, 1535.0f,
                            1535.999f, 1536.0f, 1e9f, -1e9f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};

std::string lookups() {
  std::string s;
  for (float x : kEdges)
    for (float y : {0.5f, -0.25f, 1535.5f, 1600.0f}) {
      appendF32LE(s, x);
      appendF32LE(s, y);
    }
  for (int32_t v : {0, 383, 384, -1, 1535, 1536, 589823, 589824, int32_t(0x80000000)}) {
    appendI32LE(s, v);
    appendI32LE(s, v / 2);
  }
  return s;
}

std::vector<std::string> makeSeeds() {
  std::vector<std::string> seeds;
  // Lanes of open ground every 32 cells with lane nodes where they cross, walls between.
  LandImage lanes(kZoneWall);
  for (int32_t a = 0; a < kLandCellsPerSide; ++a)
    for (int32_t b = 0; b < kLandCellsPerSide; b += 32) {
      lanes.setCell(a, b, 0);
      lanes.setCell(b, a, 0);
    }
  for (int32_t a = 0; a < kLandCellsPerSide; a += 32)
    for (int32_t b = 0; b < kLandCellsPerSide; b += 32) lanes.setCell(a, b, kZoneJunction);
  seeds.push_back(encodeLandImage(lanes) + lookups());

  // Every cell a lane node.
  seeds.push_back(encodeLandImage(LandImage(kZoneJunction)) + lookups());

  // Open field, lane nodes only in the bytes of each row that lie beyond the field: a lookup
  // that reached them would find spawn points where there are none.
  LandImage beyond(0);
  for (int32_t row = 0; row < kLandCellsPerSide; ++row)
    std::memset(beyond.data() + size_t(row) * kLandRowBytes + kLandCellsPerSide, kZoneJunction,
                kLandRowBytes - kLandCellsPerSide);
  seeds.push_back(encodeLandImage(beyond) + lookups());
  return seeds;
}

bool insideFieldHere(double x, double y) { return x >= 0 && x < 1536 && y >= 0 && y < 1536; }

uint8_t cellValue(const uint8_t* image, int64_t cx, int64_t cy) {
  if (cx < 0 || cy < 0 || cx >= kLandCellsPerSide || cy >= kLandCellsPerSide) return kLandOutside;
  return image[cy * kLandRowBytes + cx];
}

void checkPosition(const uint8_t* image, float x, float y) {
  // The world's lookup: the field is 0 <= x, y < 1536.
  const uint8_t expected = insideFieldHere(x, y)
                               ? cellValue(image, int64_t(std::trunc(x)) / 4, int64_t(std::trunc(y)) / 4)
                               : kLandOutside;
  FUZZ_CHECK(landValueAtPosition(image, x, y) == expected);

  // The movement code's: the coordinates truncated toward zero must land in 0..1535.
  const double tx = std::trunc(double(x)), ty = std::trunc(double(y));
  const bool inside = tx >= 0 && tx <= 1535 && ty >= 0 && ty <= 1535;
  const int32_t cell = cellOf(x, y);
  if (inside) {
    FUZZ_CHECK(cell == int32_t(ty) / 4 * kMapRowBytes + int32_t(tx) / 4);
    FUZZ_CHECK(landValue(image, cell) == image[cell]);
  } else {
    FUZZ_CHECK(cell == kOutsideCell);
    FUZZ_CHECK(landValue(image, cell) == kMapWall);
  }
}

void checkStep(int32_t cell, int32_t columns, int32_t rows) {
  const int32_t moved = cellMoved(cell, columns, rows);
  if (moved == kOutsideCell) return;
  FUZZ_CHECK(cell >= 0 && cell < kMapBytes && cell % kMapRowBytes < kMapColumns);
  FUZZ_CHECK(moved >= 0 && moved < kMapBytes && moved % kMapRowBytes < kMapColumns);
  FUZZ_CHECK(moved % kMapRowBytes - cell % kMapRowBytes == columns);
  FUZZ_CHECK(moved / kMapRowBytes - cell / kMapRowBytes == rows);
}

void checkLookup(const uint8_t* image, const uint8_t* q) {
  const float x = readF32LE(q), y = readF32LE(q + 4);
  checkPosition(image, x, y);
  checkPosition(image, y, x);

  const int32_t a = readI32LE(q), b = readI32LE(q + 4);
  FUZZ_CHECK(landValueAtCell(image, a, b) == cellValue(image, a, b));
  const int64_t index = int64_t(uint64_t(uint32_t(a)) | (uint64_t(uint32_t(b)) << 32));
  for (int64_t i : {index, int64_t(a), int64_t(b)}) {
    const bool inImage = i >= 0 && i < int64_t(kLandImageBytes);
    FUZZ_CHECK(landValueAtIndex(image, i) == (inImage ? image[i] : kLandOutside));
    FUZZ_CHECK(landValueAtIndex(nullptr, i) == kLandOutside);
  }
  for (int32_t cell : {a, b}) {
    const bool field = cell >= 0 && cell < kMapBytes && cell % kMapRowBytes < kMapColumns;
    FUZZ_CHECK(landValue(image, cell) == (field ? image[cell] : kMapWall));
    FUZZ_CHECK(landValue(nullptr, cell) == kMapWall);
  }
  // Steps of a few cells from a cell in the field or from anywhere, and steps across the field
  // and beyond (the movement code steps a few cells at a time).
  const int32_t from = cellOf(float(uint32_t(a) % 1600), float(uint32_t(b) % 1600));
  checkStep(from, int8_t(q[2]), int8_t(q[3]));
  checkStep(a, int8_t(q[6]), int8_t(q[7]));
  checkStep(from, int16_t(b), int16_t(a));
}

void checkSpawnPoints(const uint8_t* zone) {
  static SpawnPointGrid grid;  // static: it is large, and reused
  grid.clear();
  grid.build(zone);
  FUZZ_CHECK(grid.built);
  bool anyPoint = false;
  for (int32_t r = 0; r < SpawnPointGrid::kCells; ++r)
    for (int32_t c = 0; c < SpawnPointGrid::kCells; ++c) {
      const SpawnPoint p = grid.cells[r][c];
      if (p.x == 0 && p.y == 0) continue;
      anyPoint = true;
      const int32_t x = p.x - 8, y = p.y - 8;  // where the scan met the lane node
      FUZZ_CHECK(x >= 0 && x < kFieldUnits && y >= 0 && y < kFieldUnits);
      FUZZ_CHECK(y / SpawnPointGrid::kCellSize == r && x / SpawnPointGrid::kCellSize == c);
      FUZZ_CHECK(cellValue(zone, x / 4, y / 4) == kZoneJunction);
    }
  // The scan visits every position up to its first lane node, so it finds one if the field
  // has one anywhere.
  bool anyNode = false;
  for (int32_t cy = 0; cy < kLandCellsPerSide && !anyNode; ++cy)
    anyNode = std::memchr(zone + size_t(cy) * kLandRowBytes, kZoneJunction, kLandCellsPerSide) != nullptr;
  FUZZ_CHECK(anyPoint == anyNode);

  for (SpawnPoint want : {SpawnPoint{0, 0}, SpawnPoint{1535, 1535}, SpawnPoint{768, 100},
                          SpawnPoint{-5000, 9000}, SpawnPoint{100, 1000}}) {
    SpawnPoint p = want;
    if (!grid.nearest(p)) {
      FUZZ_CHECK(p.x == want.x && p.y == want.y);
      continue;
    }
    FUZZ_CHECK(anyPoint);
    bool held = false;
    for (const auto& row : grid.cells)
      for (const SpawnPoint& c : row) held = held || (c.x == p.x && c.y == p.y);
    FUZZ_CHECK(held && (p.x != 0 || p.y != 0));
  }
}

}  // namespace

const Target kTarget = {"land_image", makeSeeds, {{"gamedata/ldata", ".lif", kLandImageBytes}}, 600};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  using namespace hxd::fuzz;
  static LandImage image;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const uint8_t* queries = data;
  size_t queryBytes = size;
  if (size >= kLandImageBytes) {
    FUZZ_CHECK(parseLandImage(bytes, image));
    FUZZ_CHECK(std::memcmp(image.data(), data, kLandImageBytes) == 0);
    FUZZ_CHECK(encodeLandImage(image) == bytes.substr(0, kLandImageBytes));
    countAccepted();
    queries += kLandImageBytes;
    queryBytes -= kLandImageBytes;
  } else {
    image.data()[0] = 0x5a;
    image.data()[kLandImageBytes - 1] = 0xa5;
    std::string why;
    FUZZ_CHECK(!parseLandImage(bytes, image, &why) && !why.empty());
    FUZZ_CHECK(image.data()[0] == 0x5a && image.data()[kLandImageBytes - 1] == 0xa5);
    for (size_t i = 0; i < kLandImageBytes; ++i) image.data()[i] = size ? data[i % size] : kLandOutside;
  }

  for (size_t i = 0; i + kLookupBytes <= queryBytes && i / kLookupBytes < kMostLookups; i += kLookupBytes)
    checkLookup(image.data(), queries + i);
  for (float x : kEdges)
    for (float y : kEdges) checkPosition(image.data(), x, y);
  checkSpawnPoints(image.data());
  return 0;
}
