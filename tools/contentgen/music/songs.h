#pragma once
// The game's seven pieces of music, one per module file: each a set of chunk scores of equal
// length and an order list that walks through them with repeats.
#include <string>
#include <vector>

#include "audio/sgm_file.h"
#include "tools/contentgen/music/score.h"
#include "tools/contentgen/music/sequencer.h"

namespace hxd::contentgen::music {

struct Song {
  std::string moduleFile;   // "l1try10.SGM", as the sequences start it
  std::string chunkPrefix;  // chunk files are <prefix><n>.wav beside the module
  Timing timing;
  std::vector<ChunkScore> chunks;
  std::vector<SgmOrderEntry> order;
  uint32_t seed = 0;
};

// The module file names, in the order the songs are written here.
std::vector<std::string> songModules();

// Builds one song's scores (throws NotationError on a faulty score, which is a bug here).
Song buildSong(const std::string& moduleFile);

}  // namespace hxd::contentgen::music
