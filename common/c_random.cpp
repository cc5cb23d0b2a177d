#include "common/c_random.h"

#include <ctime>

namespace hxd {
namespace {
uint32_t gSeed = 1;
bool gLoadSeedFixed = false;
uint32_t gFixedLoadSeed = 0;
uint32_t gLastLoadSeed = 0;
}

void seedRandom(uint32_t seed) { gSeed = seed; }

int nextRandom() {
  gSeed = gSeed * 214013u + 2531011u;
  return static_cast<int>((gSeed >> 16) & 0x7fffu);
}

uint32_t randomSeed() { return gSeed; }

}  // namespace hxd

namespace hxd {

uint32_t levelLoadSeed() {
  gLastLoadSeed = gLoadSeedFixed ? gFixedLoadSeed : static_cast<uint32_t>(std::time(nullptr));
  return gLastLoadSeed;
}
uint32_t lastLevelLoadSeed() { return gLastLoadSeed; }
void fixLevelLoadSeed(uint32_t seed) {
  gLoadSeedFixed = true;
  gFixedLoadSeed = seed;
}
void unfixLevelLoadSeed() { gLoadSeedFixed = false; }

}  // namespace hxd
