/*
 * Turns text into coverage masks with FreeType and composites them onto images in layers. A
 * FontFace owns the library and face handles; render lays the glyphs out along a pen and adds them
 * into one Mask that remembers where the pen origin and the ink lie. The mask operations return
 * larger copies and move that origin along, so a glow, an outline and the fill drawn at the same
 * point line up. Measuring works by rendering too, so sizes come from actual ink.
 */
#include "tools/contentgen/fonts/text_raster.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "tools/contentgen/fonts/font_files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace hxd::contentgen {

std::string dejavuPath(std::string_view file) { return findFontFile(file); }

struct FontFace::Impl {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
};

// On either failure ok_ stays false and the handle that failed is null, so the destructor skips it
// and render returns an empty mask.
FontFace::FontFace(const std::string& path) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->lib) != 0) {
    impl_->lib = nullptr;
    std::fprintf(stderr, "FreeType does not start, so no font opens (%s)\n", path.c_str());
    noteFontFailure(path + ": FreeType does not start");
    return;
  }
  // FreeType says only that it failed; the system's reason tells whoever builds what is missing.
  // (Parts run in threads, so not strerror.)
  std::string reason = "not a font FreeType can read";
  // Opened only to learn why the file can't be read; errno is taken straight after the failure,
  // before another call can change it.
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
  } else {
    reason = std::error_code(errno, std::generic_category()).message();
  }
  if (FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face) != 0) {
    impl_->face = nullptr;
    std::fprintf(stderr, "cannot open font %s: %s\n", path.c_str(), reason.c_str());
    noteFontFailure(path + ": " + reason);
    return;
  }
  ok_ = true;
}

// The face goes first: closing the library also destroys its faces, so the reverse order would
// touch freed memory.
FontFace::~FontFace() {
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

namespace {
struct PlacedGlyph {
  int x, y, w, h;  // top-left in pen space (y down, baseline at 0)
  std::vector<float> cov;
};
}  // namespace

// Each byte is taken as one character code, so UTF-8 sequences are not decoded. Although const,
// this sets size and transform on the shared FreeType face, so one FontFace must not render in two
// threads at once.
Mask FontFace::render(std::string_view text, float pixelSize, float xScale, float tracking,
                      int pad) const {
  Mask m;
  if (!ok_) return m;
  FT_Face face = impl_->face;
  // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 12.5 becomes 800.
  FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72);
  FT_Matrix mat{FT_Fixed(std::lround(xScale * 65536.0)), 0, 0, 0x10000};
  std::vector<PlacedGlyph> placed;
  double pen = 0;
  for (unsigned char ch : text) {
    // FreeType shifts the outline by the pen's fraction and the whole part is added to the bitmap
    // position below. A pen at 12.25 gives a delta of 16 and a base of 12, which keeps spacing
    // even.
    FT_Vector delta{FT_Pos(std::lround((pen - std::floor(pen)) * 64)), 0};
    FT_Set_Transform(face, &mat, &delta);
    if (FT_Load_Char(face, ch,
                     FT_LOAD_RENDER | (hinted_ ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING)) != 0)
      continue;
    FT_GlyphSlot g = face->glyph;
    PlacedGlyph pg;
    pg.x = int(std::floor(pen)) + g->bitmap_left;
    pg.y = -g->bitmap_top;
    pg.w = int(g->bitmap.width);
    pg.h = int(g->bitmap.rows);
    pg.cov.resize(size_t(pg.w) * pg.h);
    // The next load overwrites the glyph slot, so the coverage is copied out. Source rows are
    // pitch bytes apart, which need not equal the width.
    for (int r = 0; r < pg.h; ++r)
      for (int c = 0; c < pg.w; ++c)
        pg.cov[size_t(r) * pg.w + c] = g->bitmap.buffer[r * g->bitmap.pitch + c] / 255.0f;
    placed.push_back(std::move(pg));
    // The advance already includes xScale through the transform, while tracking is added unscaled,
    // also after the last character.
    pen += g->advance.x / 64.0 + tracking;
  }
  m.advance = float(pen);
  // The least box the mask covers, which glyphs can only enlarge: at size 20 it runs from 20 rows
  // above the baseline to 6 below, so even a space gets a mask.
  int x0 = 0, y0 = int(-pixelSize), x1 = int(std::ceil(pen)), y1 = int(pixelSize * 0.3f);
  for (const PlacedGlyph& pg : placed) {
    x0 = std::min(x0, pg.x);
    y0 = std::min(y0, pg.y);
    x1 = std::max(x1, pg.x + pg.w);
    y1 = std::max(y1, pg.y + pg.h);
  }
  m.width = x1 - x0 + 2 * pad;
  m.height = y1 - y0 + 2 * pad;
  m.originX = float(pad - x0);
  m.baseline = float(pad - y0);
  m.a.assign(size_t(m.width) * m.height, 0.0f);
  // The ink box starts inside out, so the first inked pixel sets all four sides; if none comes, it
  // is zeroed at the end.
  m.inkX0 = m.width;
  m.inkY0 = m.height;
  for (const PlacedGlyph& pg : placed)
    for (int r = 0; r < pg.h; ++r)
      for (int c = 0; c < pg.w; ++c) {
        float v = pg.cov[size_t(r) * pg.w + c];
        if (v <= 0) continue;
        int mx = pg.x + c + int(m.originX), my = pg.y + r + int(m.baseline);
        float& d = m.a[size_t(my) * m.width + mx];
        // Overlapping neighbours add up, capped at full coverage.
        d = std::min(1.0f, d + v);
        m.inkX0 = std::min(m.inkX0, mx);
        m.inkY0 = std::min(m.inkY0, my);
        m.inkX1 = std::max(m.inkX1, mx + 1);
        m.inkY1 = std::max(m.inkY1, my + 1);
      }
  if (m.inkX1 <= m.inkX0) m.inkX0 = m.inkY0 = m.inkX1 = m.inkY1 = 0;
  return m;
}

