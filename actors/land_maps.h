#pragma once
// Reading the land maps by cell. A cell is (Y div 4) * 1536 + (X div 4) for a position truncated
// to integers; only the first 384 bytes of each of the 384 rows lie inside the field. Every read
// outside the field, or of a map that is not loaded, gives 255: a wall.
#include <cstdint>

namespace hxd {

constexpr int32_t kMapRowBytes = 1536;
constexpr int32_t kMapRows = 384;
constexpr int32_t kMapColumns = 384;                    // cells of a row inside the field
constexpr int32_t kMapBytes = kMapRowBytes * kMapRows;  // 589,824
constexpr int32_t kFieldSize = 1536;                    // world units along x and y
constexpr uint8_t kMapWall = 255;
constexpr int32_t kOutsideCell = -1;  // the cell of a position outside the field

// Cell of a world position; kOutsideCell when x or y truncates outside 0..1535.
inline int32_t cellOf(float x, float y) {
  // Compare as floats first so huge values never overflow the conversion.
  if (!(x > -1.0f && x < float(kFieldSize) && y > -1.0f && y < float(kFieldSize)))
    return kOutsideCell;
  int32_t ix = static_cast<int32_t>(x);
  int32_t iy = static_cast<int32_t>(y);
  return (iy / 4) * kMapRowBytes + ix / 4;
}

// The cell `columns` across and `rows` down from `cell`; kOutsideCell when that leaves the field
// (no wrapping from one row into the next).
inline int32_t cellMoved(int32_t cell, int32_t columns, int32_t rows) {
  if (cell < 0 || cell >= kMapBytes) return kOutsideCell;
  int32_t column = cell % kMapRowBytes + columns;
  int32_t row = cell / kMapRowBytes + rows;
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return kOutsideCell;
  return row * kMapRowBytes + column;
}

inline uint8_t landValue(const uint8_t* map, int32_t cell) {
  if (map == nullptr || cell < 0 || cell >= kMapBytes) return kMapWall;
  if (cell % kMapRowBytes >= kMapColumns) return kMapWall;
  return map[cell];
}

}  // namespace hxd
