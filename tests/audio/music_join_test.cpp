// Music joins at game frame rates from 500 down to 5 frames a second, steady and jittered: the
// real player ticked once a frame, the mix rendered offline for the frame's length in between,
// as the device would play it meanwhile. Every chunk must begin on its due sample, a whole
// number of step intervals after the first, and nothing may fall silent at a join.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/snd_class.h"
#include "audio/wave_file.h"
#include "common/c_random.h"
#include "platform/sound_device.h"
#include "tests/audio/support/audio_fixture.h"

namespace hxd {
namespace {

using testing_audio::makeModule;
using testing_audio::ScratchGameDir;

constexpr uint32_t kRate = 22050;  // chunks and output alike: a chunk plays sample for sample
constexpr int64_t kCounterRate = 1'000'000;  // the counter in microseconds
constexpr int kPeriodMs = 1333;              // not a whole number of frames: due frames are rounded
constexpr int kChunkMs = kPeriodMs + 10;  // and 10 ms of silent tail, as the generated chunks have
constexpr int kChunks = 3;

// Never silent, and different on every sample, so a start one frame off shows.
int16_t chunkSample(int c, size_t i) { return int16_t(2000 + (i * 37 + size_t(c) * 5003) % 8000); }

std::vector<int16_t> chunkSamples(int c) {
  const size_t frames = size_t(std::ceil(kChunkMs * (kRate / 1000.0)));
  const size_t period = size_t(std::lround(kPeriodMs * (kRate / 1000.0)));
  std::vector<int16_t> s(frames, 0);
  for (size_t i = 0; i < period; ++i) s[i] = chunkSample(c, i);
  return s;
}

class MusicJoin : public testing::Test {
 protected:
  void SetUp() override {
    for (int c = 0; c < kChunks; ++c)
      dir_.write("gamedata/music/j" + std::to_string(c) + ".wav",
                 writePcm16Wave(1, kRate, chunkSamples(c)));
    dir_.write("gamedata/music/join.SGM",
               writeSgm(makeModule({"j0.wav", "j1.wav", "j2.wav"}, {{0, 2}, {1, 1}, {2, 1}})));
    snd_.messageHook = [](std::string_view text, std::string_view, bool) { ADD_FAILURE() << text; };
    ASSERT_TRUE(snd_.initOffline(kRate));
    snd_.setCounterFrequency(kCounterRate);
    snd_.musicEnabled = true;
  }

  // Plays `seconds` with the given frame times (microseconds, used in turn), returning the mono
  // output from the first tick on.
  std::vector<int16_t> play(double seconds, const std::vector<int64_t>& frameUs) {
    snd_.startMusic("join.SGM");
    EXPECT_EQ(snd_.modPlayer.lastChunkDuration, uint32_t(kChunkMs));
    std::vector<int16_t> heard;
    std::vector<int16_t> block;
    const int64_t t0 = 7'000'000'000;  // a counter far from 0, as a real one is
    int64_t t = t0;
    size_t rendered = 0;
    for (size_t f = 0; rendered < size_t(seconds * kRate); ++f) {
      snd_.musicTick(t);
      t += frameUs[f % frameUs.size()];
      const size_t until = size_t((t - t0) * kRate / kCounterRate);
      block.resize(2 * (until - rendered));
      soundDeviceRender(block.data(), until - rendered);
      for (size_t i = 0; i < block.size(); i += 2) {
        EXPECT_EQ(block[i], block[i + 1]);
        heard.push_back(block[i]);
      }
      rendered = until;
    }
    snd_.stopMusic();
    return heard;
  }

  ScratchGameDir dir_;
  SndClass snd_;
};

TEST_F(MusicJoin, ChunksBeginOnTheirDueSampleAndNeverGap) {
  std::vector<int64_t> jitter;
  seedRandom(14);
  for (int i = 0; i < 400; ++i)
    jitter.push_back(1000 + int64_t(nextRandom() % 249) * 1000 + nextRandom() % 1000);
  jitter[17] = 400'000;  // one long frame among them
  struct Case {
    const char* what;
    std::vector<int64_t> frameUs;
  } cases[] = {
      {"500 fps", {2000}},
      {"50 fps", {20000}},
      {"20 fps", {50000}},
      {"5 fps", {200000}},
      {"jittered 1 to 250 ms", jitter},
      {"uneven 3 and 37 ms", {3000, 37000, 3000, 3000}},
  };
  const int order[] = {0, 0, 1, 2};  // the chunks the order list plays, over and over
  const double periodFrames = kPeriodMs * (kRate / 1000.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int16_t> heard = play(9.0, c.frameUs);

    // The first chunk begins on the first tick: frame 0. Start k is due k periods later.
    int joins = 0;
    for (int k = 0;; ++k) {
      const size_t due = size_t(std::llround(k * periodFrames));
      if (due + 64 > heard.size()) break;
      const int chunk = order[k % 4];
      int found = -99;
      for (int d = -2; d <= 2 && found == -99; ++d) {
        if (int64_t(due) + d < 0) continue;  // the first start is due at the very first sample
        bool match = true;
        for (size_t j = 0; j < 32 && match; ++j)
          match = heard[size_t(int64_t(due) + d) + j] == chunkSample(chunk, j);
        if (match) found = d;
      }
      EXPECT_LE(std::abs(found), 1) << "start " << k << " (chunk " << chunk << ") due at " << due;
      // Everything up to it is the chunk before, sample for sample: no cut short, no tail heard.
      if (k > 0) {
        const size_t prevDue = size_t(std::llround((k - 1) * periodFrames));
        size_t wrong = 0;
        for (size_t i = prevDue; i < due; ++i)
          wrong += heard[i] != chunkSample(order[(k - 1) % 4], i - prevDue) ? 1 : 0;
        EXPECT_EQ(wrong, 0u) << "chunk before start " << k;
        ++joins;
      }
    }
    EXPECT_GE(joins, 5);

    // Nothing quieter than -60 dBFS for more than 2 ms anywhere, joins included.
    const size_t twoMs = kRate / 500;
    size_t quiet = 0, longest = 0;
    for (int16_t v : heard) {
      quiet = std::abs(int(v)) < 33 ? quiet + 1 : 0;
      longest = std::max(longest, quiet);
    }
    EXPECT_LE(longest, twoMs);
  }
}

}  // namespace
}  // namespace hxd
