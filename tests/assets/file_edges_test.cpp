// Edges of the model and glyph readers that other checks would hide: each damage is refused for
// its own reason, so the reason a player's report names is the true one.
#include <gtest/gtest.h>

#include <string>

#include "assets/bfi_file.h"
#include "assets/du2_file.h"
#include "common/le_bytes.h"

namespace hxd {
namespace {

// A glyph table of one record at `offset`: data size, row size, rows, code, then the pixels.
std::string oneGlyphTable(uint32_t rowSize, uint32_t rows, size_t fileSize = 0) {
  std::string s(kGlyphTableHeaderBytes, '\0');
  auto* p = reinterpret_cast<uint8_t*>(s.data());
  writeU32LE(p, 1);
  writeU32LE(p + 4, uint32_t(kGlyphTableHeaderBytes));
  const uint32_t data = rowSize * rows;
  for (uint32_t v : {data, rowSize, rows, uint32_t('A')}) appendU32LE(s, v);
  s.append(data, '\x7f');
  if (fileSize) s.resize(fileSize);
  return s;
}

TEST(GlyphTableEdges, AGlyphThatIsNotSquareIsRefusedEvenWithItsDataWhole) {
  GlyphTable t;
  std::string why;
  ASSERT_TRUE(parseGlyphTable(oneGlyphTable(16 * 4, 16), t, &why)) << why;
  // 32 pixels wide, 16 rows, all 2048 bytes there: the font's square texture would read past it.
  EXPECT_FALSE(parseGlyphTable(oneGlyphTable(32 * 4, 16), t, &why));
  EXPECT_NE(why.find("not a square"), std::string::npos) << why;
}

TEST(GlyphTableEdges, ARecordHeaderCutByTheEndOfTheFileIsOutsideIt) {
  for (size_t left : {size_t(0), size_t(8), size_t(15)}) {
    SCOPED_TRACE(left);
    GlyphTable t;
    std::string why;
    EXPECT_FALSE(parseGlyphTable(oneGlyphTable(64, 16, kGlyphTableHeaderBytes + left), t, &why));
    EXPECT_NE(why.find("outside the file"), std::string::npos) << why;
  }
}

TEST(ModelFileEdges, OnlyTheFiveTextureSizesAreModelTextures) {
  for (int32_t size : {16, 32, 64, 128, 256}) EXPECT_TRUE(isModelTextureSize(size)) << size;
  for (int32_t size : {0, -16, 8, 15, 17, 48, 512, 1024})
    EXPECT_FALSE(isModelTextureSize(size)) << size;
}

TEST(ModelFileEdges, ACountOfMinusOneIsNegativeNotMerelyLarge) {
  GameObjData d;
  d.textureSize = 16;
  d.textureCount = 0;
  d.faceCount = 0;
  const std::string good = encodeGameObjData(d, true);
  ASSERT_FALSE(good.empty());
  std::string bad = good;
  writeI32LE(reinterpret_cast<uint8_t*>(bad.data()) + 16, -1);  // the vertex float count
  GameObjData back;
  std::string why;
  EXPECT_FALSE(parseGameObjData(bad, back, &why));
  EXPECT_NE(why.find("negative"), std::string::npos) << why;
}

}  // namespace
}  // namespace hxd
