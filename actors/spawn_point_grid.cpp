/*
 * Turns the lane nodes of a zone map into a coarse table of points and answers lookups from it.
 * build() scans the field once and then does nothing until clear() is called; nearest() fails
 * while no build is in force.
 */
#include "actors/spawn_point_grid.h"

#include <algorithm>

#include "actors/land_maps.h"

namespace hxd {

namespace {
constexpr uint8_t kLaneNode = 200;
constexpr int32_t kSkipAfterNode = 33;

bool holdsPoint(const SpawnPoint& p) { return p.x != 0 || p.y != 0; }
}  // namespace

void SpawnPointGrid::build(const uint8_t* zone) {
  if (built) return;
  built = true;
  for (auto& row : cells)
    for (auto& c : row) c = SpawnPoint{};
  int32_t y = 0;
  while (y < kFieldSize) {
    bool rowHit = false;
    int32_t x = 0;
    while (x < kFieldSize) {
      if (landValue(zone, cellOf(float(x), float(y))) == kLaneNode) {
        // Nodes can share a cell and the later one stays: x = 0 and x = 33 both land in column 0.
        // The 8 added keeps a stored point from being (0, 0), the mark of an empty cell.
        cells[y / kCellSize][x / kCellSize] = SpawnPoint{x + 8, y + 8};
        x += kSkipAfterNode;
        rowHit = true;
      } else {
        ++x;
      }
    }
    y += rowHit ? kSkipAfterNode : 1;
  }
}

bool SpawnPointGrid::nearest(SpawnPoint& p) const {
  if (!built) return false;
  auto cellIndex = [](int32_t v) {
    int32_t i = v >= 0 ? v / kCellSize : -1;  // floor for the negative side
    return std::clamp(i, 0, kCells - 1);
  };
  const int c = cellIndex(p.x);
  const int r = cellIndex(p.y);
  if (holdsPoint(cells[r][c])) {
    p = cells[r][c];
    return true;
  }
  // Scan toward the far side of the field from the wanted point.
  const int half = kFieldSize / 2;
  int rowStep, columnStep;
  if (p.x >= half && p.y >= half) {
    rowStep = -1, columnStep = -1;
  } else if (p.x < half && p.y >= half) {
    rowStep = -1, columnStep = +1;
  } else if (p.x <= half) {
    rowStep = +1, columnStep = +1;
  } else {
    rowStep = +1, columnStep = -1;
  }
  // Each row starts again at column c and the first point found wins, so one far along row r beats
  // a closer one in the next row.
  for (int row = r; row >= 0 && row < kCells; row += rowStep) {
    for (int column = c; column >= 0 && column < kCells; column += columnStep) {
      if (holdsPoint(cells[row][column])) {
        p = cells[row][column];
        return true;
      }
    }
  }
  return false;
}

}  // namespace hxd
