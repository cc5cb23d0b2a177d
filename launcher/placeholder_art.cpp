// Plain stand-in pictures for builds without the art generator: flat shapes in distinct colours
// at the places and sizes of the real art, so the dialog can be used and tested.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "launcher/launcher_art.h"

namespace hxd {

namespace {

// A colour given with three values is opaque, because alpha falls back to 255; a see-through one
// must spell out its fourth value, as kClear does.
struct Colour {
  uint8_t r, g, b, a = 255;
};

// An RGBA canvas, four bytes per pixel, rows top first without padding, so the row stride in
// pixels equals the width. Shapes are painted in call order and later ones replace earlier ones.
class Picture {
 public:
  // Sizes the buffer before filling it: rect() goes through set(), which reads w_ and h_ and
  // writes into px_. The members must therefore stay declared in this order.
  Picture(int w, int h, Colour c) : w_(w), h_(h), px_(size_t(w) * h * 4) { rect(0, 0, w, h, c); }
  int width() const { return w_; }
  int height() const { return h_; }
  const uint8_t* data() const { return px_.data(); }

  // Each shape ends up here, so this one bounds test clips them all. The four bytes are replaced,
  // alpha included, never blended: painting with kClear would cut a hole.
  void set(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(size_t(y) * w_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
  }
  void rect(int x, int y, int w, int h, Colour c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) set(i, j, c);
  }
  // The dark edges are drawn last and so own the top-right and bottom-left corners. Light then
  // dark looks raised; callers swap the two colours for a pressed look.
  void frame(int x, int y, int w, int h, Colour light, Colour dark) {
    rect(x, y, w, 1, light);
    rect(x, y, 1, h, light);
    rect(x, y + h - 1, w, 1, dark);
    rect(x + w - 1, y, 1, h, dark);
  }
  void ellipse(int x, int y, int w, int h, Colour c) {
    const double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) {
        // Tests the pixel's centre, hence the 0.5, which keeps the shape symmetric. In a 14 x 14
        // ellipse the top row has dy = -6.5 / 7, which leaves the six middle pixels.
        const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) set(i, j, c);
      }
  }
  // Pixels with equal i + j share a colour, giving diagonal bands. With period 6, sums 0 to 5 take
  // b and 6 to 11 take a. The sums use picture coordinates, so the pattern's phase depends on
  // where the rectangle lies.
  void stripes(int x, int y, int w, int h, Colour a, Colour b, int period) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) set(i, j, ((i + j) / period) % 2 ? a : b);
  }
  // A row of n small squares: tells the four resolution entries apart without text.
  void marks(int x, int y, int n, int size, Colour c) {
    // Squares are size + 3 apart: four of size 7 start at 0, 10, 20 and 30 and take 37 pixels.
    for (int k = 0; k < n; ++k) rect(x + k * (size + 3), y, size, size, c);
  }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

constexpr Colour kClear{0, 0, 0, 0};
constexpr Colour kBack{38, 44, 70};
constexpr Colour kPanel{58, 70, 110};
constexpr Colour kLight{150, 170, 220};
constexpr Colour kShade{20, 24, 40};
constexpr Colour kEntry{80, 96, 150};
constexpr Colour kEntryLit{250, 200, 60};
constexpr Colour kMark{200, 210, 240};
constexpr Colour kMarkLit{90, 50, 0};
constexpr Colour kButton{70, 130, 90};
constexpr Colour kButtonDown{30, 80, 45};
constexpr Colour kOval{170, 60, 60};
constexpr Colour kOvalWindow{60, 110, 190};
constexpr Colour kDepth{120, 90, 150};
constexpr Colour kDepthLit{230, 120, 220};

struct EntryShape {
  int x, y, w, h, marks;
};
// Entry rectangles of the highlights; the background draws the same places unlit.
constexpr std::array<EntryShape, 4> kEntries{
    {{34, 62, 105, 21, 1}, {34, 85, 105, 21, 2}, {34, 108, 106, 21, 3}, {34, 131, 106, 21, 4}}};

