#pragma once
// Turning one pass's counter ticks into the frame rate and the motion scale of the next pass.
#include <cstdint>

namespace hxd {

// A pass at 50 frames per second moves things by one time unit.
constexpr float kReferenceFramesPerSecond = 50.0f;
// A larger factor (a pass slower than a third of a second) becomes 0: a pause is not a jump.
constexpr float kMaxTimeFactor = 20.0f;

// framesPerSecond := frequency / (the low 32 bits of end - start, as a signed count), truncated;
// returns 50 / framesPerSecond, or 0 above kMaxTimeFactor. A pass measured at zero ticks counts
// as the fastest representable rate; a negative count (a pass longer than the counter's 32-bit
// range) as a long pause.
float timeFactorFor(int64_t frequency, int64_t start, int64_t end, int32_t& framesPerSecond);

}  // namespace hxd
