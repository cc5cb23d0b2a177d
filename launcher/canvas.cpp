/*
 * Holds a picture as rows of four-byte pixels, top row first; fill() lays an opaque ground and
 * blend() mixes pictures over it, leaving every touched pixel opaque.
 */
#include "launcher/canvas.h"

#include <algorithm>

namespace hxd {

// Negative sizes give an empty canvas. rgba_ is declared after both sizes, so it is built from the
// clamped values.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      rgba_(size_t(width_) * height_ * 4, 0) {}

void Canvas::fill(uint8_t r, uint8_t g, uint8_t b) {
  for (size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = r;
    rgba_[i + 1] = g;
    rgba_[i + 2] = b;
    rgba_[i + 3] = 255;
  }
}

void Canvas::blend(int x, int y, int width, int height, const uint8_t* rgba, int stride) {
  if (!rgba || stride < width) return;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  for (int py = y0; py < y1; ++py) {
    // Skips the source part cut off by clipping: x = -3 gives x0 = 0 and starts 3 pixels into the
    // row.
    const uint8_t* src = rgba + (size_t(py - y) * stride + (x0 - x)) * 4;
    uint8_t* dst = &rgba_[(size_t(py) * width_ + x0) * 4];
    for (int px = x0; px < x1; ++px, src += 4, dst += 4) {
      const unsigned a = src[3];
      // Adding 127 rounds to nearest. Alpha 255 copies the source and alpha 0 keeps the canvas
      // value.
      for (int c = 0; c < 3; ++c) dst[c] = uint8_t((src[c] * a + dst[c] * (255 - a) + 127) / 255);
      dst[3] = 255;
    }
  }
}

}  // namespace hxd
