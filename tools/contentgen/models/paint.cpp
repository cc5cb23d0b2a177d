/*
 * Paints anti-aliased shapes, glows, gradients and tiling noise into images of float RGBA pixels,
 * then turns them into bytes. Outlined shapes are distance functions, negative inside and measured
 * in pixels, which one fill routine converts to coverage and composites pixel by pixel. Pixels
 * hold colour not multiplied by alpha, so steps that average or add colours multiply first and
 * divide afterwards. The noise comes from an integer hash without stored state, so equal arguments
 * repeat the same picture.
 */
#include "tools/contentgen/models/paint.h"

#include <algorithm>
#include <cmath>

namespace hxd::contentgen {

Rgba mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
Rgba scaled(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Rgba withAlpha(const Rgba& c, float a) { return {c.r, c.g, c.b, a}; }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float smoothstep(float e0, float e1, float x) {
  // The edges must differ; with e0 above e1 the ramp falls instead of rising. A quarter of the way
  // gives 0.0625 x 2.5 = 0.156.
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

float sdCircle(float px, float py, float cx, float cy, float r) {
  return std::hypot(px - cx, py - cy) - r;
}

float sdBox(float px, float py, float cx, float cy, float hw, float hh, float corner) {
  // The box is shrunk by corner and the distance then reduced by corner, which rounds the corners
  // without changing the size. With hw = hh = 10 and corner = 4, the square's own corner gives
  // hypot(4, 4) - 4 = 1.66, so it lies outside. corner should not exceed the smaller half size.
  float qx = std::fabs(px - cx) - hw + corner, qy = std::fabs(py - cy) - hh + corner;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - corner;
}

float sdSegment(float px, float py, float ax, float ay, float bx, float by) {
  float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
  float len2 = vx * vx + vy * vy;
  // Clamping to the ends gives strokes round caps, and a segment of zero length measures as a
  // point, so line() draws a dot for it.
  float t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(wx - vx * t, wy - vy * t);
}

float sdPolygon(float px, float py, const std::vector<Vec2>& poly) {
  size_t n = poly.size();
  if (n < 3) return 1e9f;
  float best = 1e30f;
  bool in = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[j];
    best = std::min(best, sdSegment(px, py, a.x, a.y, b.x, b.y));
    // Each edge crossed by a ray toward +x flips the state, so winding does not matter and concave
    // outlines work. The first test passes only when the two ends differ in y, which keeps the
    // division from meeting zero and counts a shared corner consistently.
    if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in ? -best : best;
}

std::vector<Vec2> mirroredX(const std::vector<Vec2>& poly) {
  // Mirroring turns the winding round; reversing the order restores it, so a counter-clockwise
  // outline stays fit for addPrism.
  std::vector<Vec2> out(poly.rbegin(), poly.rend());
  for (Vec2& v : out) v.x = -v.x;
  return out;
}

std::vector<Vec2> regularPolygon(int sides, float radius, float rotationDeg, float cx, float cy) {
  std::vector<Vec2> out;
  for (int i = 0; i < sides; ++i) {
    float a = (rotationDeg + 360.0f * float(i) / float(sides)) * 3.14159265358979f / 180.0f;
    out.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
  }
  return out;
}

Image::Image(int width, int height, Rgba fill)
    : w_(width), h_(height), px_(size_t(width) * height, fill) {}

void Image::fill(const Rgba& c) { std::fill(px_.begin(), px_.end(), c); }

void Image::blend(int x, int y, const Rgba& c, float coverage) {
  if (!inside(x, y)) return;
  float sa = clamp01(c.a * coverage);
  if (sa <= 0) return;
  Rgba& d = at(x, y);
  // Source over destination. White at 0.5 over black at 0.5 gives oa = 0.75 and a colour of 0.5 /
  // 0.75 = 0.67. Over a fully transparent pixel the old colour has no weight, so nothing hidden
  // bleeds in.
  float oa = sa + d.a * (1 - sa);
  if (oa <= 0) {
    d = {};
    return;
  }
  d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
  d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
  d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
  d.a = oa;
}

void Image::glow(int x, int y, const Rgba& c, float coverage) {
  if (!inside(x, y) || coverage <= 0) return;
  Rgba& d = at(x, y);
  float k = c.a * coverage;
  // Light added over a transparent pixel must still show: treat the pixel's colour as black
  // where it had no alpha, then raise alpha by the added brightness.
  float add = std::max({c.r, c.g, c.b}) * k;
  d.r = std::min(1.0f, d.r * d.a + c.r * k);
  d.g = std::min(1.0f, d.g * d.a + c.g * k);
  d.b = std::min(1.0f, d.b * d.a + c.b * k);
  // White at k = 0.25 over a transparent pixel ends as white with alpha 0.25; over opaque black it
  // ends as grey 0.25 with alpha 1. Black light on a transparent pixel leaves na at 0, hence the
  // test before dividing.
  float na = clamp01(d.a + add * (1 - d.a));
  if (na > 0) {
    d.r = std::min(1.0f, d.r / na);
    d.g = std::min(1.0f, d.g / na);
    d.b = std::min(1.0f, d.b / na);
  }
  d.a = na;
}

void Image::forEach(const std::function<void(float, float, Rgba&)>& fn) {
  // Coordinates are pixel centres, so a width of 64 runs from 0.5 to 63.5.
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) fn(x + 0.5f, y + 0.5f, at(x, y));
}

void Image::fillSdf(const std::function<float(float, float)>& sdf, const Rgba& c, float feather,
                    int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, w_);
  y1 = std::min(y1, h_);
  float f = std::max(feather, 0.01f);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float d = sdf(x + 0.5f, y + 0.5f);
      // The fade is centred on the outline: half coverage at d = 0, full from -f / 2 inward, none
      // from f / 2 outward. Bounds passed in must leave room for that outer half or the edge is
      // cut off.
      float cov = clamp01(0.5f - d / f);
      if (cov > 0) blend(x, y, c, cov);
    }
}

