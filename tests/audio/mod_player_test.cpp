// The module player on a virtual counter (1000 ticks a second), with the mix rendered offline
// between ticks so that what starts, and when, is what is heard.
#include "audio/mod_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/snd_class.h"
#include "audio/wave_file.h"
#include "platform/sound_device.h"
#include "tests/audio/support/audio_fixture.h"

namespace hxd {
namespace {

using testing_audio::makeModule;
using testing_audio::markedWave8;
using testing_audio::ScratchGameDir;

constexpr uint32_t kOutRate = 22000;  // 22 output frames per millisecond
constexpr uint32_t kChunkRate = 1000;  // one chunk sample per millisecond
constexpr int64_t kStart = 5'000'000;
// Chunk c opens with 100 ms at marker level (c + 1) * 40, then holds (c + 1) * 4.
int markerLevel(int c) { return (c + 1) * 40 * 256; }

std::vector<std::string> messages;
void recordMessage(std::string_view text, std::string_view caption, bool owned) {
  messages.push_back(std::string(caption) + "|" + std::string(text) + (owned ? "|owned" : ""));
}

struct Start {
  int64_t time;
  int chunk;
};

class ModPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    messages.clear();
    const char* names[] = {"c0.wav", "c1.wav", "c2.wav"};
    for (int c = 0; c < 3; ++c) writeChunk(names[c], c, 2010);
    snd_.messageHook = &recordMessage;
    ASSERT_TRUE(snd_.initOffline(kOutRate));
    snd_.setCounterFrequency(kChunkRate);
    snd_.musicEnabled = true;
  }

  void writeChunk(const std::string& name, int c, uint32_t ms) {
    dir_.write("gamedata/music/" + name,
               markedWave8((c + 1) * 40, (c + 1) * 4, 100, ms * kChunkRate / 1000, kChunkRate));
  }
  void writeModule(const std::string& name, const SgmModule& m) {
    dir_.write("gamedata/music/" + name, writeSgm(m));
  }
  void writeModule(const std::string& name,
                   const std::vector<std::pair<int16_t, int16_t>>& order) {
    writeModule(name, makeModule({"c0.wav", "c1.wav", "c2.wav"}, order));
  }

  // Ticks every `tickMs` from kStart for `ms`, rendering in between. A chunk whose buffer plays
  // at position 0 right after a tick was started by it; the next rendered frame must be its
  // marker, and no two chunks may ever sound together.
  std::vector<Start> run(int64_t ms, int64_t tickMs = 7) {
    std::vector<Start> starts;
    std::vector<int16_t> out(size_t(2 * tickMs * 22));
    for (int64_t t = kStart; t < kStart + ms; t += tickMs) {
      snd_.musicTick(t);
      int started = -1;
      for (int c = 0; c < kMaxModuleChunks; ++c) {
        const SoundRecord* r = snd_.modPlayer.chunks[c].get();
        if (!r) continue;
        SoundBuffer* b = r->buffers[0];
        if (soundBufferIsPlaying(b) && soundBufferPosition(b) == 0) {
          EXPECT_EQ(started, -1) << "two chunks started at " << t;
          started = c;
        }
      }
      soundDeviceRender(out.data(), out.size() / 2);
      if (started >= 0) {
        starts.push_back({t - kStart, started});
        EXPECT_EQ(out[0], markerLevel(started)) << "at " << t;
      }
      for (int16_t v : out) EXPECT_LE(v, markerLevel(2)) << "overlap at " << t;
    }
    return starts;
  }
  static std::vector<int> chunksOf(const std::vector<Start>& s) {
    std::vector<int> c;
    for (const Start& x : s) c.push_back(x.chunk);
    return c;
  }

  ScratchGameDir dir_;
  SndClass snd_;
};

TEST_F(ModPlayerTest, OrderListPlaysInTurnAChunkEvery2000Ms) {
  writeModule("song.SGM", {{0, 2}, {1, 1}});
  snd_.startMusic("song.SGM");
  ASSERT_TRUE(snd_.musicLoaded());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(snd_.modPlayer.lastChunkDuration, 2010u);
  EXPECT_EQ(snd_.modPlayer.stepInterval, 2000);
  EXPECT_EQ(snd_.modPlayer.lastStepTime, 1);
  EXPECT_EQ(snd_.modPlayer.repeatStep, -1);

  std::vector<Start> starts = run(11'000);
  EXPECT_EQ(chunksOf(starts), (std::vector<int>{0, 0, 1, 0, 0, 1}));
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts[0].time, 0);
  for (size_t i = 1; i < starts.size(); ++i) {
    // At the first tick at or after 2000 ms past the previous start; lateness is not carried.
    EXPECT_GE(starts[i].time - starts[i - 1].time, 2000);
    EXPECT_LT(starts[i].time - starts[i - 1].time, 2007);
  }
}

