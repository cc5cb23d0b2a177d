// Model files. A refused file leaves an empty record. An accepted one is exactly the bytes it was
// read from (the writer gives them back as a prefix of the input), every index a grouped triangle
// uses lies inside its array as the display-list compiler reads it, and the record comes back
// unchanged through the writer and the reader.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "assets/du2_file.h"
#include "tests/fuzz/fuzz_target.h"

namespace hxd::fuzz {
namespace {

// A square of two triangles per group; each group has its own texture.
GameObjData squares(int32_t textureSize, bool alpha, int32_t groups) {
  GameObjData d;
  d.hasAlpha = alpha ? 1 : 0;
  d.textureSize = textureSize;
  d.textureCount = groups;
  d.faceCount = 2 * groups;
  d.vertices = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
  d.texCoords = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  for (int32_t g = 0; g < groups; ++g) {
    d.faceVertexIndices.insert(d.faceVertexIndices.end(), {0, 1, 2, 0, 2, 3});
    d.faceTexCoordIndices.insert(d.faceTexCoordIndices.end(), {0, 1, 2, 0, 2, 3});
    d.faceNormals.insert(d.faceNormals.end(), {0, 0, 1, 0, 0, 1});
    d.groupTriangleCounts.push_back(2);
  }
  d.textureImages.resize(d.imageBytes() * size_t(groups));
  for (size_t i = 0; i < d.textureImages.size(); ++i) d.textureImages[i] = uint8_t(i * 7);
  return d;
}

std::vector<std::string> makeSeeds() {
  std::vector<std::string> seeds;
  seeds.push_back(encodeGameObjData(squares(16, false, 1)));

  GameObjData coloured = squares(16, true, 2);
  coloured.colours = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  coloured.faceColourIndices = {0, 1, 2, 2, 1, 0, 0, 0, 0, 1, 1, 1};
  seeds.push_back(encodeGameObjData(coloured));

  // No groups, with a colour section of two zero counts.
  seeds.push_back(encodeGameObjData(squares(16, false, 0), true));

  // A texture size that carries no images: what follows the group counts is the colour section.
  GameObjData unsized = squares(8, false, 1);
  unsized.colours = {0.5f, 0.5f, 0.5f};
  unsized.faceColourIndices = {0, 0, 0, 0, 0, 0};
  seeds.push_back(encodeGameObjData(unsized));

  // Triangles that share a vertex at a high index, and a normal array shorter than the faces.
  GameObjData shared = squares(32, false, 1);
  shared.vertices.insert(shared.vertices.end(), {0, 0, 2});
  shared.faceVertexIndices = {4, 0, 1, 4, 2, 3};
  shared.faceNormals.resize(3);
  seeds.push_back(encodeGameObjData(shared));
  return seeds;
}

template <typename T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool sameRecord(const GameObjData& a, const GameObjData& b) {
  return a.hasAlpha == b.hasAlpha && a.textureSize == b.textureSize &&
         a.textureCount == b.textureCount && a.faceCount == b.faceCount &&
         sameBits(a.vertices, b.vertices) && sameBits(a.faceVertexIndices, b.faceVertexIndices) &&
         sameBits(a.faceNormals, b.faceNormals) && sameBits(a.texCoords, b.texCoords) &&
         sameBits(a.faceTexCoordIndices, b.faceTexCoordIndices) &&
         sameBits(a.groupTriangleCounts, b.groupTriangleCounts) &&
         sameBits(a.textureImages, b.textureImages) && sameBits(a.colours, b.colours) &&
         sameBits(a.faceColourIndices, b.faceColourIndices);
}

bool isEmpty(const GameObjData& d) {
  return d.hasAlpha == 0 && d.textureSize == 0 && d.textureCount == 0 && d.faceCount == 0 &&
         d.vertices.empty() && d.faceVertexIndices.empty() && d.faceNormals.empty() &&
         d.texCoords.empty() && d.faceTexCoordIndices.empty() && d.groupTriangleCounts.empty() &&
         d.textureImages.empty() && d.colours.empty() && d.faceColourIndices.empty();
}

// A float index selects the entry at float trunc(i x 3.0); it must hold a whole entry of three.
void checkFloatIndex(float index, const std::vector<float>& target) {
  const double first = std::trunc(double(index) * 3.0);
  FUZZ_CHECK(first >= 0.0 && first + 3.0 <= double(target.size()));
  FUZZ_CHECK(floatIndexOffset(index) == int64_t(first));
}

// Every read the display-list compiler and the texture upload make, in their order.
void walkLikeTheCompiler(const GameObjData& d) {
  FUZZ_CHECK(d.textureCount >= 0);
  FUZZ_CHECK(d.groupTriangleCounts.size() == size_t(d.textureCount));
  FUZZ_CHECK(d.textureImages.size() == d.imageBytes() * size_t(d.textureCount));
  const bool colours = d.colourCount() > 0;
  FUZZ_CHECK(d.colours.size() % 3 == 0);
  size_t t = 0;
  for (int32_t g = 0; g < d.textureCount; ++g) {
    FUZZ_CHECK(d.groupTriangleCounts[size_t(g)] >= 0);
    for (int32_t n = 0; n < d.groupTriangleCounts[size_t(g)]; ++n, ++t) {
      for (size_t k = 0; k < 3; ++k) {
        const size_t e = 3 * t + k;
        FUZZ_CHECK(e < d.faceVertexIndices.size() && e < d.faceTexCoordIndices.size());
        checkFloatIndex(d.faceVertexIndices[e], d.vertices);
        checkFloatIndex(d.faceTexCoordIndices[e], d.texCoords);
        if (colours) {
          FUZZ_CHECK(e < d.faceColourIndices.size());
          const int32_t c = d.faceColourIndices[e];
          FUZZ_CHECK(c >= 0 && 3 * size_t(c) + 3 <= d.colours.size());
        }
      }
    }
  }
  FUZZ_CHECK(int64_t(t) == d.groupedTriangles());
  FUZZ_CHECK(validateGameObjData(d));
}

// The reader takes the header, the arrays and the images in file order, and the colour section
// whenever at least its two counts follow: so the writer must reproduce the input's first bytes.
void checkReadFromInput(const GameObjData& d, const uint8_t* data, size_t size) {
  const std::string plain = encodeGameObjData(d, false);
  FUZZ_CHECK(!plain.empty());
  FUZZ_CHECK(plain.size() <= size && std::memcmp(plain.data(), data, plain.size()) == 0);
  if (size - plain.size() >= 8) {
    const std::string withColours = encodeGameObjData(d, true);
    FUZZ_CHECK(withColours.size() <= size &&
               std::memcmp(withColours.data(), data, withColours.size()) == 0);
  } else {
    FUZZ_CHECK(d.colours.empty() && d.faceColourIndices.empty());
  }
}

void checkRoundTrip(const GameObjData& d) {
  for (bool colourSection : {false, true}) {
    if (!colourSection && (!d.colours.empty() || !d.faceColourIndices.empty())) continue;
    const std::string bytes = encodeGameObjData(d, colourSection);
    GameObjData again;
    FUZZ_CHECK(parseGameObjData(bytes, again));
    FUZZ_CHECK(sameRecord(d, again));
    FUZZ_CHECK(encodeGameObjData(again, colourSection) == bytes);
  }
}

}  // namespace

const Target kTarget = {"du2", makeSeeds, {{"du2", ".du2"}}, 100000};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  using namespace hxd::fuzz;
  GameObjData d;
  d.vertices = {1, 2, 3};  // a reader that refuses must not leave an earlier record behind
  std::string why;
  if (!parseGameObjData(data, size, d, &why)) {
    FUZZ_CHECK(!why.empty());
    FUZZ_CHECK(isEmpty(d));
    return 0;
  }
  countAccepted();
  walkLikeTheCompiler(d);
  checkReadFromInput(d, data, size);
  checkRoundTrip(d);
  return 0;
}
