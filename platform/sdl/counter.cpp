#include "platform/counter.h"

#include <SDL2/SDL.h>

namespace hxd {
namespace {

// The frame clock keeps 32 bits of a pass's ticks, so a faster counter is scaled down: at 10 MHz
// a pass may take 214 s before the count wraps.
constexpr uint64_t kMaxFrequency = 10'000'000;

uint64_t sourceFrequency() { return SDL_GetPerformanceFrequency(); }

}  // namespace

bool queryCounterFrequency(int64_t& frequency) {
  const uint64_t f = sourceFrequency();
  if (f == 0) {
    frequency = 0;
    return false;
  }
  frequency = int64_t(f > kMaxFrequency ? kMaxFrequency : f);
  return true;
}

int64_t queryCounter() {
  const uint64_t f = sourceFrequency();
  const uint64_t c = SDL_GetPerformanceCounter();
  if (f <= kMaxFrequency || f == 0) return int64_t(c);
  // c * kMaxFrequency / f without overflowing 64 bits.
  return int64_t((c / f) * kMaxFrequency + (c % f) * kMaxFrequency / f);
}

uint32_t tickCount() { return SDL_GetTicks(); }

void sleepMilliseconds(uint32_t ms) { SDL_Delay(ms); }

}  // namespace hxd
