#include "assets/bitmap_font.h"

#include <gtest/gtest.h>

#include <cstring>

namespace hxd {
namespace {

TEST(GlyphImage, RowsFlipAndBlueRedSwap) {
  // Stored top row first: the first pixel of the file (10, 20, 30, 255) is on the top row.
  GlyphRecord g;
  g.rowSize = 32 * 4;
  g.rowCount = 32;
  g.pixels.assign(32 * 32 * 4, 0);
  const uint8_t first[4] = {10, 20, 30, 255};
  std::copy(first, first + 4, g.pixels.begin());
  g.pixels[(31 * 32 + 5) * 4 + 0] = 77;  // bottom row, x 5, blue
  auto img = glyphTextureImage(g);
  const uint8_t* lastRow = img.get() + 31 * 32 * 4;
  EXPECT_EQ(lastRow[0], 30);
  EXPECT_EQ(lastRow[1], 20);
  EXPECT_EQ(lastRow[2], 10);
  EXPECT_EQ(lastRow[3], 255);
  EXPECT_EQ(img[0], 0) << "the top row left the bottom";
  EXPECT_EQ(img[5 * 4 + 2], 77) << "the file's bottom row is texture row 0, blue in third place";
}

TEST(GlyphImage, WriterHelperAndImageAgreeOnColours) {
  std::vector<uint8_t> rgba(16 * 16 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i);
  GlyphRecord g = makeGlyphFromRgba('Q', 16, rgba.data());
  auto img = glyphTextureImage(g);
  // Same pixels, rows reversed: top row (row 0 of rgba) ends up last.
  for (size_t r = 0; r < 16; ++r)
    EXPECT_EQ(0, std::memcmp(img.get() + r * 64, rgba.data() + (15 - r) * 64, 64)) << "row " << r;
}

}  // namespace
}  // namespace hxd
