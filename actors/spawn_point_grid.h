#pragma once
// Spawn points for re-entering records: one point per 64 x 64 cell of the field, taken from the
// lane nodes (value 200) of the zone map.
#include <cstdint>

namespace hxd {

struct SpawnPoint {
  int32_t x = 0;
  int32_t y = 0;
};

class SpawnPointGrid {
 public:
  static constexpr int kCells = 24;
  static constexpr int kCellSize = 64;

  // Fills the grid from a zone map (null reads as walls); does nothing when already built.
  void build(const uint8_t* zoneMap);
  void clear() { built = false; }
  // Replaces p with a spawn point near it and returns true, or returns false with p unchanged.
  bool nearest(SpawnPoint& p) const;

  bool built = false;
  SpawnPoint cells[kCells][kCells];  // [row][column]; (0, 0) is no point
};

}  // namespace hxd
