#pragma once
// Procedural pictures for the level models: tileable noise, paving, bricks, facades, roofs and
// the like, painted in floating point and turned into the texel bytes of a model texture.
#include <cstdint>
#include <vector>

namespace hxd::contentgen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};
inline Rgb rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }
inline Rgb mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb tintBy(Rgb a, Rgb t) { return {a.r * t.r, a.g * t.g, a.b * t.b}; }

// Tileable value noise in 0..1 with `period` lattice cells across the picture.
float tileNoise(float u, float v, int period, uint32_t seed);
// Sum of octaves of tileNoise (period doubling), normalised to 0..1.
float tileFbm(float u, float v, int period, int octaves, uint32_t seed);

class TexImage {
 public:
  explicit TexImage(int size, bool alpha = false);
  int size() const { return size_; }
  bool hasAlpha() const { return alpha_; }

  Rgb get(int x, int y) const;
  float alphaAt(int x, int y) const;
  // Coordinates wrap, so patterns can run over the edge of a tile.
  void set(int x, int y, Rgb c);
  void blend(int x, int y, Rgb c, float a);
  void setAlpha(int x, int y, float a);

  void fill(Rgb c);
  void fillAlpha(float a);
  // Multiplies by a noise tint between lo and hi (per channel factor).
  void noiseShade(int period, int octaves, float lo, float hi, uint32_t seed);
  // Blends toward `c` where noise is above `threshold` (soft edge of `soft`).
  void noiseBlend(Rgb c, int period, int octaves, float threshold, float soft, uint32_t seed,
                  float amount = 1);
  // Random single-texel flecks of colour c.
  void speckle(Rgb c, float density, float strength, uint32_t seed);
  // Filled rectangle [x0, x1) x [y0, y1), wrapping.
  void rect(int x0, int y0, int x1, int y1, Rgb c, float a = 1);
  // Rectangle outline `w` texels wide.
  void frame(int x0, int y0, int x1, int y1, int w, Rgb c, float a = 1);
  // Lines every `spacing` texels in x and/or y, `w` wide.
  void gridLines(int spacing, int w, Rgb c, float a, bool alongX = true, bool alongY = true,
                 int offset = 0);
  // Bricks or slabs: rows of `rowH` texels, units `unitW` wide, offset every other row by `shift`.
  void bricks(int rowH, int unitW, int shift, int joint, Rgb jointColour, float unitVariation,
              uint32_t seed);
  // Soft glow: brightens toward c around (cx, cy) with radius r.
  void glow(float cx, float cy, float r, Rgb c, float strength);
  // Darkens toward the t = 0 edge (bottom of a wall texture) over `height` texels.
  void bottomShade(int height, float amount);

  // Texel bytes in GL row order, RGB or RGBA as the image was made.
  void appendBytes(std::vector<uint8_t>& out) const;
  std::vector<uint8_t> bytes() const;

 private:
  int size_;
  bool alpha_;
  std::vector<Rgb> px_;
  std::vector<float> a_;
};

}  // namespace hxd::contentgen
