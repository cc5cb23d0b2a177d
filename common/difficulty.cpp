/*
 * Maps the difficulty between option text and enum value, and keeps the override that
 * levelLoadDifficulty consults before gOptions. Fixing or unfixing touches only that override, so
 * gameDifficulty, and with it a level in play, stays as it is.
 */
#include "common/difficulty.h"

#include "common/options_file.h"

namespace hxd {

Difficulty gameDifficulty = Difficulty::classic;

namespace {
bool gFixed = false;
Difficulty gFixedDifficulty = Difficulty::classic;
}  // namespace

Difficulty difficultyOption(const OptionsFile& options) {
  const std::string_view v = options.getChoice(
      kDifficultyKey, {kDifficultyClassic, kDifficultyModern}, kDifficultyClassic);
  return v == kDifficultyModern ? Difficulty::modern : Difficulty::classic;
}

std::string_view difficultyName(Difficulty d) {
  return d == Difficulty::modern ? kDifficultyModern : kDifficultyClassic;
}

// On unknown text `d` keeps its former value.
bool parseDifficulty(std::string_view text, Difficulty& d) {
  if (text == kDifficultyClassic) d = Difficulty::classic;
  else if (text == kDifficultyModern) d = Difficulty::modern;
  else return false;
  return true;
}

// The option is looked up anew at each call.
Difficulty levelLoadDifficulty() { return gFixed ? gFixedDifficulty : difficultyOption(gOptions); }

void fixLevelLoadDifficulty(Difficulty d) {
  gFixed = true;
  gFixedDifficulty = d;
}

void unfixLevelLoadDifficulty() { gFixed = false; }

}  // namespace hxd