void Image::fillSdf(const std::function<float(float, float)>& sdf, const Rgba& c, float feather) {
  fillSdf(sdf, c, feather, 0, 0, w_, h_);
}

namespace {
struct Box {
  int x0, y0, x1, y1;
};
Box around(float x0, float y0, float x1, float y1, float pad) {
  // Ends may come in either order. The extra 1 is there because fillSdf treats the upper bounds as
  // exclusive.
  return {int(std::floor(std::min(x0, x1) - pad)), int(std::floor(std::min(y0, y1) - pad)),
          int(std::ceil(std::max(x0, x1) + pad)) + 1, int(std::ceil(std::max(y0, y1) + pad)) + 1};
}
}  // namespace

void Image::fillRect(float x0, float y0, float x1, float y1, const Rgba& c, float corner) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = std::fabs(x1 - x0) / 2,
        hh = std::fabs(y1 - y0) / 2;
  Box b = around(x0, y0, x1, y1, 2);
  fillSdf([&](float x, float y) { return sdBox(x, y, cx, cy, hw, hh, corner); }, c, 1.0f, b.x0,
          b.y0, b.x1, b.y1);
}

void Image::strokeRect(float x0, float y0, float x1, float y1, float width, const Rgba& c,
                       float corner) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = std::fabs(x1 - x0) / 2,
        hh = std::fabs(y1 - y0) / 2;
  Box b = around(x0, y0, x1, y1, width + 2);
  // The absolute distance turns the filled box into a band centred on its edge: a left side at 4
  // with width 6 covers x from 1 to 7.
  fillSdf(
      [&](float x, float y) { return std::fabs(sdBox(x, y, cx, cy, hw, hh, corner)) - width / 2; },
      c, 1.0f, b.x0, b.y0, b.x1, b.y1);
}

void Image::fillCircle(float cx, float cy, float r, const Rgba& c, float feather) {
  Box b = around(cx - r, cy - r, cx + r, cy + r, feather + 1);
  fillSdf([&](float x, float y) { return sdCircle(x, y, cx, cy, r); }, c, feather, b.x0, b.y0, b.x1,
          b.y1);
}

void Image::ring(float cx, float cy, float r, float width, const Rgba& c, float feather) {
  float o = r + width / 2;
  Box b = around(cx - o, cy - o, cx + o, cy + o, feather + 1);
  fillSdf([&](float x, float y) { return std::fabs(sdCircle(x, y, cx, cy, r)) - width / 2; }, c,
          feather, b.x0, b.y0, b.x1, b.y1);
}

void Image::line(float ax, float ay, float bx, float by, float width, const Rgba& c,
                 float feather) {
  Box b = around(ax, ay, bx, by, width + feather + 1);
  fillSdf([&](float x, float y) { return sdSegment(x, y, ax, ay, bx, by) - width / 2; }, c, feather,
          b.x0, b.y0, b.x1, b.y1);
}

void Image::fillPolygon(const std::vector<Vec2>& poly, const Rgba& c, float feather) {
  if (poly.size() < 3) return;
  float x0 = poly[0].x, x1 = x0, y0 = poly[0].y, y1 = y0;
  for (const Vec2& p : poly) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  Box b = around(x0, y0, x1, y1, feather + 1);
  fillSdf([&](float x, float y) { return sdPolygon(x, y, poly); }, c, feather, b.x0, b.y0, b.x1,
          b.y1);
}

void Image::softSpot(float cx, float cy, float r, const Rgba& c, float power, bool additive) {
  Box b = around(cx - r, cy - r, cx + r, cy + r, 1);
  for (int y = std::max(b.y0, 0); y < std::min(b.y1, h_); ++y)
    for (int x = std::max(b.x0, 0); x < std::min(b.x1, w_); ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      if (d >= 1) continue;
      // Falls from 1 at the centre to 0 at r; halfway out, a power of 2 leaves 0.25. Pixels beyond
      // r were skipped because a negative base with a fractional power is not a number.
      float k = std::pow(1 - d, power);
      if (additive) glow(x, y, c, k);
      else blend(x, y, c, k);
    }
}

