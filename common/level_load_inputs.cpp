/*
 * Hands out the seed for a level load and notes it together with the TimeFactor of that moment. A
 * call to levelLoadSeed() counts as a load, so it belongs exactly once in each.
 */
#include "common/level_load_inputs.h"

#include <ctime>

#include "common/process_values.h"

namespace hxd {
namespace {
bool gFixed = false;
uint32_t gFixedSeed = 0;
LevelLoadInputs gLast;
uint32_t gLoads = 0;
}  // namespace

uint32_t levelLoadSeed() {
  gLast.seed = gFixed ? gFixedSeed : static_cast<uint32_t>(std::time(nullptr));
  gLast.timeFactor = TimeFactor;
  ++gLoads;
  return gLast.seed;
}

LevelLoadInputs lastLevelLoadInputs() { return gLast; }

uint32_t levelLoadCount() { return gLoads; }

void fixLevelLoadSeed(uint32_t seed) {
  gFixed = true;
  gFixedSeed = seed;
}

void unfixLevelLoadSeed() { gFixed = false; }

}  // namespace hxd
