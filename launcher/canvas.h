#pragma once
// An RGBA picture in memory that the form paints into; the window shows it as one picture, and
// tests can write it out without a display.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hxd {

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  const uint8_t* data() const { return rgba_.data(); }
  const uint8_t* pixel(int x, int y) const { return &rgba_[(size_t(y) * width_ + x) * 4]; }

  void fill(uint8_t r, uint8_t g, uint8_t b);
  // Blends the top-left width x height part of a picture (`stride` pixels per row) at (x, y),
  // clipped to the canvas.
  void blend(int x, int y, int width, int height, const uint8_t* rgba, int stride);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
};

}  // namespace hxd