// Measured in whole pixel rows of a rendered H; the fixed ratio keeps the result usable as a
// divisor when nothing renders.
float FontFace::capHeight(float pixelSize) const {
  Mask h = render("H", pixelSize, 1.0f, 0.0f, 0);
  return h.empty() ? pixelSize * 0.73f : float(h.inkY1 - h.inkY0);
}

Mask dilated(const Mask& m, float radius) {
  int r = int(std::ceil(radius)) + 1;
  Mask out = m;
  out.width = m.width + 2 * r;
  out.height = m.height + 2 * r;
  out.originX += r;
  out.baseline += r;
  out.inkX0 += r - int(radius);
  out.inkY0 += r - int(radius);
  out.inkX1 += r + int(radius);
  out.inkY1 += r + int(radius);
  out.a.assign(size_t(out.width) * out.height, 0.0f);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float best = 0;
      for (int dy = -r; dy <= r && best < 1; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          float d = std::hypot(float(dx), float(dy));
          // A disc with a soft rim one pixel wide: at radius 1, a neighbour at distance 1 counts
          // half and a diagonal one about 0.09. The strongest weighted value wins, not the sum.
          float w = clamp01(radius + 0.5f - d);
          if (w <= 0) continue;
          float v = m.at(x - r + dx, y - r + dy) * w;
          if (v > best) best = v;
        }
      out.a[size_t(y) * out.width + x] = best;
    }
  return out;
}

Mask blurred(const Mask& m, int radius) {
  Mask out = m;
  int r = radius * 2;
  out.width = m.width + 2 * r;
  out.height = m.height + 2 * r;
  out.originX += r;
  out.baseline += r;
  out.inkX0 += r - radius * 2;
  out.inkY0 += r - radius * 2;
  out.inkX1 += r + radius * 2;
  out.inkY1 += r + radius * 2;
  out.a.assign(size_t(out.width) * out.height, 0.0f);
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) out.a[size_t(y + r) * out.width + x + r] = m.at(x, y);
  std::vector<float> tmp(out.a.size());
  // Three box blurs approximate a Gaussian. Each runs across into tmp and then down back into
  // out.a, since averaging in place would read blurred neighbours. Pixels beyond the edge count as
  // zero.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        float s = 0;
        for (int k = -radius; k <= radius; ++k) s += out.at(x + k, y);
        tmp[size_t(y) * out.width + x] = s / float(2 * radius + 1);
      }
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        float s = 0;
        for (int k = -radius; k <= radius; ++k) {
          int yy = y + k;
          if (yy >= 0 && yy < out.height) s += tmp[size_t(yy) * out.width + x];
        }
        out.a[size_t(y) * out.width + x] = s / float(2 * radius + 1);
      }
  }
  return out;
}

