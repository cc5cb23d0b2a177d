#pragma once
// What a demo's start and its checksums hold of the running game: the state a frame leaves
// behind (craft and pick-up records, shots, score and the other game-wide values, the input
// values, the random generator), and putting a fresh run where a recorded level started.
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/demo_file.h"

namespace hxd {

// One field of the state a checksum covers, in every place it occurs: `at(i)` is its i-th
// occurrence (each record or shot it belongs to, or the one value), null past the last.
struct DemoStateField {
  const char* name;
  size_t size;
  void* (*at)(int i);
};
// Every field the checksum covers, in the order it hashes them.
std::span<const DemoStateField> demoStateFields();

// A checksum of the game state: the bytes of every field of demoStateFields(), then the random
// generator's state. Equal states give equal checksums in any run of this binary.
uint32_t gameStateChecksum();

// The header of a demo beginning now, as the first frame of a loaded level begins (the window
// size included); its event-independent part only: frames are added by the recorder.
void captureDemoStart(DemoHeader& header);

// Loads the header's level as it was started (the recorded load seed, carried values and
// options, no menu, no intro) and puts back the input values and the generator state of its
// first frame. False when the level did not load.
bool startDemoLevel(const DemoHeader& header);

}  // namespace hxd
