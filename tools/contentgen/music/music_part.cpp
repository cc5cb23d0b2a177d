/*
 * Renders every chunk of a song, brings them to a common loudness and writes them as wave files
 * next to a module that lists the chunks and their playing order. Each registered part calls
 * writeSong, which builds the song from its file name and has renderSong do the work in memory
 * before anything is written, so a song with bad notation leaves no output.
 */
#include "tools/contentgen/music/music_part.h"

#include <cmath>
#include <cstdio>

#include "audio/wave_file.h"

namespace hxd::contentgen::music {

using namespace dsp;

RenderedSong renderSong(const Song& song) {
  std::vector<Stereo> chunks;
  double sum = 0;
  size_t count = 0;
  const size_t period = periodSamples(song.timing.periodMs);
  TrackCache cache;
  for (size_t i = 0; i < song.chunks.size(); ++i) {
    chunks.push_back(renderChunk(song.chunks[i], song.timing, song.seed + uint32_t(i), &cache));
    // Only the first `period` samples of a chunk count toward the loudness, while the gain is
    // later applied to its whole buffer. Every chunk must therefore hold at least `period`
    // samples.
    for (size_t k = 0; k < period; ++k) {
      sum += double(chunks.back().left[k]) * chunks.back().left[k] +
             double(chunks.back().right[k]) * chunks.back().right[k];
      count += 2;
    }
  }
  // One gain for the whole module, so its chunks keep their balance; the rare peak above the
  // ceiling is bent down rather than clipped.
  float rms = count ? float(std::sqrt(sum / double(count))) : 0.0f;
  // A silent or empty song keeps a gain of 1 instead of dividing by zero. Otherwise an RMS of 0.2
  // against the target of -19 dB, about 0.112, gives 0.56.
  float gain = rms > 0 ? dbToGain(kMusicLoudnessDb) / rms : 1.0f;
  const float ceiling = dbToGain(kMusicCeilingDb);
  RenderedSong out;
  SgmModule module;
  module.chunkCount = int32_t(chunks.size());
  for (size_t i = 0; i < chunks.size(); ++i) {
    Stereo& c = chunks[i];
    for (size_t k = 0; k < c.size(); ++k) {
      c.left[k] = softLimit(c.left[k] * gain, ceiling);
      c.right[k] = softLimit(c.right[k] * gain, ceiling);
    }
    std::string name = song.chunkPrefix + std::to_string(i + 1) + ".wav";
    out.chunkNames.push_back(name);
    out.chunkImages.push_back(writePcm16Wave(2, kRate, toPcm16(c)));
    module.setChunkName(int(i), name);
  }
  module.orderCount = int32_t(song.order.size());
  for (size_t i = 0; i < song.order.size(); ++i) module.orderList[i] = song.order[i];
  out.moduleImage = writeSgm(module);
  return out;
}

bool writeSong(const GeneratorContext& ctx, const std::string& moduleFile) {
  RenderedSong r;
  try {
    r = renderSong(buildSong(moduleFile));
  } catch (const NotationError& e) {
    std::fprintf(stderr, "contentgen: %s: %s\n", moduleFile.c_str(), e.message.c_str());
    return false;
  }
  bool ok = true;
  // The write stands before `&& ok`, so after one failure the remaining files are still attempted.
  for (size_t i = 0; i < r.chunkNames.size(); ++i)
    ok = writeOutput(ctx, "gamedata\\music\\" + r.chunkNames[i], r.chunkImages[i]) && ok;
  return writeOutput(ctx, "gamedata\\music\\" + moduleFile, r.moduleImage) && ok;
}

// One generator part per module, so the modules render side by side.
#define HXD_MUSIC_PART(var, module) \
  static GeneratorRegistration var( \
      "music-" module, [](const GeneratorContext& ctx) { return writeSong(ctx, module ".SGM"); })
HXD_MUSIC_PART(gridPart, "l1try10");
HXD_MUSIC_PART(mountainPart, "lev3");
HXD_MUSIC_PART(snowPart, "song5");
HXD_MUSIC_PART(polarPart, "song6");
HXD_MUSIC_PART(zonePart, "try9");
HXD_MUSIC_PART(funkPart, "l1try8");
HXD_MUSIC_PART(menuPart, "mfinal");
#undef HXD_MUSIC_PART

}  // namespace hxd::contentgen::music