void drawEntry(Picture& p, int x, int y, int w, int h, int marks, bool lit) {
  p.rect(x, y, w, h, lit ? kEntryLit : kEntry);
  p.frame(x, y, w, h, lit ? Colour{255, 240, 180} : kLight, kShade);
  p.marks(x + 8, y + (h - 7) / 2, marks, 7, lit ? kMarkLit : kMark);
}

// Draws both the raised button of the background and its pressed picture, so the two line up when
// one covers the other. A symbol other than 0 to 2 leaves the face blank.
void drawButton(Picture& p, int x, int y, int w, int h, int symbol, bool down) {
  p.rect(x, y, w, h, down ? kButtonDown : kButton);
  if (down) p.frame(x, y, w, h, kShade, kLight);
  else p.frame(x, y, w, h, kLight, kShade);
  const int o = down ? 1 : 0;  // pressed look: the symbol sinks by a pixel
  const Colour s = down ? Colour{170, 230, 180} : Colour{220, 240, 225};
  const int cy = y + h / 2 + o;
  switch (symbol) {
    case 0: p.ellipse(x + w / 2 - 7 + o, cy - 7, 14, 14, s); break;  // help: a dot
    case 1: p.rect(x + w / 2 - 12 + o, cy - 2, 24, 4, s); break;     // how: a bar
    case 2: p.rect(x + w / 2 - 2 + o, cy - 9, 4, 18, s); break;      // about: a stem
    default: break;
  }
}

void drawStart(Picture& p, int x, int y, int w, int h, bool down) {
  p.stripes(x, y, w, h, down ? Colour{150, 40, 20} : Colour{230, 90, 30},
            down ? Colour{90, 20, 10} : Colour{250, 170, 40}, 6);
  if (down) p.frame(x, y, w, h, kShade, kLight);
  else p.frame(x, y, w, h, kLight, kShade);
  // a triangle pointing right
  const int cx = x + w / 2 + (down ? 1 : 0), cy = y + h / 2 + (down ? 1 : 0);
  // Every row starts at cx - 8, which makes the left edge straight, and shortens away from the
  // middle: 18 pixels at j = 0, 17 at 1, 2 at 9. At 10 the width is 0 and nothing is drawn.
  for (int j = -10; j <= 10; ++j)
    p.rect(cx - 8, cy + j, 18 - std::abs(j) * 18 / 10, 1, Colour{255, 255, 255});
}

void drawOval(Picture& p, int x, int y, int w, int h, Colour c, bool window) {
  // The dark ellipse goes first; the coloured one, inset by 2 pixels on each side, leaves it
  // showing as a rim.
  p.ellipse(x, y, w, h, kShade);
  p.ellipse(x + 2, y + 2, w - 4, h - 4, c);
  const int cx = x + w / 2, cy = y + h / 2;
  if (window) {  // a small framed window
    p.rect(cx - 12, cy - 8, 24, 16, Colour{230, 235, 250});
    p.rect(cx - 12, cy - 8, 24, 4, Colour{30, 40, 90});
  } else {  // a filled screen
    p.rect(cx - 14, cy - 9, 28, 18, Colour{250, 230, 230});
  }
}

// Two marks stand for on, one for off. The desktop and widescreen switches use the same drawing.
void drawDepth(Picture& p, int x, int y, int w, int h, bool deep) {
  p.rect(x, y, w, h, deep ? kDepthLit : kDepth);
  p.frame(x, y, w, h, kLight, kShade);
  p.marks(x + 8, y + (h - 7) / 2, deep ? 2 : 1, 7, Colour{250, 250, 250});
}

// The whole dialog in its resting state. The sizes given here must agree with those of the
// separate highlight pictures below, or a highlight would not cover its unlit counterpart exactly.
Picture makeBackground() {
  Picture p(400, 300, kBack);
  // the resolution panel, with a heading bar
  p.rect(18, 20, 150, 250, kPanel);
  p.frame(18, 20, 150, 250, kLight, kShade);
  p.rect(34, 32, 118, 18, Colour{100, 120, 180});
  p.frame(34, 32, 118, 18, kLight, kShade);
  for (const EntryShape& e : kEntries) drawEntry(p, e.x, e.y, e.w, e.h, e.marks, false);
  drawDepth(p, 55, 159, 71, 19, false);
  drawOval(p, 79, 186, 77, 38, kOval, false);
  drawDepth(p, 22, 238, 70, 20, false);
  drawDepth(p, 98, 238, 62, 20, false);
  // the right-hand buttons
  drawButton(p, 201, 44, 139, 35, 0, false);
  drawButton(p, 201, 94, 139, 37, 1, false);
  drawButton(p, 201, 146, 139, 37, 2, false);
  drawStart(p, 231, 227, 140, 40, false);
  return p;
}

