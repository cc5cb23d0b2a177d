#pragma once
// The standalone driver's mutations: a few stacked edits of a seed, chosen with the game's own
// random generator so that a run is the same every time for the same seed number. The edits
// aim at what breaks readers of counted records: counts near the bytes that are left, sign and
// overflow values, cut tails, moved or doubled blocks, and splices of two seeds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hxd::fuzz {

class InputMutator {
 public:
  // Replaces `input` by an edited copy; `others` (may be empty) give the splice material.
  void mutate(std::string& input, const std::vector<std::string>& others);

  // 0..n-1 (0 for n = 0), from 30 random bits.
  static uint32_t below(uint32_t n);

 private:
  void edit(std::string& s, const std::vector<std::string>& others);
};

}  // namespace hxd::fuzz
