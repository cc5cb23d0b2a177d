// Both readers on many randomly damaged copies of good files: a damaged file is either refused
// or read into a record that draws without leaving its arrays.
#include <gtest/gtest.h>

#include "assets/bfi_file.h"
#include "assets/du2_file.h"
#include "common/c_random.h"
#include "support/asset_fixtures.h"

namespace hxd {
namespace {

std::string damage(std::string s) {
  int kind = nextRandom() % 3;
  if (kind == 0 && !s.empty()) {
    s.resize(size_t(nextRandom()) % s.size());
  } else {
    for (int n = 1 + nextRandom() % 4; n > 0 && !s.empty(); --n) {
      size_t at = size_t(nextRandom()) % std::min<size_t>(s.size(), 1200);  // counts and indices
      s[at] = char(kind == 1 ? nextRandom() & 0xff : s[at] ^ (1 << (nextRandom() % 8)));
    }
  }
  return s;
}

TEST(DamagedFiles, ModelsAreRefusedOrSafe) {
  GameObjData good = test::frameQuad(2);
  good.colours = {1, 0, 0, 0, 1, 0};
  good.faceColourIndices = {0, 1, 0, 1, 1, 0};
  const std::string bytes = encodeGameObjData(good);
  seedRandom(2024);
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    GameObjData d;
    if (!parseGameObjData(damage(bytes), d)) {
      ++refused;
      continue;
    }
    EXPECT_TRUE(validateGameObjData(d)) << "case " << i;
  }
  EXPECT_GT(refused, 0);
}

TEST(DamagedFiles, GlyphTablesAreRefusedOrConsistent) {
  const std::string bytes =
      encodeGlyphTable(test::solidGlyphs({{'A', {1, 2, 3, 4}}, {'B', {5, 6, 7, 8}}}, 32));
  seedRandom(99);
  for (int i = 0; i < 3000; ++i) {
    GlyphTable t;
    if (!parseGlyphTable(damage(bytes), t)) continue;
    ASSERT_LE(t.glyphs.size(), 256u);
    for (const GlyphRecord& g : t.glyphs) {
      EXPECT_EQ(g.pixels.size(), size_t(g.rowSize) * g.rowCount) << "case " << i;
      EXPECT_EQ(g.rowCount, t.glyphs.front().rowCount) << "case " << i;
    }
  }
}

}  // namespace
}  // namespace hxd
