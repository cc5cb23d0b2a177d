/*
 * Paints the launcher's dialog, the lit picture of each control and the icon entirely in code. The
 * dialog is first painted with nothing lit as the background, then once more for each control with
 * that one lit, and the control's rectangle is cut out of that painting. Since one rectangle table
 * serves both painting and cutting, each cutting fits exactly over the background. The control's
 * name is the link: it finds the rectangle, selects the lit look and names the resulting picture.
 */
#include "tools/launcherart/launcher_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/contentgen/fonts/text_raster.h"
#include "tools/contentgen/models/craft_designs.h"

namespace hxd::launcherart {

using namespace hxd::contentgen;

// Built on the first call and then shared, so references to its entries stay valid. Positions are
// pixels of the 400 x 300 dialog, and the table's order is also the order of the control pictures
// in the output.
const std::vector<ControlRect>& controlRects() {
  static const std::vector<ControlRect> rects = {
      {"iHelp", 201, 44, 139, 35},   {"iHow", 201, 94, 139, 37},    {"iAbout", 201, 146, 139, 37},
      {"iStart", 231, 227, 140, 40}, {"iWindow", 79, 186, 77, 38},  {"iRes320", 34, 62, 105, 21},
      {"iRes640", 34, 85, 105, 21},  {"iRes800", 34, 108, 106, 21}, {"iRes1024", 34, 131, 106, 21},
      {"i32bpp", 55, 159, 71, 19},   {"iDesktop", 22, 238, 70, 20}, {"iWide", 98, 238, 62, 20},
  };
  return rects;
}

namespace {

constexpr int kW = 400, kH = 300;

// Loaded once per run of paintLauncherPictures and passed by reference through all thirteen
// paintings of the dialog.
struct Faces {
  FontFace bold{dejavuPath("DejaVuSans-Bold.ttf")};
  FontFace condensed{dejavuPath("DejaVuSansCondensed-Bold.ttf")};
  Faces() {
    bold.setHinted(true);
    condensed.setHinted(true);
  }
};

// A name that is not in the table yields the first rectangle, that of iHelp, without any error, so
// the names used by the painters must match the table exactly.
const ControlRect& rectOf(const char* name) {
  for (const ControlRect& r : controlRects())
    if (std::string(r.name) == name) return r;
  return controlRects().front();
}

// Which controls are shown lit in one painting of the dialog.
struct Lit {
  std::string control;  // the component whose picture is being cut, or empty for the background
  // An empty control name matches none of the names asked for, which is how the background comes
  // out with everything unlit.
  bool is(const char* name) const { return control == name; }
};

// The shadow is drawn as a one-pixel outline round the letters; passing a shadow colour with zero
// alpha switches it off.
void text(Image& img, const FontFace& face, const char* s, float cx, float cy, float size,
          const Rgba& fill, const Rgba& shadow = rgb(0, 0, 0, 0.8f)) {
  TextStyle st;
  st.fill = fill;
  st.outline = shadow;
  st.outlineWidth = shadow.a > 0 ? 1.0f : 0.0f;
  drawTextCentred(img, face, s, cx, cy, size, st, false);
}

void background(Image& img) {
  img.forEach([](float x, float y, Rgba& p) {
    float t = y / kH;
    p = mix(hex(0x1e2a3e), hex(0x090d16), t);
    // A faint hexagon lattice.
    float hx = std::fmod(x + (int(y / 13) % 2) * 7.5f, 15.0f), hy = std::fmod(y, 13.0f);
    // Vertical marks repeat every 15 pixels and move by half that on every other 13-pixel row: in
    // row 0 they start at x = 0, in row 1 at x = 7.5. A horizontal mark opens each row.
    if (hx < 0.8f || hy < 0.8f) p = scaled(p, 1.18f);
    (void)x;
  });
  img.strokeRect(1, 1, kW - 1, kH - 1, 2, hex(0x4a6a90));
  img.strokeRect(4, 4, kW - 4, kH - 4, 1, rgb(0.2f, 0.3f, 0.45f, 0.8f));
}

void title(Image& img, const Faces& f) {
  Mask m = f.bold.render("HEXADROME", 22, 1.0f, 2.0f, 4);
  float cap = f.bold.capHeight(22);
  float inkW = float(m.inkX1 - m.inkX0);
  float cx = 294, cy = 24;
  // Centres the visible ink on cx, not the pen position. With ink from column 6 to 206 and the
  // origin at 4, px is 294 - 100 - 2 = 192, and the ink starts at 194, 100 left of the centre. The
  // baseline sits half a capital's height below cy.
  float px = cx - inkW / 2 - (float(m.inkX0) - m.originX), base = cy + cap / 2;
  // Painted from back to front: a blurred blue glow, a dark rim, then the letters themselves row
  // by row, so that each layer leaves just its margin showing.
  drawMask(img, blurred(dilated(m, 1.0f), 3), px, base, rgb(0.2f, 0.6f, 1, 0.7f), false);
  drawMask(img, dilated(m, 1.5f), px, base, hex(0x050a18), false);
  int ox = int(std::lround(px - m.originX));
  for (int my = 0; my < m.height; ++my) {
    // Taken at the middle of the row, and 0 at the baseline. With a baseline of 20 and capitals 16
    // high, row 19 gives 0.03 and row 4 gives 0.97; the clamp covers rows beyond that span.
    float h = (m.baseline - float(my) - 0.5f) / cap;  // 1 at the capitals' top
    Rgba c = mix(hex(0x2a68c0), hex(0xeaf6ff), clamp01(h));
    int iy = int(std::lround(base - m.baseline)) + my;
    for (int mx = 0; mx < m.width; ++mx)
      if (float v = m.a[size_t(my) * m.width + mx]; v > 0) img.blend(ox + mx, iy, c, v);
  }
}

// Must be painted before the mode entries and the switches, which lie on this plate and would be
// covered by it. The line at y = 232 parts the two small display switches from the controls above
// them.
void resolutionPanel(Image& img, const Faces& f) {
  img.fillRect(16, 18, 166, 266, rgb(0.05f, 0.09f, 0.16f, 0.92f), 8);
  img.strokeRect(16, 18, 166, 266, 1.5f, hex(0x3a6a9a), 8);
  img.line(26, 232, 156, 232, 1, rgb(0.3f, 0.55f, 0.8f, 0.5f));
  text(img, f.bold, "Choose resolution", 91, 38, 11.5f, hex(0xbfe8ff));
  img.line(26, 52, 156, 52, 1, rgb(0.3f, 0.55f, 0.8f, 0.7f));
}

void entry(Image& img, const Faces& f, const ControlRect& r, const char* label, bool on) {
  float x0 = float(r.left), y0 = float(r.top), x1 = x0 + float(r.width), y1 = y0 + float(r.height);
  float cy = (y0 + y1) / 2;
  if (on) {
    img.forEach([&](float x, float y, Rgba& p) {
      // forEach visits the whole image, so pixels outside the rectangle must be left alone. The
      // right and bottom bounds are exclusive, matching the area that crop copies.
      if (x < x0 || x >= x1 || y < y0 || y >= y1) return;
      p = mix(hex(0x2b9ae0), hex(0x155a9a), (y - y0) / (y1 - y0));
      p.a = 1;
    });
    img.strokeRect(x0 + 0.5f, y0 + 0.5f, x1 - 0.5f, y1 - 0.5f, 1, hex(0x9fe0ff), 2);
    img.softSpot(x0 + 11, cy, 8, rgb(0.6f, 1, 0.5f, 0.8f), 1.5f);
    img.fillCircle(x0 + 11, cy, 3.5f, hex(0xb0ff90));
    text(img, f.condensed, label, x0 + 60, cy, 12, hex(0xffffff), rgb(0, 0.1f, 0.25f, 0.9f));
  } else {
    img.fillRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, rgb(0.09f, 0.14f, 0.23f, 1), 2);
    img.fillCircle(x0 + 11, cy, 3.5f, hex(0x28383c));
    img.ring(x0 + 11, cy, 3.5f, 1, hex(0x4a6a70));
    text(img, f.condensed, label, x0 + 60, cy, 12, hex(0x9fb0c4));
  }
}

// The colour-depth switch: it reads 16 bpp, or 32 bpp in the picture laid over it.
void depthSwitch(Image& img, const Faces& f, bool thirtyTwo) {
  const ControlRect& r = rectOf("i32bpp");
  float x0 = float(r.left), y0 = float(r.top), x1 = x0 + float(r.width), y1 = y0 + float(r.height);
  float cy = (y0 + y1) / 2;
  // The corner radius of 9 is about half the control's height of 19, which gives the switch its
  // round ends.
  img.fillRect(x0, y0, x1, y1, thirtyTwo ? hex(0x3a2a10) : hex(0x102a3a), 9);
  img.strokeRect(x0 + 0.5f, y0 + 0.5f, x1 - 0.5f, y1 - 0.5f, 1,
                 thirtyTwo ? hex(0xffb040) : hex(0x60c0ff), 9);
  Rgba led = thirtyTwo ? hex(0xffb040) : hex(0x60c0ff);
  img.softSpot(x0 + 10, cy, 7, withAlpha(led, 0.7f), 1.5f);
  img.fillCircle(x0 + 10, cy, 3, mix(led, rgb(1, 1, 1), 0.4f));
  text(img, f.bold, thirtyTwo ? "32 bpp" : "16 bpp", x0 + 42, cy, 10.5f, hex(0xf0f6ff));
}

// A small switch below the panel's line: dim, or lit with another caption in the picture over it.
void displaySwitch(Image& img, const Faces& f, const char* name, const char* off, const char* on,
                   bool lit) {
  const ControlRect& r = rectOf(name);
  float x0 = float(r.left), y0 = float(r.top), x1 = x0 + float(r.width), y1 = y0 + float(r.height);
  float cy = (y0 + y1) / 2;
  img.fillRect(x0, y0, x1, y1, lit ? hex(0x0e3a2a) : hex(0x101c2c), 9);
  img.strokeRect(x0 + 0.5f, y0 + 0.5f, x1 - 0.5f, y1 - 0.5f, 1, lit ? hex(0x60f0a0) : hex(0x3a5a7a),
                 9);
  Rgba led = lit ? hex(0x70ff90) : hex(0x28383c);
  if (lit) img.softSpot(x0 + 10, cy, 7, withAlpha(led, 0.7f), 1.5f);
  img.fillCircle(x0 + 10, cy, 3, led);
  // The caption is centred in the space right of the lamp, not in the whole switch: for iWide,
  // with edges 98 and 160, that is x = 138 instead of 129.
  text(img, f.condensed, lit ? on : off, (x0 + 18 + x1) / 2, cy, 10.5f,
       lit ? hex(0xf0fff6) : hex(0x9fb0c4));
}

// The full-screen switch, an oval button reading Full Screen, or Window in the picture over it.
void videoSwitch(Image& img, const Faces& f, bool window) {
  const ControlRect& r = rectOf("iWindow");
  float cx = float(r.left) + float(r.width) / 2, cy = float(r.top) + float(r.height) / 2;
  float rx = float(r.width) / 2 - 1, ry = float(r.height) / 2 - 1;
  // Approximate signed distance to an ellipse: negative inside, zero on the curve. It is exact
  // along the shorter axis and too small along the longer one: with half-axes 37.5 and 18, a point
  // one pixel beyond the right end gives about 0.48. A negative grow shrinks both half-axes.
  auto ellipse = [&](float x, float y, float grow) {
    float dx = (x - cx) / (rx + grow), dy = (y - cy) / (ry + grow);
    return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
  };
  Rgba top = window ? hex(0x6a4aa0) : hex(0x2a6a9a),
       bottom = window ? hex(0x2a1a50) : hex(0x0e2a48);
  // The black ellipse goes first at full size; the gradient and the bright rim are inset by 1.5
  // pixels, so a dark border remains round them.
  img.fillSdf([&](float x, float y) { return ellipse(x, y, 0); }, rgb(0, 0, 0, 1));
  img.forEach([&](float x, float y, Rgba& p) {
    float d = ellipse(x, y, -1.5f);
    if (d > 0.5f) return;
    Rgba c = mix(top, bottom, (y - (cy - ry)) / (2 * ry));
    // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside, which
    // smooths the curve. Blending over the image keeps the black beneath visible in the partly
    // covered pixels.
    img.blend(int(x), int(y), c, clamp01(0.5f - d));
    (void)p;
  });
  img.fillSdf([&](float x, float y) { return std::fabs(ellipse(x, y, -1.5f)) - 0.7f; },
              window ? hex(0xd0a0ff) : hex(0x8fd8ff));
  text(img, f.bold, window ? "Window" : "Full Screen", cx, cy, window ? 11.5f : 10.0f,
       hex(0xffffff));
}

void button(Image& img, const Faces& f, const ControlRect& r, const char* label, bool pressed) {
  float x0 = float(r.left), y0 = float(r.top), x1 = x0 + float(r.width), y1 = y0 + float(r.height);
  // The pressed look turns the shading round, dark at the top and lighter below, drops the
  // highlight line and moves the label one pixel right and down, so the button seems to sink.
  Rgba top = pressed ? hex(0x0e1a2c) : hex(0x4a5e7c),
       bottom = pressed ? hex(0x22344e) : hex(0x1a2436);
  img.fillRect(x0, y0, x1, y1, rgb(0, 0, 0, 1), 5);
  img.forEach([&](float x, float y, Rgba& p) {
    float d =
        sdBox(x, y, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - 1.5f, (y1 - y0) / 2 - 1.5f, 4);
    if (d > 0.5f) return;
    Rgba c = mix(top, bottom, (y - y0) / (y1 - y0));
    img.blend(int(x), int(y), c, clamp01(0.5f - d));
    (void)p;
  });
  img.strokeRect(x0 + 1.5f, y0 + 1.5f, x1 - 1.5f, y1 - 1.5f, 1,
                 pressed ? hex(0x60d0ff) : hex(0x8aa0c0), 4);
  if (!pressed) img.line(x0 + 6, y0 + 3, x1 - 6, y0 + 3, 1, rgb(1, 1, 1, 0.25f));
  float shift = pressed ? 1.0f : 0.0f;
  text(img, f.bold, label, (x0 + x1) / 2 + shift, (y0 + y1) / 2 + shift, 13,
       pressed ? hex(0x9fe8ff) : hex(0xffffff));
}

// The start button is striped like a warning plate.
void startButton(Image& img, const Faces& f, bool pressed) {
  const ControlRect& r = rectOf("iStart");
  float x0 = float(r.left), y0 = float(r.top), x1 = x0 + float(r.width), y1 = y0 + float(r.height);
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  img.fillRect(x0, y0, x1, y1, rgb(0, 0, 0, 1), 6);
  Rgba stripeA = pressed ? hex(0xffd040) : hex(0xf09018),
       stripeB = pressed ? hex(0x402800) : hex(0x1a1208);
  img.forEach([&](float x, float y, Rgba& p) {
    float d = sdBox(x, y, cx, cy, (x1 - x0) / 2 - 2, (y1 - y0) / 2 - 2, 5);
    if (d > 0.5f) return;
    // Bands follow lines of equal x + y and change every 9 units of that sum: 471 falls in band 52
    // and takes stripeA, 480 falls in band 53 and takes stripeB.
    bool a = int(std::floor((x + y) / 9)) % 2 == 0;
    img.blend(int(x), int(y), a ? stripeA : stripeB, clamp01(0.5f - d));
    (void)p;
  });
  // An opaque plate over the middle of the stripes keeps the word readable; it has to come after
  // them and before the text.
  img.fillRect(cx - 44, cy - 11, cx + 44, cy + 11, pressed ? hex(0x301c00) : hex(0x0c0e14), 4);
  img.strokeRect(cx - 44, cy - 11, cx + 44, cy + 11, 1, pressed ? hex(0xffe080) : hex(0xf0a030), 4);
  TextStyle st;
  st.fill = pressed ? hex(0xfff0a0) : hex(0xffffff);
  st.tracking = 3;
  drawTextCentred(img, f.bold, "START", cx + (pressed ? 1.0f : 0.0f), cy + (pressed ? 1.0f : 0.0f),
                  14, st, false);
  img.strokeRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 1.5f, pressed ? hex(0xffffff) : hex(0x805010), 6);
}

