#pragma once
// The high-resolution counter for frame timing and music stepping, and the millisecond tick.
#include <cstdint>

namespace hxd {

// Ticks per second; false when no high-resolution counter exists.
bool queryCounterFrequency(int64_t& frequency);
int64_t queryCounter();
// Milliseconds since the platform layer started (wraps after 49 days).
uint32_t tickCount();
// Gives the processor away for about `ms` milliseconds (a frame cap; the loop itself never waits).
void sleepMilliseconds(uint32_t ms);

}  // namespace hxd
