// The seven pieces of music: their scores build, their modules hold what the player needs, and
// their chunks join without gaps or clicks when the game's own player steps through them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "audio/sgm_file.h"
#include "audio/snd_class.h"
#include "audio/wave_file.h"
#include "platform/sound_device.h"
#include "tools/contentgen/music/music_part.h"
#include "tools/contentgen/music/songs.h"
#include "tools/contentgen/sound/sound_plot.h"

namespace hxd::contentgen::music {
namespace {

TEST(Songs, TheSequencesFindAModuleForEachOfTheirNames) {
  std::vector<std::string> names = songModules();
  std::set<std::string> got(names.begin(), names.end());
  EXPECT_EQ(got, (std::set<std::string>{"l1try10.SGM", "lev3.SGM", "song5.SGM", "song6.SGM",
                                        "try9.SGM", "l1try8.SGM", "mfinal.SGM"}));
}

TEST(Songs, EveryScoreFitsItsModule) {
  for (const std::string& name : songModules()) {
    SCOPED_TRACE(name);
    Song s;
    ASSERT_NO_THROW(s = buildSong(name));
    EXPECT_GE(s.timing.periodMs, 2000);
    EXPECT_LE(s.timing.periodMs, 8000);
    ASSERT_GE(s.chunks.size(), 2u);
    ASSERT_LE(s.chunks.size(), size_t(kMaxModuleChunks));
    ASSERT_GE(s.order.size(), 2u);
    ASSERT_LE(s.order.size(), size_t(kMaxOrderEntries));
    std::set<int> used;
    for (const SgmOrderEntry& e : s.order) {
      EXPECT_GE(e.chunkIndex, 0);
      EXPECT_LT(e.chunkIndex, int(s.chunks.size()));
      EXPECT_GE(e.repeatCount, 1);
      used.insert(e.chunkIndex);
    }
    EXPECT_EQ(used.size(), s.chunks.size()) << "a chunk the order list never plays";
    for (const ChunkScore& c : s.chunks) {
      EXPECT_FALSE(c.tracks.empty());
      for (const Track& t : c.tracks)
        for (const Note& n : t.notes) {
          EXPECT_GE(n.beat, 0.0);
          EXPECT_LT(n.beat, s.timing.beatsPerChunk);
        }
    }
  }
}

TEST(ChunkLength, PlayerDurationIsThePeriodPlusItsTail) {
  // The player steps every (duration - 10) ms, duration being the data size over the byte
  // rate in whole milliseconds: a chunk must come out at exactly period + 10 ms.
  std::vector<int> periods = {2000, 2001, 3333, 4999, 6400, 7999, 8000};
  for (const std::string& name : songModules()) periods.push_back(buildSong(name).timing.periodMs);
  for (int ms : periods) {
    for (uint32_t channels : {1u, 2u}) {
      uint32_t dataSize = uint32_t(chunkSamples(ms)) * 2 * channels;
      uint32_t avg = 22050 * 2 * channels;
      EXPECT_EQ(uint64_t(dataSize) * 1000 / avg, uint64_t(ms + kChunkTailMs)) << ms;
    }
    EXPECT_EQ(periodSamples(ms), size_t(std::lround(ms * 22.05))) << ms;
  }
}

Timing plainTiming() {
  Timing t;
  t.periodMs = 2000;
  t.beatsPerChunk = 4;
  return t;
}

TEST(ChunkRender, NothingDrySoundsPastThePeriod) {
  // A pad held over the end of the chunk and a bass note starting just before it: both must
  // have faded out by the period's end, because the player cuts the chunk there.
  ChunkScore score;
  score.tracks.push_back({Instrument::Pad, Mix{}, {{0, 8, 57, 1}}});
  score.tracks.push_back({Instrument::Bass, Mix{}, {{3.9, 1, 45, 1}}});
  Timing t = plainTiming();
  dsp::Stereo out = renderChunk(score, t, 1);
  const size_t period = periodSamples(t.periodMs);
  ASSERT_EQ(out.size(), chunkSamples(t.periodMs));
  float loud = 0, end = 0, after = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float v = std::max(std::abs(out.left[i]), std::abs(out.right[i]));
    if (i < period - dsp::samplesFor(0.05)) loud = std::max(loud, v);
    if (i + 3 >= period && i < period) end = std::max(end, v);
    if (i >= period) after = std::max(after, v);
  }
  EXPECT_GT(loud, 0.05f);
  EXPECT_LT(end, loud * 0.05f);
  EXPECT_EQ(after, 0.0f);
}

TEST(ChunkRender, ReverbAndEchoRingAroundTheLoop) {
  // One bell half way through, sent to the reverb and the echo: the effects' tail at the end
  // of the chunk carries straight on into its start, as when the chunk follows itself.
  ChunkScore score;
  score.tracks.push_back({Instrument::Bell, Mix{0, 0, 1.0f, 0.8f}, {{2.5, 0.5, 69, 1}}});
  Timing t = plainTiming();
  dsp::Stereo out = renderChunk(score, t, 1);
  const size_t period = periodSamples(t.periodMs);
  float startLevel = 0;
  for (size_t i = 0; i < 200; ++i) startLevel = std::max(startLevel, std::abs(out.left[i]));
  EXPECT_GT(startLevel, 1e-4f) << "the tail did not wrap around";
  // Continuity across the join: the first sample follows the period's last as closely as
  // neighbouring samples follow each other.
  float jump = std::abs(out.left[0] - out.left[period - 1]);
  float typical = 0;
  for (size_t i = period - 200; i < period - 1; ++i)
    typical = std::max(typical, std::abs(out.left[i + 1] - out.left[i]));
  EXPECT_LE(jump, typical * 1.5f + 1e-6f);
}

TEST(ChunkRender, KickDucksTheTracksThatAskForIt) {
  ChunkScore score;
  score.tracks.push_back(
      {Instrument::Kick, Mix{-200}, {{1, 0.25, 60, 1}}});  // inaudible, still the beat
  score.tracks.push_back({Instrument::Pad, Mix{0, 0, 0, 0, 0.8f}, {{0, 3.9, 57, 1}}});
  Timing t = plainTiming();
  dsp::Stereo out = renderChunk(score, t, 1);
  auto level = [&](double beat) {
    size_t at = dsp::samplesFor(beat * t.secondsPerBeat());
    float m = 0;
    for (size_t i = at; i < at + 200; ++i) m = std::max(m, std::abs(out.left[i]));
    return m;
  };
  EXPECT_LT(level(1.05), level(0.9) * 0.6f);  // pushed down just after the kick
  EXPECT_GT(level(1.9), level(1.05) * 1.3f);  // and back up before the next beat
}

// Writes a song into a scratch run directory and plays it through the game's sound object.
class PlayedSong : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/hxd_music_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    previous_ = std::filesystem::current_path();
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  // Plays `ms` of the module, ticking the player every `tickMs` and mixing in between. `joins`
  // receives the output frames where a chunk was queued to follow another.
  dsp::Signal play(const std::string& module, int64_t ms, int64_t tickMs,
                   std::vector<size_t>& joins) {
    GeneratorContext ctx{dir_, HXD_SOURCE_DIR};
    if (!written_) {
      EXPECT_TRUE(writeSong(ctx, module));
    }
    written_ = true;
    std::filesystem::current_path(dir_);
    SndClass snd;
    snd.messageHook = [](std::string_view text, std::string_view, bool) { ADD_FAILURE() << text; };
    EXPECT_TRUE(snd.initOffline(22000));  // 22 output frames a millisecond: ticks and audio agree
    snd.setCounterFrequency(1000);
    snd.musicEnabled = true;
    snd.startMusic(module);
    dsp::Signal mono;
    std::vector<int16_t> frame(size_t(tickMs * 22) * 2);
    // A counter far from 0, as a real one is: the first tick steps at once.
    const int64_t t0 = 50'000'000;
    for (int64_t t = t0; t < t0 + ms; t += tickMs) {
      snd.musicTick(t);
      for (int c = 0; c < snd.modPlayer.chunkCount; ++c) {
        uint64_t at = 0;
        SoundBuffer* b = snd.modPlayer.chunks[c]->buffers[0];
        if (soundBufferScheduledStart(b, at) && at > 0 && (joins.empty() || joins.back() != at))
          joins.push_back(size_t(at));
      }
      soundDeviceRender(frame.data(), frame.size() / 2);
      for (size_t i = 0; i < frame.size(); i += 2)
        mono.push_back((frame[i] + frame[i + 1]) / 65536.0f);
    }
    snd.stopMusic();
    while (!joins.empty() && joins.back() + 4 > mono.size()) joins.pop_back();
    return mono;
  }

