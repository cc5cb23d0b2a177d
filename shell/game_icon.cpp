/*
 * Draws the program's icon in code, as three nested hexagons in a static RGBA buffer, the first
 * time it is asked for, and hands out the same image afterwards.
 */
#include "shell/game_icon.h"

#include <cmath>
#include <cstdint>

namespace hxd {
namespace {

constexpr int kSize = 32;
uint8_t gPixels[kSize * kSize * 4];
IconImage gIcon;

// Inside a regular hexagon of circumradius r centred on the origin, flat sides top and bottom.
bool insideHexagon(float x, float y, float r) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  // Distance from the centre to a side: 13.42 for r = 15.5, so the top three pixel rows (|y| from
  // 15.5 to 13.5) stay transparent.
  const float h = r * 0.8660254f;
  return ay <= h && (ax * 0.8660254f + ay * 0.5f) <= h;
}

void build() {
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      const float x = px + 0.5f - kSize / 2.0f, y = py + 0.5f - kSize / 2.0f;
      uint8_t* p = &gPixels[(py * kSize + px) * 4];
      uint8_t r = 0, g = 0, b = 0, a = 0;
      // Painted from the largest to the smallest, each over the last; the inner two keep the alpha
      // set here.
      if (insideHexagon(x, y, 15.5f)) r = 20, g = 28, b = 60, a = 255;
      if (insideHexagon(x, y, 12.5f)) r = 128, g = 201, b = 255;
      if (insideHexagon(x, y, 6.0f)) r = 255, g = 255, b = 255;
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  }
  gIcon.width = kSize;
  gIcon.height = kSize;
  gIcon.rgba = gPixels;
}

}  // namespace

const IconImage* loadGameIcon(int resource) {
  if (resource != kGameIconResource) return nullptr;
  // The pixel pointer, set at the end of build(), doubles as the mark that the icon is drawn.
  if (!gIcon.rgba) build();
  return &gIcon;
}

}  // namespace hxd
