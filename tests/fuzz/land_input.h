#pragma once
// Shared by the land image targets: seed images, and the image an input stands for (its first
// 589,824 bytes, or a short input repeated to fill one, so that small inputs reach the lookups).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "world/land_image.h"

namespace hxd::fuzz {

inline uint8_t cellValue(const uint8_t* image, int64_t cx, int64_t cy) {
  if (cx < 0 || cy < 0 || cx >= kLandCellsPerSide || cy >= kLandCellsPerSide) return kLandOutside;
  return image[cy * kLandRowBytes + cx];
}

inline void tileImage(const uint8_t* data, size_t size, LandImage& image) {
  if (size == 0) {
    std::memset(image.data(), kLandOutside, kLandImageBytes);
    return;
  }
  size_t filled = std::min(size, kLandImageBytes);
  std::memcpy(image.data(), data, filled);
  while (filled < kLandImageBytes) {
    const size_t n = std::min(filled, kLandImageBytes - filled);
    std::memcpy(image.data() + filled, image.data(), n);
    filled += n;
  }
}

inline std::vector<LandImage> seedImages() {
  std::vector<LandImage> images;
  // Lanes of open ground every 32 cells with lane nodes where they cross, walls between.
  LandImage lanes(kZoneWall);
  for (int32_t a = 0; a < kLandCellsPerSide; ++a)
    for (int32_t b = 0; b < kLandCellsPerSide; b += 32) {
      lanes.setCell(a, b, 0);
      lanes.setCell(b, a, 0);
    }
  for (int32_t a = 0; a < kLandCellsPerSide; a += 32)
    for (int32_t b = 0; b < kLandCellsPerSide; b += 32) lanes.setCell(a, b, kZoneJunction);
  images.push_back(lanes);

  // Every cell a lane node.
  images.emplace_back(kZoneJunction);

  // Open field, lane nodes only in the bytes of each row that lie beyond the field: a lookup
  // that reached them would find lane nodes where there are none.
  LandImage beyond(0);
  for (int32_t row = 0; row < kLandCellsPerSide; ++row)
    std::memset(beyond.data() + size_t(row) * kLandRowBytes + kLandCellsPerSide, kZoneJunction,
                kLandRowBytes - kLandCellsPerSide);
  images.push_back(beyond);
  return images;
}

}  // namespace hxd::fuzz
