#pragma once
// What a demo's start and its checksums hold of the running game: the state a frame leaves
// behind (craft and pick-up records, shots, score and the other game-wide values, the input
// values, the random generator), and putting a fresh run where a recorded level started.
#include <cstdint>

#include "common/demo_file.h"

namespace hxd {

// A checksum of the game state; equal states give equal checksums in any run of this binary.
uint32_t gameStateChecksum();

// The header of a demo beginning now, as the first frame of a loaded level begins (the window
// size included); its event-independent part only: frames are added by the recorder.
void captureDemoStart(DemoHeader& header);

// Loads the header's level as it was started (the recorded load seed, carried values and
// options, no menu, no intro) and puts back the input values and the generator state of its
// first frame. False when the level did not load.
bool startDemoLevel(const DemoHeader& header);

}  // namespace hxd
