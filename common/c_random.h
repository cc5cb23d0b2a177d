#pragma once
// The game's one random generator, of the classic C-library kind:
// seed := seed * 214013 + 2531011 (wrapping), result := bits 16..30 of the seed.
#include <cstdint>

namespace hxd {

constexpr int kRandomMax = 32767;

void seedRandom(uint32_t seed);
int nextRandom();  // 0..32767
uint32_t randomSeed();

}  // namespace hxd