void craftBadge(Image& img, float cx, float cy, float size) {
  // The second hexagon is 2 units smaller, so the first shows as a dark rim around it.
  img.fillPolygon(regularPolygon(6, size * 0.5f, 30, cx, cy), hex(0x0c1830));
  img.fillPolygon(regularPolygon(6, size * 0.5f - 2, 30, cx, cy), hex(0x1a3a70));
  // Large icons get a finer picture to filter down from; the dialog's sizes keep 128.
  int s = int(size * 0.8f);
  const int res = std::max(128, s);
  Image craft = craftPicture(craftDesigns().front(), res, rgb(0, 0, 0, 0));
  craft.flipRows();  // nose up on the screen
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      // Box filter from the larger picture.
      Rgba acc{};
      int n = 0;
      // Each target pixel averages its own block of source pixels, and neighbouring blocks meet
      // without gap or overlap. With s = 35 and res = 128, column 0 takes source columns 0 to 2
      // and column 1 takes 3 to 6. The max keeps a block at least one pixel wide.
      int sx0 = x * res / s, sx1 = std::max(sx0 + 1, (x + 1) * res / s), sy0 = y * res / s,
          sy1 = std::max(sy0 + 1, (y + 1) * res / s);
      for (int yy = sy0; yy < sy1; ++yy)
        for (int xx = sx0; xx < sx1; ++xx) {
          const Rgba& c = craft.at(xx, yy);
          // Colours are weighted by alpha so that transparent pixels do not darken the craft's
          // outline. Three opaque white samples among nine give pure white with an alpha of one
          // third.
          acc.r += c.r * c.a;
          acc.g += c.g * c.a;
          acc.b += c.b * c.a;
          acc.a += c.a;
          ++n;
        }
      // A block with no coverage draws nothing, and skipping it also avoids dividing by zero
      // below.
      if (acc.a <= 0) continue;
      Rgba c{acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a / float(n)};
      img.blend(int(cx) - s / 2 + x, int(cy) - s / 2 + y, c);
    }
}

