#pragma once
// A small seeded generator for the level parts. The parts run in parallel threads, so each keeps
// its own state instead of the game's process-wide generator.
#include <cstdint>

namespace hxd::contentgen {

class LevelRng {
 public:
  explicit LevelRng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 <= result < n (n > 0).
  int below(int n) { return int(next() % uint64_t(n)); }
  // lo <= result <= hi.
  int range(int lo, int hi) { return lo + below(hi - lo + 1); }
  // 0 <= result < 1.
  float unit() { return float(next() >> 40) / float(1 << 24); }
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  bool chance(float p) { return unit() < p; }

 private:
  uint64_t state_;
};

// A hash of integer coordinates to 0..1, for noise that needs no state.
inline float hashUnit(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return float(h & 0xFFFFFFu) / float(0x1000000);
}

}  // namespace hxd::contentgen
