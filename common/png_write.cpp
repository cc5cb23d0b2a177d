/*
 * Turns an RGBA picture into a PNG file: rows are flipped to top first if asked, encoded into a
 * string and handed to writeWholeFile, and a failed encoding or write gives false.
 */
#include "common/png_write.h"

#include <algorithm>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "common/whole_file.h"

namespace hxd {

bool writePng(const std::filesystem::path& path, int width, int height, const uint8_t* rgba,
              bool bottomUp) {
  if (width <= 0 || height <= 0 || !rgba) return false;
  std::vector<uint8_t> rows;
  const uint8_t* src = rgba;
  if (bottomUp) {
    // Casting width first makes the whole product size_t, so a large picture does not overflow
    // int.
    rows.resize(size_t(width) * height * 4);
    // With height 3, output row 0 copies input row 2.
    for (int y = 0; y < height; ++y)
      std::copy_n(rgba + size_t(height - 1 - y) * width * 4, size_t(width) * 4,
                  rows.data() + size_t(y) * width * 4);
    src = rows.data();
  }
  // Encoded in memory first, so the picture reaches the disk whole like every other file.
  std::string png;
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
  };
  if (stbi_write_png_to_func(append, &png, width, height, 4, src, width * 4) == 0) return false;
  return writeWholeFile(path, png);
}

}  // namespace hxd
