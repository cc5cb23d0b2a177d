#pragma once
// Writes a song as the game plays it: one WAV per chunk (16-bit stereo, 22050 Hz) and the
// module naming them with its order list, under gamedata\music\.
#include <string>
#include <vector>

#include "tools/contentgen/generator.h"
#include "tools/contentgen/music/songs.h"

namespace hxd::contentgen::music {

constexpr float kMusicLoudnessDb = -19.0f;  // average level of a module, RMS
constexpr float kMusicCeilingDb = -1.0f;

struct RenderedSong {
  std::vector<std::string> chunkNames;   // as the module names them
  std::vector<std::string> chunkImages;  // WAV file images
  std::string moduleImage;               // the .SGM image
};

// Renders and levels every chunk of a song and builds its module.
RenderedSong renderSong(const Song& song);

bool writeSong(const GeneratorContext& ctx, const std::string& moduleFile);

}  // namespace hxd::contentgen::music
