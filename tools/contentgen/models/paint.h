#pragma once
// A small painting kit for generated textures and pictures: a float RGBA canvas, antialiased
// shapes from signed distances, periodic value noise. Depends on nothing of the game, so the
// launcher art tool compiles it too.
//
// Pixel (x, y) has its centre at (x + 0.5, y + 0.5). Whether row 0 is the top or the bottom of
// the picture is the caller's convention: textures keep GL order (row 0 = t 0), screen
// pictures keep row 0 at the top. Only text drawing needs to know (see text_raster.h).
#include <cstdint>
#include <functional>
#include <vector>

namespace hxd::contentgen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied) alpha, all 0..1
};

constexpr Rgba rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
// 0xRRGGBB
constexpr Rgba hex(uint32_t v, float a = 1.0f) {
  return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f,
          a};
}
Rgba mix(const Rgba& a, const Rgba& b, float t);
Rgba scaled(const Rgba& c, float k);  // colour times k, alpha kept
Rgba withAlpha(const Rgba& c, float a);

struct Vec2 {
  float x = 0, y = 0;
};

float clamp01(float v);
float smoothstep(float e0, float e1, float x);

// Signed distances in pixel units (negative inside).
float sdCircle(float px, float py, float cx, float cy, float r);
float sdBox(float px, float py, float cx, float cy, float hw, float hh, float corner = 0);
float sdSegment(float px, float py, float ax, float ay, float bx, float by);
float sdPolygon(float px, float py, const std::vector<Vec2>& poly);

std::vector<Vec2> mirroredX(
    const std::vector<Vec2>& poly);  // x -> -x, order kept counter-clockwise
std::vector<Vec2> regularPolygon(int sides, float radius, float rotationDeg = 0, float cx = 0,
                                 float cy = 0);

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba fill = {});

  int width() const { return w_; }
  int height() const { return h_; }
  Rgba& at(int x, int y) { return px_[size_t(y) * w_ + x]; }
  const Rgba& at(int x, int y) const { return px_[size_t(y) * w_ + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  void fill(const Rgba& c);
  // Source-over compositing of colour c with the given coverage (0..1).
  void blend(int x, int y, const Rgba& c, float coverage = 1.0f);
  // Adds light: colour times coverage added to RGB, alpha raised toward 1 by the coverage.
  void glow(int x, int y, const Rgba& c, float coverage);

  // Calls fn(x + 0.5, y + 0.5, pixel) for every pixel.
  void forEach(const std::function<void(float, float, Rgba&)>& fn);

  // Paints a shape given by its signed distance: full coverage inside, a linear ramp of
  // `feather` pixels across the edge. Only pixels in the box [x0, x1) x [y0, y1) are visited.
  void fillSdf(const std::function<float(float, float)>& sdf, const Rgba& c, float feather, int x0,
               int y0, int x1, int y1);
  void fillSdf(const std::function<float(float, float)>& sdf, const Rgba& c, float feather = 1.0f);

  void fillRect(float x0, float y0, float x1, float y1, const Rgba& c, float corner = 0);
  void strokeRect(float x0, float y0, float x1, float y1, float width, const Rgba& c,
                  float corner = 0);
  void fillCircle(float cx, float cy, float r, const Rgba& c, float feather = 1.0f);
  void ring(float cx, float cy, float r, float width, const Rgba& c, float feather = 1.0f);
  void line(float ax, float ay, float bx, float by, float width, const Rgba& c,
            float feather = 1.0f);
  void fillPolygon(const std::vector<Vec2>& poly, const Rgba& c, float feather = 1.0f);
  // A radial soft spot: alpha falls from c.a at the centre to 0 at radius r (power shapes it).
  void softSpot(float cx, float cy, float r, const Rgba& c, float power = 2.0f,
                bool additive = false);
  // Vertical gradient from `bottom` (row 0) to `top` (last row) over the rows [y0, y1).
  void gradientRows(int y0, int y1, const Rgba& from, const Rgba& to);

  // Blurs the whole image (colour premultiplied during the blur), three box passes.
  void blur(int radius);
  void flipRows();
  // Copies `src` with its top-left (row 0, column 0) at (x, y), source-over.
  void draw(const Image& src, int x, int y);

  // 8-bit texels: RGB (3 bytes) or RGBA (4 bytes), rows in storage order.
  std::vector<uint8_t> bytes(bool withAlpha) const;
  // RGBA rows in the opposite order (for files that store the top row first).
  std::vector<uint8_t> bytesFlipped(bool withAlpha) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<Rgba> px_;
};

// Deterministic hashing for textures: same inputs, same values, on every run and thread.
uint32_t hash32(uint32_t a, uint32_t b = 0, uint32_t c = 0);
float hashUnit(uint32_t a, uint32_t b = 0, uint32_t c = 0);  // 0..1

// Value noise on a lattice that repeats every `period` cells in both directions (seamless
// tiles), smooth interpolation, 0..1.
float periodicNoise(float x, float y, int period, uint32_t seed);
// Sum of octaves of periodicNoise, starting at `period` cells and doubling, 0..1.
float periodicFbm(float x, float y, int period, int octaves, uint32_t seed);

}  // namespace hxd::contentgen