// Layers go from back to front, so the controls must follow the background and the panel. At most
// one control is lit, because lit holds a single name.
Image paintDialog(const Faces& f, const Lit& lit) {
  Image img(kW, kH);
  background(img);
  title(img, f);
  resolutionPanel(img, f);
  entry(img, f, rectOf("iRes320"), "320 x 200", lit.is("iRes320"));
  entry(img, f, rectOf("iRes640"), "640 x 480", lit.is("iRes640"));
  entry(img, f, rectOf("iRes800"), "800 x 600", lit.is("iRes800"));
  entry(img, f, rectOf("iRes1024"), "1024 x 768", lit.is("iRes1024"));
  depthSwitch(img, f, lit.is("i32bpp"));
  videoSwitch(img, f, lit.is("iWindow"));
  // Both captions are the same here, so the lamp and the colours alone tell the two states apart.
  displaySwitch(img, f, "iDesktop", "Desktop", "Desktop", lit.is("iDesktop"));
  displaySwitch(img, f, "iWide", "4:3", "Wide", lit.is("iWide"));
  button(img, f, rectOf("iHelp"), "Help", lit.is("iHelp"));
  button(img, f, rectOf("iHow"), "How to play", lit.is("iHow"));
  button(img, f, rectOf("iAbout"), "About", lit.is("iAbout"));
  startButton(img, f, lit.is("iStart"));
  craftBadge(img, 200, 248, 44);
  TextStyle st;
  st.fill = hex(0x5a7090);
  drawTextCentred(img, f.condensed, "HEXWORKS GAME STUDIO", 91, 284, 9, st, false);
  return img;
}

