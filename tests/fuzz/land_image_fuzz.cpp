// Land images and the lookups over them. An input of at least one image is read (its first
// 589,824 bytes); a shorter one is refused and leaves the image as it was. The bytes after the
// image (or, for a short input, the input itself over an image tiled from it) are lookups:
// positions, cells, indices and steps. Whatever lies outside the field reads as a wall, the
// bytes of a row beyond the field's 384 cells included, and no lookup leaves the image.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "actors/land_maps.h"
#include "common/le_bytes.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/land_input.h"
#include "world/land_image.h"

namespace hxd::fuzz {
namespace {

constexpr size_t kLookupBytes = 8;
constexpr size_t kMostLookups = 4096;

// Positions on and around the field's edges, tried with every input.
constexpr float kEdges[] = {-1.0f,
                            -0.999f,
                            -0.5f,
                            -0.0f,
                            0.0f,
                            3.99f,
                            4.0f,
                            767.5f,
                            1535.0f,
                            1535.999f,
                            1536.0f,
                            1e9f,
                            -1e9f,
                            std::numeric_limits<float>::infinity(),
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
  for (const LandImage& image : seedImages()) seeds.push_back(encodeLandImage(image) + lookups());
  return seeds;
}

void checkPosition(const uint8_t* image, float x, float y) {
  // The world's lookup reads exactly as the movement code does.
  FUZZ_CHECK(landValueAtPosition(image, x, y) == landValue(image, cellOf(x, y)));
  FUZZ_CHECK(insideField(x, y) == (cellOf(x, y) != kOutsideCell));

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
  // The start may be any byte of the image (the movement code only starts from field cells).
  FUZZ_CHECK(cell >= 0 && cell < kMapBytes);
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

}  // namespace

const Target kTarget = {
    "land_image", makeSeeds, {{"gamedata/ldata", ".lif", kLandImageBytes}}, 10000};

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
    const std::string encoded = encodeLandImage(image);
    FUZZ_CHECK(encoded.size() == kLandImageBytes &&
               std::memcmp(encoded.data(), data, kLandImageBytes) == 0);
    countAccepted();
    queries += kLandImageBytes;
    queryBytes -= kLandImageBytes;
  } else {
    image.data()[0] = 0x5a;
    image.data()[kLandImageBytes - 1] = 0xa5;
    std::string why;
    FUZZ_CHECK(!parseLandImage(bytes, image, &why) && !why.empty());
    FUZZ_CHECK(image.data()[0] == 0x5a && image.data()[kLandImageBytes - 1] == 0xa5);
    tileImage(data, size, image);
  }

  for (size_t i = 0; i + kLookupBytes <= queryBytes && i / kLookupBytes < kMostLookups;
       i += kLookupBytes)
    checkLookup(image.data(), queries + i);
  for (float x : kEdges)
    for (float y : kEdges) checkPosition(image.data(), x, y);
  return 0;
}
