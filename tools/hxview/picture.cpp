/*
 * Holds the pixel work behind Picture: filling and copying clipped rectangles, and turning a GL
 * read-back into a top-first image. Text and PNG output are passed on to their own helpers. Copies
 * replace pixels, alpha included, without blending.
 */
#include "tools/hxview/picture.h"

#include <algorithm>
#include <cstring>

#include "common/png_write.h"
#include "tools/hxview/label_text.h"

namespace hxd::hxview {

Picture::Picture(int w, int h, uint32_t rgb) : width(w), height(h), rgba(size_t(w) * h * 4) {
  fill(0, 0, w, h, rgb);
}

void Picture::fill(int x0, int y0, int w, int h, uint32_t rgb) {
  for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x) {
      uint8_t* p = at(x, y);
      p[0] = uint8_t(rgb >> 16);
      p[1] = uint8_t(rgb >> 8);
      p[2] = uint8_t(rgb);
      p[3] = 255;
    }
}

void Picture::blit(const Picture& src, int x0, int y0) {
  for (int y = 0; y < src.height; ++y) {
    int ty = y0 + y;
    if (ty < 0 || ty >= height) continue;
    // Clips in source columns. A 20 wide source at x0 = -5 on a 10 wide picture copies columns 5
    // to 14.
    int from = std::max(0, -x0), to = std::min(src.width, width - x0);
    if (from >= to) continue;
    std::memcpy(at(x0 + from, ty), src.at(from, y), size_t(to - from) * 4);
  }
}

int Picture::text(int x, int y, const std::string& s, uint32_t rgb, int pixelHeight) {
  return drawLabelText(*this, x, y, s, rgb, pixelHeight);
}

bool Picture::savePng(const std::string& path) const {
  return writePng(path, width, height, rgba.data(), false);
}

Picture pictureFromGl(int width, int height, const std::vector<uint8_t>& bottomFirst) {
  Picture p(width, height);
  // Reverses the row order: with height 3, row 0 comes from source row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(p.at(0, y), bottomFirst.data() + size_t(height - 1 - y) * width * 4,
                size_t(width) * 4);
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

}  // namespace hxd::hxview
