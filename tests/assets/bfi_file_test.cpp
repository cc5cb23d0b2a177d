/*
 * Checks the writer and the reader of glyph tables against each other: glyphs are made from RGBA
 * pixels, encoded into one byte string and parsed back, and copies with a single damaged field
 * must be refused with a reason. A table begins with the glyph count and the 32-bit offsets of the
 * glyphs; an offset leads to a 16-byte record header followed by the pixels. The writer reports
 * failure by returning an empty string.
 */
#include "assets/bfi_file.h"

#include <gtest/gtest.h>

#include "common/le_bytes.h"

namespace hxd {
namespace {

GlyphRecord solidGlyph(uint32_t code, uint32_t size, uint8_t shade) {
  std::vector<uint8_t> rgba(size_t(size) * size * 4, shade);
  return makeGlyphFromRgba(code, size, rgba.data());
}

// A repeated code must survive in its place, because a font built from the table lets the later
// glyph win.
TEST(BfiFile, RoundTripKeepsGlyphsInOrder) {
  GlyphTable t;
  t.glyphs.push_back(solidGlyph('A', 32, 10));
  t.glyphs.push_back(solidGlyph(0xE9, 32, 20));
  t.glyphs.push_back(solidGlyph('A', 32, 30));  // a later glyph with the same code
  std::string why;
  std::string bytes = encodeGlyphTable(t, &why);
  ASSERT_FALSE(bytes.empty()) << why;
  EXPECT_EQ(bytes.size(), kGlyphTableHeaderBytes + 3 * (16 + 32 * 32 * 4));
  GlyphTable back;
  ASSERT_TRUE(parseGlyphTable(bytes, back, &why)) << why;
  ASSERT_EQ(back.glyphs.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.glyphs[i].code, t.glyphs[i].code);
    EXPECT_EQ(back.glyphs[i].rowCount, 32u);
    EXPECT_EQ(back.glyphs[i].width(), 32u);
    EXPECT_EQ(back.glyphs[i].pixels, t.glyphs[i].pixels);
  }
}

TEST(BfiFile, GlyphsStoreBlueGreenRedAlpha) {
  // Only the first of the 16 pixels is given; the rest are zero.
  uint8_t rgba[16 * 4] = {10, 20, 30, 255};
  GlyphRecord g = makeGlyphFromRgba('x', 4, rgba);
  EXPECT_EQ(g.pixels[0], 30);
  EXPECT_EQ(g.pixels[1], 20);
  EXPECT_EQ(g.pixels[2], 10);
  EXPECT_EQ(g.pixels[3], 255);
}

TEST(BfiFile, EmptyTableIsValid) {
  GlyphTable back;
  ASSERT_TRUE(parseGlyphTable(encodeGlyphTable(GlyphTable{}), back));
  EXPECT_TRUE(back.glyphs.empty());
}

TEST(BfiFile, DamagedTablesAreRefused) {
  GlyphTable t;
  t.glyphs.push_back(solidGlyph('A', 32, 1));
  t.glyphs.push_back(solidGlyph('B', 32, 2));
  const std::string good = encodeGlyphTable(t);
  const size_t second = kGlyphTableHeaderBytes + 16 + 32 * 32 * 4;
  struct Case {
    const char* name;
    size_t offset;
    uint32_t value;
  };
  // Bytes 4 and 8 hold the offsets of the first and second glyph; within a record, byte 0 starts
  // the data size, 4 the bytes per row and 8 the row count. 0xfffffff0 plus the 16-byte record
  // header wraps to 0 in 32 bits, so a bounds check on that sum would let it pass.
  const Case cases[] = {
      {"count above 256", 0, 257},
      {"offset past the end", 8, uint32_t(good.size())},
      {"offset leaves no room for the record header", 8, uint32_t(good.size() - 8)},
      {"huge offset", 4, 0xfffffff0u},
      {"data size past the end", second, 32 * 32 * 4 * 2},
      {"second glyph of another size", second + 4, 64 * 4},
      {"not square", second + 8, 16},
      {"zero rows", second + 8, 0},
  };
  for (const Case& c : cases) {
    std::string spoilt = good;
    writeU32LE(reinterpret_cast<uint8_t*>(spoilt.data()) + c.offset, c.value);
    GlyphTable back;
    std::string why;
    EXPECT_FALSE(parseGlyphTable(spoilt, back, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
  GlyphTable back;
  EXPECT_FALSE(parseGlyphTable(good.substr(0, 1000), back)) << "cut header";
  EXPECT_FALSE(parseGlyphTable(good.substr(0, good.size() - 1), back)) << "cut pixels";

  GlyphTable mixed;
  mixed.glyphs.push_back(solidGlyph('A', 32, 1));
  mixed.glyphs.push_back(solidGlyph('B', 64, 1));
  EXPECT_TRUE(encodeGlyphTable(mixed).empty()) << "the writer refuses mixed sizes";
}

}  // namespace
}  // namespace hxd
