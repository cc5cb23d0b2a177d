#include "tools/contentgen/fonts/font_looks.h"

#include <algorithm>
#include <cmath>

namespace hxd::contentgen {

std::string printableAscii() {
  std::string s;
  for (int c = 32; c < 127; ++c) s.push_back(char(c));
  return s;
}

namespace {

std::string digits() { return "0123456789"; }
std::string letters() {
  std::string s;
  for (char c = 'A'; c <= 'Z'; ++c) s.push_back(c);
  for (char c = 'a'; c <= 'z'; ++c) s.push_back(c);
  return s;
}

// Menu lines are built as boxes: every glyph inside '(' ... ')' carries the box's top and bottom
// rules and its dark fill, '(' and ')' close the box, '[' and ']' are the bright arrows of the
// highlighted item and '*' the faint marker of the others.
constexpr float kMenuRule = 12.0f;  // centre line of the rules, units from the middle
constexpr float kMenuRuleWidth = 1.7f;
constexpr float kMenuCap = 11.0f;

}  // namespace

const std::vector<FontLook>& fontLooks() {
  static const std::vector<FontLook> looks = {
      {FontKind::Menu, "gamedata\\fonts\\mfont4s.bfi", "du2\\font3.du2", 19, 28, 64,
       printableAscii(), "DejaVuSans-Bold.ttf"},
      {FontKind::Sequence, "gamedata\\fonts\\sfont.bfi", "du2\\sfont.du2", 20, 26, 64,
       printableAscii(), "DejaVuSans-Bold.ttf"},
      {FontKind::Hud, "gamedata\\fonts\\hudfont.bfi", "du2\\hudfont.du2", 22, 30, 64,
       digits() + "*", "DejaVuSansMono-Bold.ttf"},
      {FontKind::Game, "gamedata\\fonts\\gamefont.bfi", "du2\\hudfnt.du2", 24, 30, 64,
       digits() + letters(), "DejaVuSansCondensed-Bold.ttf"},
  };
  return looks;
}

const FontLook& fontLook(FontKind kind) {
  for (const FontLook& l : fontLooks())
    if (l.kind == kind) return l;
  return fontLooks().front();
}

namespace {

struct Cell {
  float sx, sy;  // pixels per unit
  float cx, cy;  // centre in pixels
  float px(float ux) const { return cx + ux * sx; }
  float py(float uy) const { return cy + uy * sy; }
};

// Draws a character into the cell: caps `cap` units tall and centred, the ink no wider than
// maxWidth units, undistorted in world units.
void drawCharacter(Image& img, const Cell& cell, const FontFace& face, char c, float cap,
                   float maxWidth, TextStyle st, float widen = 1.0f) {
  if (c == ' ') return;
  std::string s(1, c);
  float capPx = cap * cell.sy;
  float em = capPx * 100.0f / face.capHeight(100.0f);
  st.xScale = cell.sx / cell.sy * widen;
  Mask m = face.render(s, em, st.xScale, 0, 0);
  float inkUnits = float(m.inkX1 - m.inkX0) / cell.sx;
  if (inkUnits > maxWidth) st.xScale *= maxWidth / inkUnits;
  drawTextCentred(img, face, s, cell.cx, cell.cy, em, st, true);
}

void paintMenuGlyph(Image& img, const Cell& cell, const FontFace& face, char c, float halfW) {
  const Rgba rule = rgb(0.38f, 0.82f, 1.0f, 0.95f);
  const Rgba fill = rgb(0.02f, 0.06f, 0.17f, 0.58f);
  const Rgba arrow = hex(0xffc040);
  auto ruleSdf = [&](float x, float y) {
    (void)x;
    float uy = (y - cell.cy) / cell.sy;
    return (std::fabs(std::fabs(uy) - kMenuRule) - kMenuRuleWidth / 2) * cell.sy;
  };
  auto fillSdf = [&](float, float y) {
    return (std::fabs((y - cell.cy) / cell.sy) - kMenuRule) * cell.sy;
  };
  if (c == '[' || c == ']') {
    float dir = c == '[' ? 1.0f : -1.0f;
    // An arrow pointing into the item, with a soft glow round it.
    std::vector<Vec2> tri = {{cell.px(dir * 7.5f), cell.py(0)},
                             {cell.px(dir * -5.5f), cell.py(9.5f)},
                             {cell.px(dir * -2.5f), cell.py(0)},
                             {cell.px(dir * -5.5f), cell.py(-9.5f)}};
    Image glowLayer(img.width(), img.height(), rgb(1, 0.6f, 0.1f, 0));
    glowLayer.fillPolygon(tri, rgb(1, 0.6f, 0.1f, 1));
    glowLayer.blur(3);
    glowLayer.forEach([](float, float, Rgba& p) { p.a *= 0.75f; });
    img.draw(glowLayer, 0, 0);
    img.fillPolygon(tri, arrow);
    img.fillPolygon({{cell.px(dir * 4.5f), cell.py(0)},
                     {cell.px(dir * -3.5f), cell.py(5.5f)},
                     {cell.px(dir * -1.5f), cell.py(0)}},
                    rgb(1, 0.95f, 0.7f));
    return;
  }
  if (c == '*') {
    float r = 2.2f * cell.sy;
    img.fillSdf(
        [&](float x, float y) {
          return (std::fabs(x - cell.cx) + std::fabs(y - cell.cy)) * 0.7071f - r * 0.7071f;
        },
        rgb(0.5f, 0.75f, 0.95f, 0.45f));
    return;
  }
  if (c == '(' || c == ')') {
    // The closed end of the box: a rounded cap, the rules running on to the far edge.
    float dir = c == '(' ? 1.0f : -1.0f;
    float capX = -4.0f * dir;
    float farX = halfW * 2 * dir;
    float x0 = std::min(capX, farX), x1 = std::max(capX, farX);
    float bcx = cell.px((x0 + x1) / 2), bhw = (x1 - x0) / 2 * cell.sx, bhh = kMenuRule * cell.sy;
    float corner = 5.0f * cell.sy;
    img.fillSdf([&](float x, float y) { return sdBox(x, y, bcx, cell.cy, bhw, bhh, corner); },
                fill);
    img.fillSdf(
        [&](float x, float y) {
          return std::fabs(sdBox(x, y, bcx, cell.cy, bhw, bhh, corner)) -
                 kMenuRuleWidth / 2 * cell.sy;
        },
        rule);
    return;
  }
  img.fillSdf(fillSdf, fill);
  img.fillSdf(ruleSdf, rule);
  TextStyle st;
  st.fill = hex(0xf4f8ff);
  st.outline = rgb(0, 0.02f, 0.1f, 0.95f);
  st.outlineWidth = 1.6f;
  drawCharacter(img, cell, face, c, kMenuCap, halfW * 2 - 2.0f, st, 1.25f);
}

}  // namespace

Image paintGlyph(const FontLook& look, const FontFace& face, char c) {
  int n = look.glyphSize;
  Image img(n, n, rgb(1, 1, 1, 0));
  Cell cell{float(n) / look.quadWidth, float(n) / look.quadHeight, n / 2.0f, n / 2.0f};
  switch (look.kind) {
    case FontKind::Menu: paintMenuGlyph(img, cell, face, c, look.quadWidth / 2); break;
    case FontKind::Sequence: {
      TextStyle st;
      st.fill = hex(0xf0fbff);
      st.outline = rgb(0, 0.04f, 0.12f, 1);
      st.outlineWidth = 2.6f;
      st.glowColour = rgb(0.2f, 0.7f, 1.0f, 0.55f);
      st.glowRadius = 3;
      drawCharacter(img, cell, face, c, 16.0f, look.quadWidth - 1.5f, st, 1.3f);
      break;
    }
    case FontKind::Hud: {
      TextStyle st;
      st.fill = hex(0xffdf70);
      st.outline = rgb(0.12f, 0.05f, 0, 0.95f);
      st.outlineWidth = 2.2f;
      if (c == '*') {
        // A faint ghost digit holds the place of a leading zero.
        st.fill = rgb(1.0f, 0.87f, 0.45f, 0.16f);
        st.outline = rgb(0, 0, 0, 0.12f);
        drawCharacter(img, cell, face, '8', 20.0f, look.quadWidth - 2.0f, st, 1.15f);
      } else {
        drawCharacter(img, cell, face, c, 20.0f, look.quadWidth - 2.0f, st, 1.15f);
      }
      break;
    }
    case FontKind::Game: {
      TextStyle st;
      st.fill = hex(0xd8ffe0);
      st.outline = rgb(0, 0.08f, 0.02f, 0.95f);
      st.outlineWidth = 2.2f;
      drawCharacter(img, cell, face, c, 19.0f, look.quadWidth - 2.0f, st);
      break;
    }
  }
  return img;
}

}  // namespace hxd::contentgen
