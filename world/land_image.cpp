/*
 * Turns positions and cells of the field into byte offsets of a raw land image, and moves such
 * images between files and memory. Reads outside the field or the image give kLandOutside, and
 * cell writes outside the field are dropped. readLandImage fetches the bytes and leaves the length
 * check and the copy to parseLandImage.
 */
#include "world/land_image.h"

#include <cstdio>
#include <cstring>

#include "common/file_read.h"

namespace hxd {

// Position (10, 9) truncates to cell (2, 2), so its index is 2 * 1536 + 2 = 3074.
int32_t landPositionIndex(float x, float y) {
  int32_t ix = static_cast<int32_t>(x);
  int32_t iy = static_cast<int32_t>(y);
  return (iy / kLandCellUnits) * kLandRowBytes + ix / kLandCellUnits;
}

bool insideField(float x, float y) { return cellOf(x, y) != kOutsideCell; }

uint8_t landValueAtIndex(const uint8_t* image, int64_t index) {
  if (image == nullptr || index < 0 || index >= int64_t(kLandImageBytes)) return kLandOutside;
  return image[index];
}

uint8_t landValueAtPosition(const uint8_t* image, float x, float y) {
  return landValue(image, cellOf(x, y));
}

uint8_t landValueAtCell(const uint8_t* image, int32_t cx, int32_t cy) {
  // Both axes are checked before indexing: cell (-1, 1) would otherwise give index 1535, a real
  // byte at the end of row 0.
  if (cx < 0 || cy < 0 || cx >= kLandCellsPerSide || cy >= kLandCellsPerSide) return kLandOutside;
  return landValue(image, landCellIndex(cx, cy));
}

void LandImage::setCell(int32_t cx, int32_t cy, uint8_t value) {
  if (cx < 0 || cy < 0 || cx >= kLandCellsPerSide || cy >= kLandCellsPerSide) return;
  bytes_[size_t(landCellIndex(cx, cy))] = value;
}

bool parseLandImage(std::string_view bytes, LandImage& out, std::string* why) {
  if (bytes.size() < kLandImageBytes) {
    if (why) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "land image holds %zu bytes, %zu needed", bytes.size(),
                    kLandImageBytes);
      *why = buf;
    }
    return false;
  }
  std::memcpy(out.data(), bytes.data(), kLandImageBytes);
  return true;
}

bool readLandImage(std::string_view gamePath, LandImage& out, const std::filesystem::path& base,
                   std::string* why) {
  // The game takes the first kLandImageBytes and ignores anything after them.
  std::string bytes;
  std::string reason;
  if (readGameFileBounded(gamePath, kLandImageBytes, bytes, &reason, base, true) !=
      FileReadResult::ok) {
    if (why) *why = "cannot be read: " + reason;
    return false;
  }
  // A file that was read but is too short fails here, with parseLandImage's message.
  return parseLandImage(bytes, out, why);
}

std::string encodeLandImage(const LandImage& image) {
  return std::string(reinterpret_cast<const char*>(image.data()), kLandImageBytes);
}

static std::string levelImagePath(int level, char kind) {
  // The range check also bounds the name: the longest, for level 10, has 25 characters and fits
  // buf with its NUL.
  if (level < 1 || level > 10) return {};
  char buf[40];
  std::snprintf(buf, sizeof buf, "gamedata\\ldata\\lev%d%c.lif", level, kind);
  return buf;
}

std::string heightImagePath(int level) { return levelImagePath(level, 'h'); }
std::string zoneImagePath(int level) { return levelImagePath(level, 'j'); }

}  // namespace hxd
