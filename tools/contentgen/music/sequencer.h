#pragma once
// Renders a chunk of music from its score. The player starts each chunk one chunk length less
// 10 ms after the one before and stops the old one then, so a chunk file holds its musical
// period followed by a 10 ms tail, and nothing of a chunk may need to ring past its period:
// notes are faded out at the period's end, and the reverb and delay are rendered in their
// steady state around the loop (what rings out of the period is what rings into its start).
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/contentgen/music/score.h"
#include "tools/contentgen/sound/dsp.h"

namespace hxd::contentgen::music {

constexpr int kChunkTailMs = 10;

struct Timing {
  int periodMs = 4000;  // musical length of a chunk
  int beatsPerChunk = 16;
  double delayBeats = 0.75;  // echo time of the delay send
  double delayFeedback = 0.35;
  double reverbRoom = 0.75;
  double reverbDamping = 0.45;
  float reverbReturnDb = 0;
  float delayReturnDb = -3;
  double swing = 0;  // share of a sixteenth by which off sixteenths come late
  double secondsPerBeat() const { return periodMs / 1000.0 / beatsPerChunk; }
};

// Samples in the musical period and in the chunk file (period plus tail, rounded up so the
// player's millisecond duration is exactly the period plus 10 ms).
size_t periodSamples(int periodMs);
size_t chunkSamples(int periodMs);

// Tracks already rendered for other chunks of the same song (many chunks share a groove):
// a track that recurs is mixed from here instead of being played again.
struct TrackCache {
  std::vector<std::pair<Track, dsp::Stereo>> tracks;
};

// Renders one chunk, unlevelled (the module levels all its chunks together). `cache`, when
// given, must only ever see chunks of one timing.
dsp::Stereo renderChunk(const ChunkScore& score, const Timing& timing, uint32_t seed,
                        TrackCache* cache = nullptr);

}  // namespace hxd::contentgen::music
