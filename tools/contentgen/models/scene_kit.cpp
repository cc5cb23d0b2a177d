/*
 * Paints square pictures for scene backdrops and builds the flat geometry that can carry them. The
 * painters return finished images from fixed or seeded patterns, so equal arguments give equal
 * pictures. The mesh helpers add quads to a group the caller has already made; frames and
 * hexagonal rings are built from addStrip, whose texture runs across the strip as the bands of
 * glowBand do. Lettering is drawn straight into an existing image.
 */
#include "tools/contentgen/models/scene_kit.h"

#include <algorithm>
#include <cmath>

namespace hxd::contentgen {

namespace {
constexpr float kPi = 3.14159265f;
}

void drawGradientText(Image& img, const FontFace& face, std::string_view text, float cx, float cy,
                      float pixelSize, float tracking, const GradientText& st) {
  Mask m = face.render(text, pixelSize, 1.0f, tracking, 4);
  if (m.empty()) return;
  float cap = face.capHeight(pixelSize);
  float inkW = float(m.inkX1 - m.inkX0);
  // Places the pen so that the ink, not the advance width, is centred. With cx 256, ink 100 wide
  // and starting 2 past the origin, px is 204 and the ink starts at 206.
  float px = cx - inkW / 2 - (float(m.inkX0) - m.originX);
  float py = cy - cap / 2;  // baseline, GL row order
  // Glow, outline and fill are painted in this order, each over the one before.
  if (st.glow.a > 0 && st.glowRadius > 0)
    drawMask(img, blurred(dilated(m, 1.5f), st.glowRadius), px, py, st.glow, true);
  if (st.outline.a > 0 && st.outlineWidth > 0)
    drawMask(img, dilated(m, st.outlineWidth), px, py, st.outline, true);
  int ox = int(std::lround(px - m.originX));
  for (int my = 0; my < m.height; ++my) {
    // Height above the baseline in capitals: 1 at their top, 0 at the baseline.
    float h = (m.baseline - float(my) - 0.5f) / cap;
    // Two ramps meet at the middle colour at half height; h = 0.75 gives an even mix of middle and
    // top. Clamping keeps descenders at the bottom colour.
    Rgba c = h > 0.5f ? mix(st.middle, st.top, clamp01((h - 0.5f) * 2))
                      : mix(st.bottom, st.middle, clamp01(h * 2));
    // Mask rows run downwards and image rows upwards. With py 40 and baseline 30, mask row 29
    // lands on row 40 and row 0 on row 69.
    int iy = int(std::lround(py + m.baseline)) - 1 - my;
    for (int mx = 0; mx < m.width; ++mx) {
      float v = m.a[size_t(my) * m.width + mx];
      if (v > 0) img.blend(ox + mx, iy, c, v);
    }
  }
}

Image nebula(uint32_t seed, const Rgba& deep, const Rgba& mid, const Rgba& bright) {
  Image img(256, 256);
  img.forEach([&](float x, float y, Rgba& p) {
    // 256 / 64 is 4 cells, equal to the period, and the next line has 8 of 8, so the tile is
    // seamless. Change scale and period together.
    float n = periodicFbm(x / 64, y / 64, 4, 5, seed);
    float m = periodicFbm(x / 32 + 7, y / 32 + 3, 8, 3, seed + 9);
    Rgba c = mix(deep, mid, smoothstep(0.35f, 0.75f, n));
    c = mix(c, bright, smoothstep(0.55f, 0.85f, n * 0.6f + m * 0.4f) * 0.6f);
    c.a = 1;
    p = c;
  });
  return img;
}

Image starSprite() {
  Image img(256, 256, rgb(1, 1, 1, 0));
  img.softSpot(128, 128, 126, rgb(0.8f, 0.9f, 1, 0.5f), 3.0f);
  img.softSpot(128, 128, 60, rgb(1, 1, 1, 1), 1.5f);
  img.line(128, 20, 128, 236, 5, rgb(1, 1, 1, 0.35f), 6);
  img.line(20, 128, 236, 128, 5, rgb(1, 1, 1, 0.35f), 6);
  img.forEach([](float x, float y, Rgba& p) {
    if (std::hypot(x - 128, y - 128) > 124) p.a = 0;
  });
  return img;
}

void addStars(Mesh& m, int group, int count, float x0, float y0, float x1, float y1, float z,
              uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    float x = x0 + (x1 - x0) * hashUnit(seed, uint32_t(i), 1);
    float y = y0 + (y1 - y0) * hashUnit(seed, uint32_t(i), 2);
    float r = hashUnit(seed, uint32_t(i), 3);
    // Cubing r makes most stars small: r = 0.5 gives about 1.7, while r = 1 gives 5.
    float size = 1.2f + 3.8f * r * r * r;
    float tint = hashUnit(seed, uint32_t(i), 4);
    Rgba c =
        tint < 0.33f ? rgb(0.75f, 0.85f, 1) : (tint < 0.66f ? rgb(1, 1, 1) : rgb(1, 0.92f, 0.75f));
    m.sprite(group, x, y, z, size, size, 0, 0, 1, 1, c);
  }
}

Image glowBand(const Rgba& colour) {
  Image img(256, 256, withAlpha(colour, 0));
  img.forEach([&](float, float y, Rgba& p) {
    float t = std::fabs(y / 256 - 0.5f) * 2;  // 0 in the middle, 1 at the edges
    float core = std::exp(-t * t / 0.04f);
    float glow = std::exp(-t * t / 0.3f) * 0.55f;
    p = mix(colour, rgb(1, 1, 1), core * 0.8f);
    p.a = clamp01(core + glow) * (t < 0.98f ? 1.0f : 0.0f);
  });
  return img;
}

