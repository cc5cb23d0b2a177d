/*
 * Paints square pictures in floating-point colour and converts them to bytes at the end. The
 * drawing methods work through get(), set() and blend(), which wrap coordinates, so a shape
 * crossing one edge continues at the opposite one. Each call paints over what is already there, so
 * their order matters. The noise repeats at the picture's edges and depends only on position,
 * settings and seed.
 */
#include "tools/contentgen/levels/texture_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/contentgen/levels/level_rng.h"

namespace hxd::contentgen {

namespace {
float smooth(float t) { return t * t * (3 - 2 * t); }
// The % operator keeps the sign of v, so negatives are shifted up: -1 with n = 8 gives 7.
int wrapIndex(int v, int n) {
  v %= n;
  return v < 0 ? v + n : v;
}
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
}  // namespace

// Blends the hashed values at the four surrounding grid points. Wrapping those points makes the
// noise tile: with period 4, u = 0.9 lies between columns 3 and 4, and 4 wraps to 0.
float tileNoise(float u, float v, int period, uint32_t seed) {
  float x = u * float(period), y = v * float(period);
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = smooth(x - float(x0)), fy = smooth(y - float(y0));
  auto at = [&](int ix, int iy) {
    return hashUnit(wrapIndex(ix, period), wrapIndex(iy, period), seed);
  };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Doubling the period keeps every octave tileable. Dividing by the summed weights, 1.75 for three
// octaves, keeps the result in the range of a single layer; octaves must be at least 1.
float tileFbm(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * tileNoise(u, v, period << o, seed + uint32_t(o) * 7919u);
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

TexImage::TexImage(int size, bool alpha)
    : size_(size),
      alpha_(alpha),
      px_(size_t(size) * size),
      a_(alpha ? size_t(size) * size : 0, 1.0f) {}

Rgb TexImage::get(int x, int y) const {
  return px_[size_t(wrapIndex(y, size_)) * size_ + wrapIndex(x, size_)];
}

float TexImage::alphaAt(int x, int y) const {
  return alpha_ ? a_[size_t(wrapIndex(y, size_)) * size_ + wrapIndex(x, size_)] : 1.0f;
}

void TexImage::set(int x, int y, Rgb c) {
  px_[size_t(wrapIndex(y, size_)) * size_ + wrapIndex(x, size_)] = c;
}

void TexImage::blend(int x, int y, Rgb c, float a) { set(x, y, mix(get(x, y), c, clamp01(a))); }

void TexImage::setAlpha(int x, int y, float a) {
  if (alpha_) a_[size_t(wrapIndex(y, size_)) * size_ + wrapIndex(x, size_)] = clamp01(a);
}

void TexImage::fill(Rgb c) { std::fill(px_.begin(), px_.end(), c); }

void TexImage::fillAlpha(float a) { std::fill(a_.begin(), a_.end(), clamp01(a)); }

void TexImage::noiseShade(int period, int octaves, float lo, float hi, uint32_t seed) {
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      float n = tileFbm(float(x) / size_, float(y) / size_, period, octaves, seed);
      set(x, y, scale(get(x, y), lo + (hi - lo) * n));
    }
}

void TexImage::noiseBlend(Rgb c, int period, int octaves, float threshold, float soft,
                          uint32_t seed, float amount) {
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      float n = tileFbm(float(x) / size_, float(y) / size_, period, octaves, seed);
      // Ramps from nothing at threshold to full at threshold + soft: with 0.5 and 0.2, n = 0.6
      // gives 0.5. The minimum width avoids dividing by zero.
      float t = clamp01((n - threshold) / std::max(soft, 1e-4f));
      blend(x, y, c, t * amount);
    }
}

// Strength uses a second hash, because the first is already known to be below density for the
// pixels chosen.
void TexImage::speckle(Rgb c, float density, float strength, uint32_t seed) {
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x)
      if (hashUnit(x, y, seed) < density)
        blend(x, y, c, strength * (0.5f + 0.5f * hashUnit(y, x, seed + 1)));
}

// x1 and y1 are excluded, so an empty or reversed rectangle paints nothing.
void TexImage::rect(int x0, int y0, int x1, int y1, Rgb c, float a) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) blend(x, y, c, a);
}

// The side strips leave out the rows of the first two, so a translucent colour is not blended
// twice at the corners.
void TexImage::frame(int x0, int y0, int x1, int y1, int w, Rgb c, float a) {
  rect(x0, y0, x1, y0 + w, c, a);
  rect(x0, y1 - w, x1, y1, c, a);
  rect(x0, y0 + w, x0 + w, y1 - w, c, a);
  rect(x1 - w, y0 + w, x1, y1 - w, c, a);
}

void TexImage::gridLines(int spacing, int w, Rgb c, float a, bool alongX, bool alongY, int offset) {
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      bool onX = alongY && wrapIndex(x - offset, spacing) < w;
      bool onY = alongX && wrapIndex(y - offset, spacing) < w;
      if (onX || onY) blend(x, y, c, a);
    }
}

// Odd rows are shifted, and the hash takes unit and row, so a whole brick shares one brightness.
// Joints fill the first pixels of each row and unit.
void TexImage::bricks(int rowH, int unitW, int shift, int joint, Rgb jointColour,
                      float unitVariation, uint32_t seed) {
  for (int y = 0; y < size_; ++y) {
    int row = y / rowH;
    int off = (row % 2) * shift;
    for (int x = 0; x < size_; ++x) {
      int xs = x + off;
      int unit = xs / unitW;
      bool isJoint = (y % rowH) < joint || (wrapIndex(xs, unitW)) < joint;
      if (isJoint) {
        blend(x, y, jointColour, 0.85f);
      } else {
        float v = 1.0f + unitVariation * (hashUnit(unit, row, seed) * 2 - 1);
        set(x, y, scale(get(x, y), v));
      }
    }
  }
}

// Fades with the square of the remaining distance: halfway out, a quarter of the strength is left.
void TexImage::glow(float cx, float cy, float r, Rgb c, float strength) {
  int x0 = int(cx - r) - 1, x1 = int(cx + r) + 1, y0 = int(cy - r) - 1, y1 = int(cy + r) + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
      if (d < 1) blend(x, y, c, strength * (1 - d) * (1 - d));
    }
}

void TexImage::bottomShade(int height, float amount) {
  for (int y = 0; y < std::min(height, size_); ++y) {
    // Row 0 is darkest. With height 8 and amount 0.4, row 0 is scaled by 0.6 and row 4 by 0.8.
    float s = 1 - amount * (1 - float(y) / height);
    for (int x = 0; x < size_; ++x) set(x, y, scale(get(x, y), s));
  }
}

// Adds to the end of out, row 0 first, with three bytes per pixel or four with alpha.
void TexImage::appendBytes(std::vector<uint8_t>& out) const {
  auto byte = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    out.push_back(byte(px_[i].r));
    out.push_back(byte(px_[i].g));
    out.push_back(byte(px_[i].b));
    if (alpha_) out.push_back(byte(a_[i]));
  }
}

std::vector<uint8_t> TexImage::bytes() const {
  std::vector<uint8_t> out;
  out.reserve(px_.size() * (alpha_ ? 4 : 3));
  appendBytes(out);
  return out;
}

}  // namespace hxd::contentgen
