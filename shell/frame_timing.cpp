/*
 * Converts a pass's counter ticks into a whole frame rate and a motion scale, with both ends of
 * the range guarded.
 */
#include "shell/frame_timing.h"

#include <limits>

namespace hxd {

float timeFactorFor(int64_t frequency, int64_t start, int64_t end, int32_t& fps) {
  const int32_t ticks = static_cast<int32_t>(static_cast<uint32_t>(end - start));
  if (ticks <= 0) {
    fps = ticks == 0 ? std::numeric_limits<int32_t>::max() : 0;
  } else {
    const double rate = double(frequency) / double(ticks);
    // Clamped before the cast, since converting a double beyond the int32_t range is undefined.
    fps = rate >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                              : static_cast<int32_t>(rate);
  }
  if (fps <= 0) return 0.0f;
  const float factor = kReferenceFramesPerSecond / float(fps);
  // 100 frames per second give 0.5; 2 would give 25, above the limit, so 0.
  return factor > kMaxTimeFactor ? 0.0f : factor;
}

}  // namespace hxd
