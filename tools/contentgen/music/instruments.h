#pragma once
// The music's instruments: each note of a track is rendered by its instrument's voice into a
// stereo bus, panned and scaled by velocity. Voices stop at `limit` (the chunk's end) with a
// short fade, because nothing of a chunk sounds after the next one starts.
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

#include "tools/contentgen/music/score.h"
#include "tools/contentgen/sound/dsp.h"

namespace hxd::contentgen::music {

// Drum hits sound the same every time apart from level and pan, so each is rendered once per
// chunk and mixed in as often as it is struck.
struct HitCache {
  std::map<std::tuple<int, float, double>, dsp::Signal> hits;
};

// Adds one note of `instrument` at `startSample` into `out`, at most up to `limit`.
void playNote(Instrument instrument, const Note& note, const Mix& mix, double secondsPerBeat,
              size_t startSample, size_t limit, uint32_t seed, HitCache& cache, dsp::Stereo& out);

}  // namespace hxd::contentgen::music
