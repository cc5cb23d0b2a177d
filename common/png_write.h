#pragma once
// PNG output for screenshots, viewer sheets and generated pictures.
#include <cstdint>
#include <filesystem>

namespace hxd {

// rgba: width * height * 4 bytes, rows top first unless bottomUp (GL read-back order).
bool writePng(const std::filesystem::path& path, int width, int height, const uint8_t* rgba,
              bool bottomUp = false);

}  // namespace hxd
