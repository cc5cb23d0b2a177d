#include "common/png_write.h"

#include <algorithm>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace hxd {

bool writePng(const std::filesystem::path& path, int width, int height, const uint8_t* rgba,
              bool bottomUp) {
  if (width <= 0 || height <= 0 || !rgba) return false;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::vector<uint8_t> rows;
  const uint8_t* src = rgba;
  if (bottomUp) {
    rows.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
      std::copy_n(rgba + size_t(height - 1 - y) * width * 4, size_t(width) * 4,
                  rows.data() + size_t(y) * width * 4);
    src = rows.data();
  }
  return stbi_write_png(path.c_str(), width, height, 4, src, width * 4) != 0;
}

}  // namespace hxd
