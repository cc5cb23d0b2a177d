/*
 * One shared state serves seeding and drawing, so seeding with a randomSeed() result replays the
 * draws that followed.
 */
#include "common/c_random.h"

namespace hxd {
namespace {
uint32_t gSeed = 1;
}

void seedRandom(uint32_t seed) { gSeed = seed; }

int nextRandom() {
  gSeed = gSeed * 214013u + 2531011u;
  return static_cast<int>((gSeed >> 16) & 0x7fffu);
}

uint32_t randomSeed() { return gSeed; }

}  // namespace hxd
