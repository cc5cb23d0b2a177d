/*
 * Paints a square top-down picture of a level and supplies the level's display name. The level
 * number picks a theme of colours and a few numbers, and also the seed, so a level gives the same
 * picture on each run. levelPicture then works in layers, each over the last: shaded ground, a
 * line grid for level 1, buildings with their shadows and night lights, roads, and the rim. The
 * lattice and the noise scale with the picture size, while shadow offsets, light dots and the thin
 * lines keep a fixed width in texels.
 */
#include "tools/contentgen/models/level_pictures.h"

#include <algorithm>
#include <cmath>

namespace hxd::contentgen {

namespace {

// themeOf fills this by position, and seven neighbouring fields share one type, so swapping or
// inserting a colour here shifts the values in each case without a compile error.
struct Theme {
  Rgba groundA, groundB;  // noise between the two
  Rgba road, roadEdge;
  Rgba blockA, blockB;  // building roofs
  Rgba accent;          // lights, water, neon
  // Also scales the relief shading; above 0.6 it turns on the white peaks.
  float hills;          // 0 flat .. 1 mountainous
  float density;        // share of lattice squares built on
  // Must stay above zero: the road loop advances by it and would not end otherwise.
  int roadStep;         // lattice squares between roads
  bool night;
};

Theme themeOf(int level) {
  switch (level) {
    case 1:
      return {hex(0x0a1030), hex(0x141c48),
              hex(0x2ad0ff), hex(0x0a4a80),
              hex(0x6a2a9a), hex(0xc040d0),
              hex(0x40ffff), 0,
              0.18f,         2,
              true};
    case 2:
      return {hex(0x3a6a2a), hex(0x7a6a4a), hex(0xd8c898), hex(0x6a5a3a), hex(0x8a8a8a),
              hex(0x5a4a3a), hex(0x3a7ad0), 1.0f,          0.12f,         3,
              false};
    case 3:
      return {hex(0xe8f0f8), hex(0xa8c0d8), hex(0x8a96a8), hex(0x5a6a7a), hex(0x3a5a3a),
              hex(0x607080), hex(0xffffff), 0.7f,          0.16f,         3,
              false};
    case 4:
      return {hex(0xb8e8f8), hex(0x5ab0d8), hex(0xe8f8ff), hex(0x6a8aa0), hex(0xd0e0f0),
              hex(0x90b0c8), hex(0x0a3a6a), 0.2f,          0.2f,          2,
              false};
    case 5:
      return {hex(0x8a5a2a), hex(0xb08040), hex(0x5a5a5a), hex(0x2a2a2a), hex(0x7a7a80),
              hex(0x4a4a50), hex(0xffa020), 0.1f,          0.3f,          2,
              false};
    case 6:
      return {hex(0x2a4a1a), hex(0x5a8a2a), hex(0x3a3a3a), hex(0x1a1a1a), hex(0x4a5a4a),
              hex(0x2a3a3a), hex(0xa0ff40), 0.1f,          0.34f,         2,
              false};
    case 7:
      return {hex(0xd8b070), hex(0xf0d090), hex(0xa08050), hex(0x7a5a30), hex(0xc06040),
              hex(0xe0a060), hex(0x40a0c0), 0.35f,         0.32f,         2,
              false};
    case 8:
      return {hex(0x3a7a4a), hex(0x6aa060), hex(0xb0a080), hex(0x6a5a40), hex(0xb02a20),
              hex(0x7a1a10), hex(0xffd060), 0.15f,         0.38f,         2,
              false};
    case 9:
      return {hex(0x6a6a70), hex(0x8a8a90),
              hex(0x3a3a40), hex(0xe0e0a0),
              hex(0xb0b8c0), hex(0x5a6070),
              hex(0xffe080), 0,
              0.5f,          2,
              false};
    // Level 10 has no case of its own and lands here, as does a number outside 1 to 9.
    default:
      return {hex(0x101018), hex(0x1c1c28),
              hex(0x2a2a38), hex(0xffc040),
              hex(0x3a3a50), hex(0x20202c),
              hex(0xffe070), 0,
              0.58f,         2,
              true};
  }
}

}  // namespace

Image levelPicture(int level, int size) {
  Theme th = themeOf(level);
  uint32_t seed = 1000u + uint32_t(level) * 77u;
  Image img(size, size);
  float s = float(size);
  // Ground with relief shading: light from the upper left.
  img.forEach([&](float x, float y, Rgba& p) {
    float h = periodicFbm(x / s * 4, y / s * 4, 4, 5, seed);
    float hx = periodicFbm((x + 2) / s * 4, y / s * 4, 4, 5, seed);
    float hy = periodicFbm(x / s * 4, (y + 2) / s * 4, 4, 5, seed);
    // The height differences two texels away stand in for the slope. With hills at 1, a rise of
    // 0.02 in x alone gives 1 - 0.24 = 0.76; with hills at 0 the shade stays 1 and the ground is
    // flat.
    float shade = 1 + th.hills * ((hx - h) * -12 + (hy - h) * 12);
    Rgba c = mix(th.groundA, th.groundB, smoothstep(0.3f, 0.7f, h));
    // The blend starts at the same 0.62 as the test, so the white fades in from nothing instead of
    // showing a hard edge.
    if (th.hills > 0.6f && h > 0.62f)
      c = mix(c, rgb(0.95f, 0.95f, 0.97f), smoothstep(0.62f, 0.72f, h));
    p = scaled(c, std::clamp(shade, 0.6f, 1.4f));
    p.a = 1;
  });
  if (level == 1) {
    for (int k = 0; k <= 16; ++k) {
      float v = s * float(k) / 16;
      img.line(v, 0, v, s, 0.8f, withAlpha(th.accent, 0.35f));
      img.line(0, v, s, v, 0.8f, withAlpha(th.accent, 0.35f));
    }
  }
  // The lane lattice: roads every few squares, a seeded share of squares built on.
  const int n = 12;
  float cell = s / float(n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      float r = hashUnit(seed, uint32_t(i), uint32_t(j));
      // The density is a threshold on the square's hash: at 0.18 roughly 26 of the 144 squares are
      // built on.
      if (r > th.density) continue;
      // The building starts 0.22 of a cell in, leaving the strip where a road may run, centred at
      // 0.1.
      float x0 = float(i) * cell + cell * 0.22f, y0 = float(j) * cell + cell * 0.22f;
      float x1 = x0 + cell * (0.56f + 0.3f * hashUnit(seed, uint32_t(i), uint32_t(j) + 50)),
            y1 = y0 + cell * (0.56f + 0.3f * hashUnit(seed, uint32_t(i) + 50, uint32_t(j)));
      // The far side falls between 0.78 and 1.08 of the cell before this cap at 0.9, which keeps a
      // building out of the next square.
      x1 = std::min(x1, float(i + 1) * cell - cell * 0.1f);
      y1 = std::min(y1, float(j + 1) * cell - cell * 0.1f);
      Rgba roof = mix(th.blockA, th.blockB, hashUnit(seed, uint32_t(i), uint32_t(j) + 9));
      img.fillRect(x0 + 2, y0 - 2, x1 + 2, y1 - 2, rgb(0, 0, 0, 0.35f));  // shadow
      img.fillRect(x0, y0, x1, y1, roof, 1);
      img.strokeRect(x0, y0, x1, y1, 1, scaled(roof, 0.7f));
      if (th.night) {
        for (int w = 0; w < 4; ++w) {
          float wx = x0 + (x1 - x0) * hashUnit(seed, uint32_t(i * 7 + w), uint32_t(j));
          float wy = y0 + (y1 - y0) * hashUnit(seed, uint32_t(j * 7 + w), uint32_t(i));
          img.fillCircle(wx, wy, 1.1f, th.accent);
        }
      }
    }
  // Roads are drawn after the buildings, so a shadow that reaches into a lane is covered.
  for (int k = 0; k <= n; k += th.roadStep) {
    float v = float(k) * cell + cell * 0.1f;
    for (bool vertical : {false, true}) {
      float ax = vertical ? v : 0, ay = vertical ? 0 : v, bx = vertical ? v : s,
            by = vertical ? s : v;
      // The wider edge colour goes down first; the narrower road over it leaves a border on both
      // sides.
      img.line(ax, ay, bx, by, cell * 0.22f, th.roadEdge);
      img.line(ax, ay, bx, by, cell * 0.15f, th.road);
      if (th.night) img.line(ax, ay, bx, by, 0.8f, withAlpha(th.accent, 0.6f));
    }
  }
  // The rim of the field.
  img.strokeRect(2, 2, s - 2, s - 2, 4, rgb(0.1f, 0.1f, 0.12f, 0.9f));
  return img;
}

const char* levelName(int level) {
  static const char* names[] = {"GRID ZONE 1", "MOUNTAIN RANGE", "SNOW WORLD",   "POLAR ZONE",
                                "ZONE 4",      "ZONE 5",         "SOUTH ZONE 1", "EASTERN ZONE 2",
                                "CITY ZONE 1", "CITY ZONE 2"};
  // Numbers out of range take the nearest name: 0 gives the first and 12 the tenth.
  return names[std::clamp(level, 1, 10) - 1];
}

}  // namespace hxd::contentgen
