#pragma once
// What a level load takes from outside the level's files: the generator seed (the clock's
// seconds) and the TimeFactor in force, which the load's first placement of the enemy craft
// already counts down with. Both are noted so that a demo can store them, and a demo's playback
// fixes the seed.
#include <cstdint>

namespace hxd {

struct LevelLoadInputs {
  uint32_t seed = 0;
  float timeFactor = 0;
};

// The seed for a level load being made now (noted with the TimeFactor in force).
uint32_t levelLoadSeed();
// Those of the last level load.
LevelLoadInputs lastLevelLoadInputs();
// Level loads made so far: a recorder armed between levels knows the next one has been loaded.
uint32_t levelLoadCount();
// Until unfixed, every load takes `seed` instead of the clock's.
void fixLevelLoadSeed(uint32_t seed);
void unfixLevelLoadSeed();

}  // namespace hxd
