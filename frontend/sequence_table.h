#pragma once
// What each sequence shows: its two models, and for the level intros the texts and the music
// that goes on into the level.
#include <cstdint>

namespace hxd {

enum SequenceCode : int32_t {
  kSequenceLogo = 0,
  // 1..10: the intro of that level
  kSequenceGameOver = 11,
  kSequenceCompleted = 12,
  kSequenceTitle = 13,
};

constexpr int32_t kLastLevel = 10;

struct SequenceModels {
  const char* modelA;
  const char* modelB;
};
// The models of a code; null names for a code that has none.
SequenceModels sequenceModels(int32_t code);

struct LevelIntro {
  const char* title;  // "LEVEL ONE LOADED:"
  const char* zone;   // "GRID ZONE 1"
  const char* quota;  // "COLLECT 10 POWERCUBES"
  const char* music;  // module started by the intro, "l1try10.SGM"
};
// Level 1..10; null for any other number.
const LevelIntro* levelIntro(int32_t level);

constexpr const char* kMenuMusic = "mfinal.SGM";

}  // namespace hxd
