/*
 * Maps a sequence code to its two model files, and a level number to its intro texts and music.
 * Both lookups only read constant data and answer an unknown number with null pointers, so callers
 * test the result before using it.
 */
#include "frontend/sequence_table.h"

namespace hxd {

namespace {

// Row n - 1 belongs to level n. The bound is kLastLevel, so a row left out would still compile and
// leave null strings at the end.
const LevelIntro kIntros[kLastLevel] = {
    {"LEVEL ONE LOADED:", "GRID ZONE 1", "COLLECT 10 POWERCUBES", "l1try10.SGM"},
    {"LEVEL TWO LOADED:", "MOUNTAIN RANGE", "COLLECT 12 POWERCUBES", "lev3.SGM"},
    {"LEVEL THREE LOADED:", "SNOW WORLD", "COLLECT 14 POWERCUBES", "song5.SGM"},
    {"LEVEL FOUR LOADED:", "POLAR ZONE", "COLLECT 16 POWERCUBES", "song6.SGM"},
    {"LEVEL FIVE LOADED:", "ZONE 4", "COLLECT 18 POWERCUBES", "try9.SGM"},
    {"LEVEL SIX LOADED:", "ZONE 5", "COLLECT 20 POWERCUBES", "l1try8.SGM"},
    {"LEVEL SEVEN LOADED:", "SOUTH ZONE 1", "COLLECT 22 POWERCUBES", "l1try10.SGM"},
    {"LEVEL EIGHT LOADED:", "EASTERN ZONE 2", "COLLECT 24 POWERCUBES", "song5.SGM"},
    {"LEVEL NINE LOADED:", "CITY ZONE 1", "COLLECT 26 POWERCUBES", "song6.SGM"},
    {"LEVEL TEN LOADED:", "CITY ZONE 2", "COLLECT 28 POWERCUBES", "try9.SGM"},
};

}  // namespace

SequenceModels sequenceModels(int32_t code) {
  if (code == kSequenceLogo) return {"du2\\vexlogo.du2", "du2\\vexlogo.du2"};
  if ((code >= 1 && code <= kLastLevel) || code == kSequenceGameOver)
    return {"du2\\splash1sur.du2", "du2\\splash1mon.du2"};
  if (code == kSequenceCompleted) return {"du2\\sp_endfront.du2", "du2\\sp_endback.du2"};
  if (code == kSequenceTitle) return {"du2\\hxd.du2", "du2\\start2.du2"};
  return {nullptr, nullptr};
}

// Level 1 gives kIntros[0] and level 10 gives kIntros[9]. Codes 0 and 11 to 13 give null, which is
// how the sequencer tells an intro from its other sequences.
const LevelIntro* levelIntro(int32_t level) {
  if (level < 1 || level > kLastLevel) return nullptr;
  return &kIntros[level - 1];
}

}  // namespace hxd
