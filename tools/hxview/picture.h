#pragma once
// An RGBA picture, rows top first, with the little drawing the viewer needs around GL output.
#include <cstdint>
#include <string>
#include <vector>

namespace hxd::hxview {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first

  Picture() = default;
  Picture(int w, int h, uint32_t rgb = 0x000000);
  uint8_t* at(int x, int y) { return rgba.data() + (size_t(y) * width + x) * 4; }
  const uint8_t* at(int x, int y) const { return rgba.data() + (size_t(y) * width + x) * 4; }

  void fill(int x, int y, int w, int h, uint32_t rgb);
  // Copies `src` with its top-left corner at (x, y), clipped.
  void blit(const Picture& src, int x, int y);
  // Text of roughly `pixelHeight` pixels with its top at y; returns the width drawn. Without a
  // text renderer nothing is drawn and 0 is returned.
  int text(int x, int y, const std::string& s, uint32_t rgb, int pixelHeight = 13);
  bool savePng(const std::string& path) const;
};

// From a GL read-back (bottom row first), alpha forced opaque.
Picture pictureFromGl(int width, int height, const std::vector<uint8_t>& bottomFirst);

}  // namespace hxd::hxview
