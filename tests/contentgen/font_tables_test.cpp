// The generated glyph tables: they parse with the game's reader, hold the characters the game's
// texts use at the sizes the text drawer supports, and read over a busy background (sample
// lines are kept as artefacts to look at).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "assets/bfi_file.h"
#include "assets/du2_file.h"
#include "common/png_write.h"
#include "tools/contentgen/fonts/font_looks.h"
#include "tools/contentgen/generator.h"

namespace hxd::contentgen {
namespace {

// Removes the generated folder when the test binary ends.
struct GeneratedFolder {
  std::filesystem::path path;
  ~GeneratedFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& generatedFonts() {
  static const GeneratedFolder dir{[] {
    std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("hxd_font_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    GeneratorContext ctx{d, HXD_SOURCE_DIR};
    for (const Generator& g : generators()) {
      if (g.name == "fonts") {
        EXPECT_TRUE(g.fn(ctx));
      }
    }
    return d;
  }()};
  return dir.path;
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::filesystem::path onDisk(const std::string& gamePath) {
  std::string rel = gamePath;
  for (char& c : rel)
    if (c == '\\') c = '/';
  return generatedFonts() / rel;
}

struct Glyphs {
  std::array<const GlyphRecord*, 256> byCode{};
  GlyphTable table;
};

Glyphs load(const FontLook& look) {
  Glyphs g;
  std::string why;
  EXPECT_TRUE(parseGlyphTable(readAll(onDisk(look.glyphTable)), g.table, &why))
      << look.glyphTable << ": " << why;
  for (const GlyphRecord& r : g.table.glyphs) g.byCode[r.code & 255] = &r;
  return g;
}

// Alpha of a glyph pixel, (x, y) from the top left.
float alphaAt(const GlyphRecord& r, int x, int y) {
  return r.pixels[(size_t(y) * r.width() + x) * 4 + 3] / 255.0f;
}

float meanAlpha(const GlyphRecord& r) {
  double s = 0;
  for (uint32_t y = 0; y < r.rowCount; ++y)
    for (uint32_t x = 0; x < r.width(); ++x) s += alphaAt(r, int(x), int(y));
  return float(s / (r.rowCount * r.width()));
}

TEST(FontTables, ParseWithTheCharactersTheGameDraws) {
  // Menu and sequence tables carry names and hi-score rows, so every printable character.
  const struct {
    FontKind kind;
    std::string needed;
  } cases[] = {
      {FontKind::Menu, printableAscii()},
      {FontKind::Sequence, printableAscii()},
      {FontKind::Hud, "0123456789*"},
      {FontKind::Game, "0123456789LxN"},
  };
  for (const auto& c : cases) {
    const FontLook& look = fontLook(c.kind);
    Glyphs g = load(look);
    for (char ch : c.needed)
      EXPECT_NE(g.byCode[uint8_t(ch)], nullptr) << look.glyphTable << " lacks '" << ch << "'";
    for (const GlyphRecord& r : g.table.glyphs) {
      EXPECT_EQ(r.rowCount, uint32_t(look.glyphSize));
      EXPECT_TRUE(r.rowCount == 32 || r.rowCount == 64 || r.rowCount == 128 || r.rowCount == 256);
    }
  }
}

TEST(FontTables, GlyphQuadsAreCentredAndAsWideAsTheAdvance) {
  const struct {
    FontKind kind;
    float minAdvance, maxAdvance;
  } cases[] = {{FontKind::Menu, 19, 19},
               {FontKind::Hud, 21, 24},
               {FontKind::Game, 18, 30},
               {FontKind::Sequence, 20, 20}};
  for (const auto& c : cases) {
    const FontLook& look = fontLook(c.kind);
    GameObjData d;
    std::string why;
    ASSERT_TRUE(parseGameObjData(readAll(onDisk(look.quadModel)), d, &why))
        << look.quadModel << ": " << why;
    ASSERT_GE(d.textureCount, 1);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (size_t i = 0; i + 2 < d.vertices.size(); i += 3) {
      x0 = std::min(x0, d.vertices[i]);
      x1 = std::max(x1, d.vertices[i]);
      y0 = std::min(y0, d.vertices[i + 1]);
      y1 = std::max(y1, d.vertices[i + 1]);
    }
    EXPECT_NEAR(x0 + x1, 0, 1e-4) << look.quadModel;
    EXPECT_NEAR(y0 + y1, 0, 1e-4) << look.quadModel;
    EXPECT_GE(x1 - x0, c.minAdvance - 1) << look.quadModel;
    EXPECT_LE(x1 - x0, c.maxAdvance + 1) << look.quadModel;
  }
}

TEST(FontTables, MenuFramePiecesJoinAndTheHighlightStandsOut) {
  const FontLook& look = fontLook(FontKind::Menu);
  Glyphs g = load(look);
  const GlyphRecord& a = *g.byCode['A'];
  const GlyphRecord& space = *g.byCode[' '];
  const GlyphRecord& open = *g.byCode['('];
  const GlyphRecord& close = *g.byCode[')'];
  int n = int(a.width());
  // The box's rules run through every glyph inside the frame, edge to edge, at one height.
  auto ruleRows = [&](const GlyphRecord& r, int x) {
    std::vector<int> rows;
    for (int y = 0; y < n; ++y)
      if (alphaAt(r, x, y) > 0.8f) rows.push_back(y);
    return rows;
  };
  std::vector<int> rowsA = ruleRows(space, 0);
  ASSERT_FALSE(rowsA.empty());
  EXPECT_EQ(ruleRows(space, n - 1), rowsA);
  EXPECT_EQ(ruleRows(open, n - 1), rowsA) << "'(' must hand the rules on to the next glyph";
  EXPECT_EQ(ruleRows(close, 0), rowsA) << "')' must take the rules from the glyph before";
  // '(' closes the box on its left: nothing at its left edge.
  for (int y = 0; y < n; ++y) EXPECT_LT(alphaAt(open, 0, y), 0.05f);
  // The highlight arrows are far more visible than the other items' marker.
  EXPECT_GT(meanAlpha(*g.byCode['[']), 3 * meanAlpha(*g.byCode['*']));
  EXPECT_GT(meanAlpha(*g.byCode[']']), 3 * meanAlpha(*g.byCode['*']));
}

TEST(FontTables, HudGhostDigitIsFaint) {
  Glyphs g = load(fontLook(FontKind::Hud));
  float ghost = meanAlpha(*g.byCode['*']);
  EXPECT_GT(ghost, 0.0f);
  EXPECT_LT(ghost, 0.3f * meanAlpha(*g.byCode['8']));
}

// Sample lines, drawn the way the text drawer places glyphs: quad n at n x spacing, over a
// background of light and dark stripes so the outline's work shows. Returns the characters of
// the lines that have no glyph, and those (other than the space and the blank filler '*')
// whose glyph leaves no mark.
struct SampleFaults {
  std::string missing, blank;
};
SampleFaults renderSample(const FontLook& look, const Glyphs& g,
                          const std::vector<std::string>& lines, float spacing,
                          const std::filesystem::path& out) {
  SampleFaults faults;
  const float ppu = 2.5f;
  size_t longest = 0;
  for (const std::string& l : lines) longest = std::max(longest, l.size());
  int w = int((float(longest) * spacing + look.quadWidth + 20) * ppu);
  int lineH = int((look.quadHeight + 6) * ppu);
  int h = lineH * int(lines.size()) + 20;
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool light = ((x + y / 2) / 37) % 2 == 0;
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      p[0] = light ? 210 : 30;
      p[1] = light ? 200 : 60;
      p[2] = light ? 170 : 110;
      p[3] = 255;
    }
  for (size_t li = 0; li < lines.size(); ++li) {
    int n = 0;
    for (unsigned char c : lines[li]) {
      const GlyphRecord* r = g.byCode[c];
      if (!r) {
        if (faults.missing.find(char(c)) == std::string::npos) faults.missing += char(c);
        continue;  // no glyph, no room, as in the game
      }
      bool inked = false;
      float ox = (10 + float(n) * spacing) * ppu, oy = 10.0f + float(li) * float(lineH);
      // Neighbouring quads share their edge exactly, as in the game: no gap, no overlap.
      int left = int(std::lround(ox)), right = int(std::lround(ox + look.quadWidth * ppu));
      int gw = right - left, gh = int(std::lround(look.quadHeight * ppu));
      ox = float(left);
      for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
          int sx = std::min(int(r->width()) - 1, int(float(x) / float(gw) * float(r->width())));
          int sy = std::min(int(r->rowCount) - 1, int(float(y) / float(gh) * float(r->rowCount)));
          const uint8_t* s = &r->pixels[(size_t(sy) * r->width() + sx) * 4];  // BGRA
          int px = int(ox) + x, py = int(oy) + y;
          if (px < 0 || px >= w || py < 0 || py >= h) continue;
          uint8_t* d = &rgba[(size_t(py) * w + px) * 4];
          float a = s[3] / 255.0f;
          inked = inked || s[3] >= 128;
          d[0] = uint8_t(s[2] * a + d[0] * (1 - a));
          d[1] = uint8_t(s[1] * a + d[1] * (1 - a));
          d[2] = uint8_t(s[0] * a + d[2] * (1 - a));
        }
      if (!inked && c != ' ' && c != '*' && faults.blank.find(char(c)) == std::string::npos)
        faults.blank += char(c);
      ++n;
    }
  }
  EXPECT_TRUE(writePng(out, w, h, rgba.data()));
  return faults;
}

// The lines each font is seen with in the game (written as pictures to look at): every
// character in them has a glyph, and every glyph but the blanks leaves a mark.
TEST(FontTables, SampleLinesHaveAGlyphWithInkForEveryCharacter) {
  std::filesystem::path dir = std::filesystem::path(HXD_ARTIFACT_DIR) / "fonts";
  const struct {
    FontKind kind;
    std::vector<std::string> lines;
    float spacing;
    const char* picture;
  } samples[] = {
      {FontKind::Menu,
       {"[(New Game      )]", "*(Load Game     )*", "(Select player:   )",
        "*(1. Anna Lee  Level 03)*", "(3.ZED          00012500)", "[( abc XYZ 09 )]"},
       19,
       "menu_mfont4s.png"},
      {FontKind::Sequence,
       {"LEVEL ONE LOADED:", "MISSION:", "...PREPARE FOR ENCOUNTER...", "GAME OVER!",
        "YOU DIED ON LEVEL: 7", "WITH FINAL SCORE OF:", "123450"},
       20,
       "sequence_sfont.png"},
      {FontKind::Hud, {"*300", "**75", "****12345", "0123456789"}, 24, "hud_hudfont.png"},
      {FontKind::Game, {"Lx", "Nx", "05", "0123456789", "LxNx"}, 30, "game_gamefont.png"},
  };
  for (const auto& s : samples) {
    SCOPED_TRACE(s.picture);
    const SampleFaults f =
        renderSample(fontLook(s.kind), load(fontLook(s.kind)), s.lines, s.spacing, dir / s.picture);
    EXPECT_EQ(f.missing, "") << "characters without a glyph";
    EXPECT_EQ(f.blank, "") << "glyphs that draw nothing";
  }
}

}  // namespace
}  // namespace hxd::contentgen