TEST_F(ModPlayerTest, RepeatCounts) {
  struct Case {
    const char* what;
    std::vector<std::pair<int16_t, int16_t>> order;
    std::vector<int> chunks;
  } cases[] = {
      {"repeat 0 plays once, and entry 0 is passed over at first", {{0, 0}, {1, 1}},
       {1, 0, 1, 0, 1}},
      {"negative counts play once", {{0, -3}, {2, 2}}, {2, 2, 0, 2, 2}},
      {"one entry loops", {{1, 1}}, {1, 1, 1, 1, 1}},
      {"three in a row", {{2, 3}, {0, 1}}, {2, 2, 2, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeModule("r.SGM", c.order);
    snd_.startMusic("r.SGM");
    EXPECT_EQ(chunksOf(run(9'500, 10)), c.chunks);
  }
}

TEST_F(ModPlayerTest, TheStepFollowsTheLastChunkLoaded) {
  writeChunk("short.wav", 1, 1000);
  writeModule("m.SGM", makeModule({"c0.wav", "short.wav"}, {{0, 1}, {1, 1}}));
  snd_.startMusic("m.SGM");
  EXPECT_EQ(snd_.modPlayer.lastChunkDuration, 1000u);
  EXPECT_EQ(snd_.modPlayer.stepInterval, 990);
  std::vector<Start> starts = run(3'000, 10);
  ASSERT_EQ(starts.size(), 4u);
  EXPECT_EQ(starts[1].time, 990);  // chunk 0 is cut long before its end
}

TEST_F(ModPlayerTest, ASecondStartReleasesTheFirstModule) {
  writeModule("a.SGM", {{0, 1}, {1, 1}});
  snd_.startMusic("a.SGM");
  run(50);
  SoundBuffer* first = snd_.modPlayer.chunks[0]->buffers[0];
  ASSERT_TRUE(soundBufferIsPlaying(first));

  snd_.startMusic("missing.SGM");  // released before the new module is even looked for
  EXPECT_FALSE(soundBufferIsPlaying(first));
  for (auto& c : snd_.modPlayer.chunks) EXPECT_EQ(c, nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Error|MOD loadig: Can't open SGM file...|owned");

  // Restarting many times never runs the device out of buffers.
  for (int i = 0; i < 100; ++i) snd_.startMusic("a.SGM");
  EXPECT_EQ(chunksOf(run(2'100)), (std::vector<int>{0, 1}));
}

TEST_F(ModPlayerTest, MusicDisabledChangesNothing) {
  writeModule("a.SGM", {{0, 1}, {1, 1}});
  snd_.startMusic("a.SGM");
  snd_.musicEnabled = false;
  EXPECT_TRUE(run(5'000).empty());
  EXPECT_EQ(snd_.modPlayer.orderPosition, 0);
  EXPECT_EQ(snd_.modPlayer.repeatStep, -1);
  EXPECT_EQ(snd_.modPlayer.lastStepTime, 1);
  snd_.musicEnabled = true;  // the next tick steps at once
  EXPECT_EQ(chunksOf(run(10)), (std::vector<int>{0}));

  // Switching off mid-chunk lets the chunk finish on its own, and nothing follows.
  snd_.musicEnabled = false;
  run(5'000);
  EXPECT_FALSE(soundBufferIsPlaying(snd_.modPlayer.chunks[0]->buffers[0]));
  EXPECT_FALSE(soundBufferIsPlaying(snd_.modPlayer.chunks[1]->buffers[0]));
}

TEST_F(ModPlayerTest, StopReleasesAndIsHarmlessTwice) {
  writeModule("a.SGM", {{0, 1}});
  snd_.startMusic("a.SGM");
  run(10);
  SoundBuffer* b = snd_.modPlayer.chunks[0]->buffers[0];
  snd_.stopMusic();
  snd_.stopMusic();
  EXPECT_FALSE(snd_.musicLoaded());
  EXPECT_FALSE(soundBufferIsPlaying(b));
  EXPECT_EQ(snd_.modPlayer.chunkCount, 0);
  EXPECT_EQ(snd_.modPlayer.orderCount, 0);
  EXPECT_TRUE(run(3'000).empty());
}

TEST_F(ModPlayerTest, BrokenModulesShowTheMessageAndPlayNothing) {
  SgmModule tooMany = makeModule({}, {{0, 1}});
  tooMany.chunkCount = 20;
  for (int i = 0; i < 20; ++i) tooMany.setChunkName(i, "c0.wav");
  std::string twentyOne = writeSgm(tooMany);
  twentyOne[0] = 21;
  twentyOne.insert(12, std::string(50, 'x'));
  std::string negative = writeSgm(makeModule({"c0.wav"}, {{0, 1}}));
  negative[4] = char(0xff), negative[5] = char(0xff), negative[6] = char(0xff),
  negative[7] = char(0xff);
  std::string orders501 = writeSgm(makeModule({"c0.wav"}, {}));
  orders501[4] = char(501 & 0xff), orders501[5] = char(501 >> 8);
  orders501 += std::string(501 * 4, '\0');
  struct Case {
    const char* what;
    std::string image;
  } cases[] = {
      {"21 chunks", twentyOne},
      {"negative order count", negative},
      {"501 order entries", orders501},
      {"chunk index past the count", writeSgm(makeModule({"c0.wav", "c1.wav"}, {{0, 1}, {2, 1}}))},
      {"cut short", writeSgm(makeModule({"c0.wav"}, {{0, 1}})).substr(0, 40)},
      {"chunk outside the folder", writeSgm(makeModule({"../music/c0.wav"}, {{0, 1}}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    dir_.write("gamedata/music/bad.SGM", c.image);
    snd_.startMusic("bad.SGM");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error|MOD loadig: Can't open SGM file...|owned");
    EXPECT_EQ(snd_.modPlayer.chunkCount, 0);
    EXPECT_TRUE(run(4'100).empty());
  }
}

TEST_F(ModPlayerTest, MissingModuleIsArmedButSilent) {
  snd_.startMusic("nothere.SGM");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(snd_.musicLoaded());  // armed with an empty module, as a read one would be
  EXPECT_TRUE(run(5'000).empty());
  snd_.stopMusic();
  EXPECT_FALSE(snd_.musicLoaded());
}

TEST_F(ModPlayerTest, MissingChunkIsSilentAndTheOrderGoesOn) {
  writeModule("gap.SGM", makeModule({"c0.wav", "gone.wav"}, {{0, 1}, {1, 1}}));
  snd_.startMusic("gap.SGM");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Error|SndClass: Couldn't load wave -> file missing of corrupt!\n Please reinstall!");
  std::vector<Start> starts = run(7'000);
  EXPECT_EQ(chunksOf(starts), (std::vector<int>{0, 0}));
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_GE(starts[1].time, 4000);  // the gap took its turn
}

TEST_F(ModPlayerTest, NoCounterFrequencyShowsTheTimerMessage) {
  writeModule("a.SGM", {{0, 1}});
  snd_.setCounterFrequency(-1);
  snd_.startMusic("a.SGM");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Error|SndClass ModPlayer: Couldn't Create Timer -> Hardware error!|owned");
}

TEST_F(ModPlayerTest, ChunkNamesAreLookedUpWithoutRegardToCase) {
  writeModule("Case.sgm", makeModule({"C0.WAV"}, {{0, 1}}));
  snd_.startMusic("case.SGM");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(chunksOf(run(10)), (std::vector<int>{0}));
}

TEST_F(ModPlayerTest, ChunksMayLieInAFolderBelowTheMusicFolder) {
  writeChunk("sub/ca.wav", 0, 2010);
  writeModule("sub.SGM", makeModule({"sub\\ca.wav"}, {{0, 1}}));
  snd_.startMusic("sub.SGM");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(chunksOf(run(10)), (std::vector<int>{0}));
}

TEST(ModPlayerLifetime, DestroyingTheSoundObjectReleasesTheModule) {
  ScratchGameDir dir;
  dir.write("gamedata/music/c0.wav", markedWave8(40, 4, 10, 500, kChunkRate));
  dir.write("gamedata/music/a.SGM", writeSgm(makeModule({"c0.wav"}, {{0, 1}})));
  {
    SndClass snd;
    ASSERT_TRUE(snd.initOffline(kOutRate));
    snd.setCounterFrequency(kChunkRate);
    snd.startMusic("a.SGM");
    EXPECT_TRUE(snd.musicLoaded());
  }
  EXPECT_FALSE(soundDeviceIsOpen());
}

}  // namespace
}  // namespace hxd
