/*
 * Loads, compiles and frees the radar's four models behind one `loaded` flag, so a repeated load
 * or release does nothing, and computes the needle's angle.
 */
#include "world/radar.h"

#include <cmath>

namespace hxd {

void Radar::load() {
  if (loaded) return;
  loaded = true;
  labels.load(kLabelsFile, 11, false);
  dial.load(kDialFile, 76, false);
  needle.load(kNeedleFile, 77, false);
  buttons.load(kButtonsFile, 92);
  labels.compile();
  dial.compile();
  needle.compile();
  buttons.compile();
}

void Radar::release() {
  if (!loaded) return;
  loaded = false;
  labels.release();
  dial.release();
  needle.release();
  buttons.release();
}

int32_t Radar::bearing(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // In 64 bits: two far-apart positions would overflow a 32-bit difference.
  const int64_t dx = int64_t(x2) - x1;
  const int64_t dy = int64_t(y2) - y1;
  if (dx > 0) return static_cast<int32_t>(std::atan2(double(dy), double(dx)) * 57.0);
  // The added 360 keeps the direction but makes the result positive: a difference of (-10, 10)
  // gives 2.356 * 57 + 360 = 494.3, cut to 494.
  if (dx < 0) return static_cast<int32_t>(std::atan2(double(dy), double(dx)) * 57.0 + 360.0);
  if (dy > 0) return 90;
  if (dy < 0) return -90;
  return 0;
}

}  // namespace hxd