void addStrip(Mesh& m, int group, float ax, float ay, float bx, float by, float width, float z) {
  float dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
  // Coincident ends have no direction, and the division by len below would fail.
  if (len <= 0) return;
  float nx = -dy / len * width / 2, ny = dx / len * width / 2;  // to the left of a -> b
  // Half a texel of a 256 pixel picture, which keeps sampling off the outermost border.
  const float e = 1.0f / 512;
  m.quad(group, {ax - nx, ay - ny, z, e, e}, {bx - nx, by - ny, z, 1 - e, e},
         {bx + nx, by + ny, z, 1 - e, 1 - e}, {ax + nx, ay + ny, z, e, 1 - e});
}

void addHexRing(Mesh& m, int group, float cx, float cy, float z, float radius, float width) {
  for (int k = 0; k < 6; ++k) {
    float a0 = (float(k) * 60 + 30) * kPi / 180, a1 = (float(k + 1) * 60 + 30) * kPi / 180;
    addStrip(m, group, cx + radius * std::cos(a0), cy + radius * std::sin(a0),
             cx + radius * std::cos(a1), cy + radius * std::sin(a1), width, z);
  }
}

void addFrame(Mesh& m, int group, float x0, float y0, float x1, float y1, float width, float z) {
  // The sides run counter-clockwise when x0 < x1 and y0 < y1, so t grows towards the inside on
  // each of them.
  addStrip(m, group, x0, y0, x1, y0, width, z);
  addStrip(m, group, x1, y0, x1, y1, width, z);
  addStrip(m, group, x1, y1, x0, y1, width, z);
  addStrip(m, group, x0, y1, x0, y0, width, z);
}

Image planetPicture(const Rgba& lit, const Rgba& dark, const Rgba& atmosphere) {
  Image img(256, 256, withAlpha(atmosphere, 0));
  const float c = 128, R = 110;
  img.forEach([&](float x, float y, Rgba& p) {
    float dx = (x - c) / R, dy = (y - c) / R, r = std::hypot(dx, dy);
    if (r < 1) {
      float z = std::sqrt(1 - r * r);
      // Treats the disc as a unit sphere lit from the upper left and front; the direction's length
      // is about 0.985.
      float light = clamp01(dx * -0.5f + dy * 0.6f + z * 0.6f);
      float lat = std::asin(std::clamp(dy, -1.0f, 1.0f));
      float bands = 0.5f + 0.5f * std::sin(lat * 9 + periodicFbm(x / 32, y / 32, 8, 3, 5) * 3);
      Rgba s = mix(dark, lit, light * (0.75f + 0.25f * bands));
      s = mix(s, atmosphere, std::pow(r, 6.0f) * 0.6f);
      s.a = clamp01((1 - r) * R);  // antialiased limb
      p = s;
    }
    float halo = std::exp(-std::pow((r - 1) / 0.06f, 2.0f)) * 0.7f;
    // This must follow the assignment to p, which would otherwise overwrite the rim light. x and y
    // are pixel centres, so truncating them gives this same pixel.
    if (halo > 0.01f) img.blend(int(x), int(y), atmosphere, halo);
  });
  return img;
}

Image burstPicture() {
  Image img(256, 256, rgb(1, 0.9f, 0.6f, 0));
  for (int k = 0; k < 24; ++k) {
    // Rays are 15 degrees apart and the jitter stays below 9, so they keep their order.
    float a = float(k) / 24 * 2 * kPi + hashUnit(uint32_t(k), 3) * 0.15f;
    float len = 70 + 50 * hashUnit(uint32_t(k), 4);
    Rgba c = k % 3 == 0 ? rgb(1, 0.6f, 0.3f, 0.9f)
                        : (k % 3 == 1 ? rgb(1, 0.95f, 0.6f, 0.9f) : rgb(0.6f, 0.9f, 1, 0.9f));
    for (int d = 0; d < 6; ++d) {
      float r = len * (0.45f + 0.1f * float(d));
      img.fillCircle(128 + std::cos(a) * r, 128 + std::sin(a) * r, 2.5f + 0.6f * float(d),
                     withAlpha(c, 0.25f + 0.12f * float(d)), 2);
    }
  }
  img.softSpot(128, 128, 50, rgb(1, 1, 0.9f, 0.8f), 1.5f);
  img.forEach([](float x, float y, Rgba& p) {
    if (std::hypot(x - 128, y - 128) > 125) p.a = 0;
  });
  return img;
}

Image gridGround() {
  Image img(256, 256);
  img.forEach([](float x, float y, Rgba& p) {
    // 1 on multiples of 64 and 0 midway, so lines reach about 3 pixels to each side and the halves
    // at opposite borders join.
    float gx = std::fabs(std::fmod(x, 64.0f) - 32) / 32,
          gy = std::fabs(std::fmod(y, 64.0f) - 32) / 32;
    float line = std::max(smoothstep(0.9f, 1.0f, gx), smoothstep(0.9f, 1.0f, gy));
    p = mix(hex(0x140a20), hex(0xffa050), line);
    p.a = 1;
  });
  return img;
}

}  // namespace hxd::contentgen