Picture makeButtonDown(int w, int h, int symbol) {
  Picture p(w, h, kClear);
  drawButton(p, 0, 0, w, h, symbol, true);
  return p;
}

Picture makeStartDown() {
  Picture p(140, 40, kClear);
  drawStart(p, 0, 0, 140, 40, true);
  return p;
}

// The oval leaves the corners at kClear, so the background stays visible there when the picture is
// blended over it.
Picture makeWindow() {
  Picture p(77, 38, kClear);
  drawOval(p, 0, 0, 77, 38, kOvalWindow, true);
  return p;
}

// Takes its size and mark count from the table the background also uses, so a changed entry stays
// consistent in both. `i` must be 0 to 3.
Picture makeEntry(int i) {
  const EntryShape& e = kEntries[i];
  Picture p(e.w, e.h, kClear);
  drawEntry(p, 0, 0, e.w, e.h, e.marks, true);
  return p;
}

Picture makeDepth() {
  Picture p(71, 19, kClear);
  drawDepth(p, 0, 0, 71, 19, true);
  return p;
}

Picture makeSwitch(int w, int h) {
  Picture p(w, h, kClear);
  drawDepth(p, 0, 0, w, h, true);
  return p;
}

Picture makeIcon() {
  Picture p(32, 32, kClear);
  // a hexagon
  for (int y = 0; y < 32; ++y) {
    // The sides slope one pixel for every two rows: row 0 is inset by 8 and 12 pixels wide, row 16
    // has no inset and is 28 wide.
    const int inset = std::abs(y - 16) / 2;
    p.rect(2 + inset, y, 28 - 2 * inset, 1, y < 16 ? Colour{250, 170, 40} : Colour{230, 90, 30});
  }
  p.rect(12, 12, 8, 8, kBack);
  return p;
}

// Owns the pixels and the table that points into them. A copy's entries would still point at the
// original's buffers, so the one instance is used in place.
struct Library {
  std::array<Picture, 14> pictures{makeBackground(),
                                   makeButtonDown(139, 35, 0),
                                   makeButtonDown(139, 37, 1),
                                   makeButtonDown(139, 37, 2),
                                   makeStartDown(),
                                   makeWindow(),
                                   makeEntry(0),
                                   makeEntry(1),
                                   makeEntry(2),
                                   makeEntry(3),
                                   makeDepth(),
                                   makeSwitch(70, 20),
                                   makeSwitch(62, 20),
                                   makeIcon()};
  std::array<LauncherPicture, 14> entries;

  Library() {
    // Names pair with pictures by index alone: a picture added, removed or moved above needs the
    // same change here, and in the array sizes.
    static constexpr const char* kNames[14] = {
        "iBig",    "iHelp",   "iHow",     "iAbout", "iStart",   "iWindow", "iRes320",
        "iRes640", "iRes800", "iRes1024", "i32bpp", "iDesktop", "iWide",   "icon"};
    for (size_t i = 0; i < entries.size(); ++i)
      entries[i] = {kNames[i], pictures[i].width(), pictures[i].height(), pictures[i].data()};
  }
};

// Built once during start-up and kept until the program ends, which is what keeps the pixel
// pointers in its entries valid.
const Library kLibrary;

}  // namespace

// Matches the exact name, case included, and returns null for an unknown one. The result belongs
// to kLibrary and must not be freed.
const LauncherPicture* findLauncherPicture(std::string_view name) {
  for (const LauncherPicture& p : kLibrary.entries)
    if (name == p.name) return &p;
  return nullptr;
}

}  // namespace hxd