  // No gap: every 5 ms stretch from the first chunk on carries sound. No click: the step at
  // each join is no larger than the music's own large steps.
  static void expectSeamless(const dsp::Signal& s, const std::vector<size_t>& joins) {
    const size_t win = dsp::samplesFor(0.005);
    float quietest = 1;
    for (size_t i = dsp::samplesFor(0.1); i + win < s.size(); i += win) {
      dsp::Signal part(s.begin() + long(i), s.begin() + long(i + win));
      float r = dsp::rmsOf(part);
      if (r < 1e-5f) ADD_FAILURE() << "silent at sample " << i;
      quietest = std::min(quietest, r);
    }
    EXPECT_GT(dsp::gainToDb(quietest), -55.0f);
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::vector<float> sorted = steps;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() * 999 / 1000),
                     sorted.end());
    float p999 = sorted[sorted.size() * 999 / 1000];
    for (size_t j : joins) {
      float worst = 0;
      for (size_t i = j > 2 ? j - 2 : 1; i < j + 2 && i < steps.size(); ++i)
        worst = std::max(worst, steps[i]);
      EXPECT_LE(worst, p999 * 1.5f) << "join at sample " << j;
    }
  }

  std::filesystem::path dir_, previous_;
  bool written_ = false;
};

TEST_F(PlayedSong, MenuMusicJoinsWithoutGapsOrClicks) {
  std::vector<size_t> joins;
  dsp::Signal s = play("mfinal.SGM", 26000, 10, joins);
  ASSERT_GE(joins.size(), 3u);
  expectSeamless(s, joins);
  std::filesystem::path art = std::filesystem::path(HXD_ARTIFACT_DIR) / "sounds";
  std::filesystem::create_directories(art);
  EXPECT_TRUE(writeSpectrogramPng(art / "music_mfinal_played.png", s, 1300));
  // And the sound itself, for a person with speakers.
  std::vector<int16_t> pcm = dsp::toPcm16(s);
  std::string image = writePcm16Wave(1, 22000, pcm);
  std::FILE* f = std::fopen((art / "music_mfinal_played.wav").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(image.data(), 1, image.size(), f);
  std::fclose(f);
}

TEST_F(PlayedSong, JoinsStaySeamlessAtAnyFrameRate) {
  for (int64_t tickMs : {2, 33, 200}) {
    SCOPED_TRACE(tickMs);
    std::vector<size_t> joins;
    dsp::Signal s = play("mfinal.SGM", 17000, tickMs, joins);
    ASSERT_GE(joins.size(), 2u);
    expectSeamless(s, joins);
  }
}

TEST(SongPictures, OneFullChunkOfEachPiece) {
  std::filesystem::path art = std::filesystem::path(HXD_ARTIFACT_DIR) / "sounds";
  std::filesystem::create_directories(art);
  for (const std::string& name : songModules()) {
    Song song = buildSong(name);
    dsp::Stereo c = renderChunk(song.chunks[2], song.timing, song.seed);
    dsp::Signal mono(c.size());
    for (size_t i = 0; i < c.size(); ++i) mono[i] = 0.5f * (c.left[i] + c.right[i]);
    dsp::normalisePeak(mono, -1.0f);
    std::string base = name.substr(0, name.find('.'));
    EXPECT_TRUE(writeSpectrogramPng(art / ("music_" + base + "_chunk3.png"), mono, 900));
  }
}

}  // namespace
}  // namespace hxd::contentgen::music