// Copies pixels unchanged, alpha included, and does no clipping, so the rectangle must lie wholly
// inside the source image.
Image crop(const Image& src, const ControlRect& r) {
  Image out(r.width, r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) out.at(x, y) = src.at(r.left + x, r.top + y);
  return out;
}

}  // namespace

// Shapes scale from a 64-pixel design: at size 256, s is 4, so the outline's radius of 31 becomes
// 124. The image starts fully transparent, and whatever the badge and outline leave untouched
// stays so.
Image paintIcon(int size) {
  const float s = size / 64.0f, c = size / 2.0f;
  Image img(size, size, rgb(0, 0, 0, 0));
  craftBadge(img, int(c), int(c), size);
  img.fillSdf(
      [&](float x, float y) {
        float d = sdPolygon(x, y, regularPolygon(6, 31 * s, 30, c, c));
        // Taking the absolute distance turns the filled hexagon into a line centred on its edge,
        // reaching s to either side.
        return std::fabs(d) - 1.0f * s;
      },
      hex(0x8fd8ff), s);
  return img;
}

namespace {
Image icon() { return paintIcon(64); }
}  // namespace

std::vector<NamedPicture> paintLauncherPictures() {
  Faces f;
  std::vector<NamedPicture> out;
  out.push_back({"iBig", paintDialog(f, Lit{})});
  // The whole dialog is repainted for each control, so a cutting also carries the panel and
  // background around the control's rounded corners, identical to those in iBig.
  for (const ControlRect& r : controlRects())
    out.push_back({r.name, crop(paintDialog(f, Lit{r.name}), r)});
  out.push_back({"icon", icon()});
  return out;
}

}  // namespace hxd::launcherart