void drawMask(Image& img, const Mask& m, float x, float y, const Rgba& c, bool yUp, bool additive) {
  int ox = int(std::lround(x - m.originX));
  for (int my = 0; my < m.height; ++my) {
    // With baseline 20 and y 10, mask row 19, just above the baseline, lands on image row 10 when
    // rows go up and on 9 when they go down.
    int iy =
        yUp ? int(std::lround(y + m.baseline)) - 1 - my : int(std::lround(y - m.baseline)) + my;
    for (int mx = 0; mx < m.width; ++mx) {
      float v = m.a[size_t(my) * m.width + mx];
      if (v <= 0) continue;
      if (additive) img.glow(ox + mx, iy, c, v);
      else img.blend(ox + mx, iy, c, v);
    }
  }
}

namespace {
float drawStyled(Image& img, const FontFace& face, std::string_view text, float x, float cy,
                 float pixelSize, const TextStyle& st, bool yUp, bool centred) {
  Mask m = face.render(text, pixelSize, st.xScale, st.tracking, 4);
  if (m.empty()) return 0;
  float cap = face.capHeight(pixelSize);
  float inkW = float(m.inkX1 - m.inkX0);
  // Pen origin so that the ink starts (or is centred) at x, caps centred on cy.
  float inkLeftFromPen = float(m.inkX0) - m.originX;
  // With 40 pixels of ink starting 2 right of the pen, centring on 100 puts the pen at 78 and the
  // ink at 80 to 120.
  float px = centred ? x - inkW / 2 - inkLeftFromPen : x - inkLeftFromPen;
  float py = yUp ? cy - cap / 2 : cy + cap / 2;
  // Painted back to front, so the fill covers the middle of the glow and outline.
  if (st.glowColour.a > 0 && st.glowRadius > 0)
    drawMask(img, blurred(dilated(m, 1.0f), st.glowRadius), px, py, st.glowColour, yUp);
  if (st.outline.a > 0 && st.outlineWidth > 0)
    drawMask(img, dilated(m, st.outlineWidth), px, py, st.outline, yUp);
  drawMask(img, m, px, py, st.fill, yUp);
  return inkW;
}
}  // namespace

float drawTextCentred(Image& img, const FontFace& face, std::string_view text, float cx, float cy,
                      float pixelSize, const TextStyle& style, bool yUp) {
  return drawStyled(img, face, text, cx, cy, pixelSize, style, yUp, true);
}

float drawTextLeft(Image& img, const FontFace& face, std::string_view text, float x, float cy,
                   float pixelSize, const TextStyle& style, bool yUp) {
  return drawStyled(img, face, text, x, cy, pixelSize, style, yUp, false);
}

float fitTextSize(const FontFace& face, std::string_view text, float maxWidth, float maxCapHeight,
                  float xScale, float tracking) {
  float size = 100.0f;
  Mask m = face.render(text, size, xScale, tracking * 1.0f, 0);
  float w = m.empty() ? 1.0f : float(m.inkX1 - m.inkX0);
  float cap = face.capHeight(size);
  // The tighter limit decides. If 420 pixels of ink at size 100 include 20 of tracking and 210 are
  // allowed, size 50 still measures 220, so the last step shrinks it to about 47.7.
  float k = std::min(maxWidth / w, maxCapHeight / cap);
  // Tracking does not scale with the size; one correction step is close enough.
  size *= k;
  m = face.render(text, size, xScale, tracking, 0);
  w = m.empty() ? 1.0f : float(m.inkX1 - m.inkX0);
  if (w > maxWidth) size *= maxWidth / w;
  return size;
}

}  // namespace hxd::contentgen
