// Bitmap fonts by read-back: glyph textures under 20000 + offset + code, advances, messages.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "assets/bitmap_font.h"
#include "assets/texture_names.h"
#include "support/asset_fixtures.h"
#include "tests/support/gl_test_context.h"

namespace hxd {
namespace {

using test::colourNear;
using test::probe;

const std::array<uint8_t, 4> kRed{220, 30, 30, 255};
const std::array<uint8_t, 4> kBlue{30, 40, 230, 255};
const std::array<uint8_t, 4> kGreen{30, 200, 60, 255};

std::array<int, 4> opaque(std::array<uint8_t, 4> c) { return {c[0], c[1], c[2], -1}; }

class BitmapFontGl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::glContext(200, 100))
      GTEST_SKIP() << "no GL context: " << test::glUnavailableReason();
    test::applyGameRenderState();
    dir = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The glyph quad: one unit square with its lower-left corner at the origin.
    quad = test::writeModel(dir, "quad.du2", test::frameQuad(1));
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Text drawn with the pen 1.5 units left of the centre, 2 units in front.
  void drawAt(const BitmapFont& f, const char* text, float spacing) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-1.5f, 0, -2.0f);
    f.drawText(text, spacing);
  }
  // The picture's pixel at the centre of the glyph whose pen position is `x` units.
  std::array<int, 4> at(float x) {
    // 80-degree vertical view at distance 2, aspect 1.33 stretched over 200 pixels.
    const float unitsWide = 2.0f * 2.0f * std::tan(40.0f * 3.14159265f / 180.0f) * 1.33f;
    return probe(int(100 + (x - 1.5f) * 200.0f / unitsWide), 50);
  }

  std::filesystem::path dir;
  std::string quad;
};

TEST_F(BitmapFontGl, GlyphsAdvanceByDrawnCharactersOnly) {
  test::ReportLog log;
  std::string table =
      test::writeGlyphs(dir, "ab.bfi", test::solidGlyphs({{'A', kRed}, {'B', kBlue}}));
  int32_t counterBefore = TextureNameCounter;
  BitmapFont f;
  f.build(quad, 501, table, 100);
  EXPECT_TRUE(log.texts.empty());
  EXPECT_EQ(TextureNameCounter, counterBefore);
  EXPECT_EQ(f.resolution, 32);
  EXPECT_EQ(f.glyphPresent['A'], 20000 + 'A');
  EXPECT_EQ(f.glyphPresent[' '], 0);
  EXPECT_EQ(f.countGlyphs("A B"), 2);
  EXPECT_TRUE(glIsList(501));

  drawAt(f, "A B", 1.0f);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 20000 + 100 + 'B');
  test::savePicture("assets_font_a_space_b");
  // A at pen 0, B at pen 1 (the space takes no room), nothing at pen 2.
  EXPECT_TRUE(colourNear(at(0), opaque(kRed), 3));
  EXPECT_TRUE(colourNear(at(1), opaque(kBlue), 3));
  auto sky = probe(2, 2);
  EXPECT_TRUE(colourNear(at(2), sky, 0));
}

TEST_F(BitmapFontGl, CodesAbove127AndLaterDuplicatesWin) {
  std::string table = test::writeGlyphs(
      dir, "hi.bfi", test::solidGlyphs({{0xE9, kGreen}, {'A', kRed}, {'A', kBlue}}, 64));
  BitmapFont f;
  f.build(quad, 502, table, 0);
  EXPECT_EQ(f.resolution, 64);
  EXPECT_EQ(f.countGlyphs("\xE9\xE9x"), 2);
  drawAt(f,
         "\xE9"
         "A",
         1.0f);
  EXPECT_TRUE(colourNear(at(0), opaque(kGreen), 3));
  EXPECT_TRUE(colourNear(at(1), opaque(kBlue), 3));
}

TEST_F(BitmapFontGl, FontsSharingAnOffsetShareTextures) {
  BitmapFont first, second;
  first.build(quad, 503, test::writeGlyphs(dir, "1.bfi", test::solidGlyphs({{'A', kRed}})), 0);
  second.build(quad, 504, test::writeGlyphs(dir, "2.bfi", test::solidGlyphs({{'A', kGreen}})), 0);
  drawAt(first, "A", 1.0f);
  EXPECT_TRUE(colourNear(at(0), opaque(kGreen), 3));
}

TEST_F(BitmapFontGl, MissingDamagedAndEmptyTables) {
  std::string damaged = (dir / "bad.bfi").string();
  {
    std::string bytes = encodeGlyphTable(test::solidGlyphs({{'A', kRed}}));
    bytes[0] = char(0x01);
    bytes[1] = char(0x01);  // 257 glyphs
    std::FILE* f = std::fopen(damaged.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::string empty = test::writeGlyphs(dir, "empty.bfi", GlyphTable{});
  struct Case {
    const char* name;
    std::string table;
    std::vector<std::string> reports;  // on a font never built before
  };
  const Case cases[] = {
      {"missing",
       (dir / "none.bfi").string(),
       {"Error|Font file not found", "Error|Font texture resolution not supported"}},
      {"damaged",
       damaged,
       {"Error|Font file not found", "Error|Font texture resolution not supported"}},
      {"no glyphs", empty, {"Error|Font texture resolution not supported"}},
  };
  for (const Case& c : cases) {
    test::applyGameRenderState();
    test::ReportLog log;
    BitmapFont f;
    f.build(quad, 505, c.table, 0);
    EXPECT_EQ(log.texts, c.reports) << c.name;
    EXPECT_EQ(f.countGlyphs("AAA"), 0) << c.name;
    auto sky = probe(2, 2);
    drawAt(f, "A", 1.0f);
    EXPECT_TRUE(colourNear(at(0), sky, 0)) << c.name;
  }

  // A font built before keeps its resolution: an empty table then says nothing.
  test::ReportLog log;
  BitmapFont f;
  f.build(quad, 506, test::writeGlyphs(dir, "a.bfi", test::solidGlyphs({{'A', kRed}})), 0);
  f.release();
  f.release();
  f.build(quad, 506, empty, 0);
  EXPECT_TRUE(log.texts.empty());
  EXPECT_EQ(f.countGlyphs("A"), 0);
}

}  // namespace
}  // namespace hxd
