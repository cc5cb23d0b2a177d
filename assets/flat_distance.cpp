#include "assets/flat_distance.h"

#include <cmath>
#include <cstdlib>

namespace hxd {

int32_t FlatDistanceSquared(float x1, float y1, float x2, float y2) {
  int32_t dx = std::abs(int32_t(x1 - x2));
  int32_t dy = std::abs(int32_t(y1 - y2));
  // The sum is formed in floating point, then truncated.
  return int32_t(double(dx) * double(dx) + double(dy) * double(dy));
}

int32_t FlatDistance(float x1, float y1, float x2, float y2) {
  int32_t dx = std::abs(int32_t(x2 - x1));
  int32_t dy = std::abs(int32_t(y2 - y1));
  // Wide sum: a 32-bit one would go negative for points more than 46340 units apart.
  int64_t s = int64_t(dx) * dx + int64_t(dy) * dy;
  return int32_t(std::sqrt(double(s)));
}

}  // namespace hxd
