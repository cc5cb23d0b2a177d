#pragma once
// The land images of a level: the height image and the zone image, each a raw array of
// 589,824 bytes with no header. The byte for world position (x, y) is at
// floor(y / 4) * 1536 + floor(x / 4): one byte covers 4 x 4 units, rows are 1536 bytes apart and
// only the first 384 bytes of each of the 384 rows lie under the field.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "actors/land_maps.h"

namespace hxd {

constexpr int kFieldUnits = kFieldSize;         // the field spans 0..1535 in x and y
constexpr int kLandCellUnits = 4;               // one byte covers 4 x 4 units
constexpr int kLandCellsPerSide = kMapColumns;  // cells under the field per row and per column
constexpr int kLandRowBytes = kMapRowBytes;     // distance between rows in the image
constexpr size_t kLandImageBytes = size_t(kMapBytes);  // 384 rows of 1536 bytes

// Height image values.
constexpr uint8_t kFirstBlockedHeight = 251;  // 0..250 open ground, 251..255 not open ground
// Zone image values.
constexpr uint8_t kZoneJunction = 200;      // lane node, source of spawn points
constexpr uint8_t kFirstClosingZone = 251;  // 251..255 close a lane direction at a junction
constexpr uint8_t kZoneWall = 255;          // ends lane probes, blocks sight
// What lies outside the field (and outside the image) reads as this in both images.
constexpr uint8_t kLandOutside = kMapWall;

// Byte index of cell (cx, cy), without any range check.
constexpr int32_t landCellIndex(int32_t cx, int32_t cy) { return cy * kLandRowBytes + cx; }
// Byte index of position (x, y) as the movement code computes it: coordinates truncated toward
// zero, then divided by 4 (also truncating). Only meaningful for positions inside the field.
int32_t landPositionIndex(float x, float y);

// True when (x, y) truncates to a position of the field, as the movement code reads it.
bool insideField(float x, float y);

// Lookups over a raw image of kLandImageBytes bytes (the game keeps its maps as plain buffers).
// Positions and cells read exactly as the game's movement code reads them (actors/land_maps.h):
// anything outside the field reads as kLandOutside. By index: any byte of the image, and
// kLandOutside for an index outside it.
uint8_t landValueAtIndex(const uint8_t* image, int64_t index);
uint8_t landValueAtPosition(const uint8_t* image, float x, float y);
uint8_t landValueAtCell(const uint8_t* image, int32_t cx, int32_t cy);

// One land image in memory, always exactly kLandImageBytes bytes.
class LandImage {
 public:
  explicit LandImage(uint8_t fill = kLandOutside) : bytes_(kLandImageBytes, fill) {}

  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  static constexpr size_t size() { return kLandImageBytes; }

  uint8_t atIndex(int64_t index) const { return landValueAtIndex(data(), index); }
  uint8_t atPosition(float x, float y) const { return landValueAtPosition(data(), x, y); }
  // Cells 0..383 in each axis; anything else reads as kLandOutside.
  uint8_t atCell(int32_t cx, int32_t cy) const { return landValueAtCell(data(), cx, cy); }
  // Writes a cell under the field; cells outside 0..383 are ignored.
  void setCell(int32_t cx, int32_t cy, uint8_t value);

  bool operator==(const LandImage& other) const { return bytes_ == other.bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Takes the first kLandImageBytes bytes of a file image, as the game reads it. False (and `out`
// unchanged) when fewer bytes are there: the rest of the field would be undefined.
bool parseLandImage(std::string_view bytes, LandImage& out, std::string* why = nullptr);

// Reads a game path (backslashes, any letter case) below `base`. False when the file cannot be
// opened or is too short.
bool readLandImage(std::string_view gamePath, LandImage& out,
                   const std::filesystem::path& base = {}, std::string* why = nullptr);

// The file image: exactly kLandImageBytes bytes.
std::string encodeLandImage(const LandImage& image);

// Game path of a level's height image ("gamedata\ldata\lev<N>h.lif") or zone image
// ("gamedata\ldata\lev<N>j.lif"); empty for a level outside 1..10.
std::string heightImagePath(int level);
std::string zoneImagePath(int level);

}  // namespace hxd