void Image::gradientRows(int y0, int y1, const Rgba& from, const Rgba& to) {
  for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y) {
    // y1 is exclusive and the last row gets exactly `to`: five rows take 0, 0.25, 0.5, 0.75 and 1.
    // Counting from the unclipped y0 keeps the gradient's scale when part of it lies off the
    // image.
    float t = y1 - y0 > 1 ? float(y - y0) / float(y1 - y0 - 1) : 0.0f;
    Rgba c = mix(from, to, t);
    for (int x = 0; x < w_; ++x) at(x, y) = c;
  }
}

void Image::blur(int radius) {
  if (radius <= 0 || w_ == 0 || h_ == 0) return;
  // Averaging colours weighted by alpha keeps the colour stored in transparent pixels from tinting
  // their neighbours.
  std::vector<Rgba> pm(px_.size());
  for (size_t i = 0; i < px_.size(); ++i) {
    const Rgba& p = px_[i];
    pm[i] = {p.r * p.a, p.g * p.a, p.b * p.a, p.a};
  }
  std::vector<Rgba> tmp(pm.size());
  auto pass = [&](bool horizontal) {
    int n = horizontal ? w_ : h_, lines = horizontal ? h_ : w_;
    for (int l = 0; l < lines; ++l) {
      for (int i = 0; i < n; ++i) {
        Rgba s{};
        int cnt = 0;
        for (int k = i - radius; k <= i + radius; ++k) {
          // Past the border the edge pixel is repeated, so cnt stays at 2 x radius + 1 and borders
          // do not darken.
          int kk = std::clamp(k, 0, n - 1);
          const Rgba& p = horizontal ? pm[size_t(l) * w_ + kk] : pm[size_t(kk) * w_ + l];
          s.r += p.r;
          s.g += p.g;
          s.b += p.b;
          s.a += p.a;
          ++cnt;
        }
        Rgba& o = horizontal ? tmp[size_t(l) * w_ + i] : tmp[size_t(i) * w_ + l];
        o = {s.r / cnt, s.g / cnt, s.b / cnt, s.a / cnt};
      }
    }
    pm.swap(tmp);
  };
  // Three box passes in each direction come close to a Gaussian and spread a pixel up to 3 x
  // radius away.
  for (int k = 0; k < 3; ++k) {
    pass(true);
    pass(false);
  }
  for (size_t i = 0; i < px_.size(); ++i) {
    const Rgba& p = pm[i];
    px_[i] = p.a > 1e-6f ? Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : Rgba{p.r, p.g, p.b, 0};
  }
}

void Image::flipRows() {
  for (int y = 0; y < h_ / 2; ++y)
    std::swap_ranges(px_.begin() + size_t(y) * w_, px_.begin() + size_t(y + 1) * w_,
                     px_.begin() + size_t(h_ - 1 - y) * w_);
}

void Image::draw(const Image& src, int x, int y) {
  // The source may hang over the border, since blend ignores pixels outside the image.
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) blend(x + sx, y + sy, src.at(sx, sy));
}

namespace {
uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }
}  // namespace

std::vector<uint8_t> Image::bytes(bool withAlpha) const {
  std::vector<uint8_t> out;
  out.reserve(px_.size() * (withAlpha ? 4 : 3));
  for (const Rgba& p : px_) {
    out.push_back(toByte(p.r));
    out.push_back(toByte(p.g));
    out.push_back(toByte(p.b));
    if (withAlpha) out.push_back(toByte(p.a));
  }
  return out;
}

std::vector<uint8_t> Image::bytesFlipped(bool withAlpha) const {
  Image copy = *this;
  copy.flipRows();
  return copy.bytes(withAlpha);
}

uint32_t hash32(uint32_t a, uint32_t b, uint32_t c) {
  // Unsigned arithmetic wraps by definition, so the result is the same on every platform. Changing
  // a constant would repaint everything seeded from here.
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float hashUnit(uint32_t a, uint32_t b, uint32_t c) {
  // 24 bits fit a float exactly; both 0 and 1 can come out.
  return float(hash32(a, b, c) & 0xFFFFFF) / 16777215.0f;
}

float periodicNoise(float x, float y, int period, uint32_t seed) {
  if (period < 1) period = 1;
  float fx = std::floor(x), fy = std::floor(y);
  float tx = x - fx, ty = y - fy;
  // Lattice points repeat after period in x and y, negatives included: with period 16, x = 15.5
  // blends columns 15 and 0, so the tile closes without a seam.
  auto wrap = [period](float v) { return uint32_t(((int(v) % period) + period) % period); };
  uint32_t x0 = wrap(fx), y0 = wrap(fy), x1 = wrap(fx + 1), y1 = wrap(fy + 1);
  float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  float a = hashUnit(x0, y0, seed), b = hashUnit(x1, y0, seed), c = hashUnit(x0, y1, seed),
        d = hashUnit(x1, y1, seed);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

float periodicFbm(float x, float y, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * periodicNoise(x, y, period, seed + uint32_t(o) * 101u);
    norm += amp;
    x *= 2;
    y *= 2;
    // The period doubles along with the coordinates, so each octave still closes at the original
    // tile edge. Dividing by the summed weights, 0.875 for three octaves, keeps the result within
    // 0 to 1; octaves must be at least 1.
    period *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

}  // namespace hxd::contentgen
