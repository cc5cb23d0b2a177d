// The module player on a virtual counter (1000 ticks a second), with the mix rendered offline
// between ticks so that what starts, and when, is what is heard.
#include "audio/mod_player.h"

#include <gtest/gtest.h>

#include <filesystem>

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
constexpr int64_t kFramesPerMs = kOutRate / 1000;
constexpr uint32_t kChunkRate = 1000;  // one chunk sample per millisecond
constexpr int64_t kStart = 5'000'000;
// Chunk c opens with 100 ms at marker level (c + 1) * 30, then holds (c + 1) * 3 (8-bit levels).
int markerLevel(int c) { return (c + 1) * 30 * 256; }

std::vector<std::string> messages;
void recordMessage(std::string_view text, std::string_view caption, bool owned) {
  messages.push_back(std::string(caption) + "|" + std::string(text) + (owned ? "|owned" : ""));
}

struct Start {
  int64_t time;  // ms from the first tick, to the output frame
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
               markedWave8((c + 1) * 30, (c + 1) * 3, 100, ms * kChunkRate / 1000, kChunkRate));
  }
  void writeModule(const std::string& name, const SgmModule& m) {
    dir_.write("gamedata/music/" + name, writeSgm(m));
  }
  void writeModule(const std::string& name, const std::vector<std::pair<int16_t, int16_t>>& order) {
    writeModule(name, makeModule({"c0.wav", "c1.wav", "c2.wav"}, order));
  }

  // Ticks every `tickMs` from kStart for `ms`, rendering in between, and finds the chunk starts
  // in what was heard: a frame at a chunk's marker level after one that was not. No two chunks
  // may ever sound together.
  std::vector<Start> run(int64_t ms, int64_t tickMs = 7) {
    std::vector<Start> starts;
    std::vector<int16_t> out(size_t(2 * tickMs * kFramesPerMs));
    for (int64_t t = kStart; t < kStart + ms; t += tickMs) {
      snd_.musicTick(t);
      soundDeviceRender(out.data(), out.size() / 2);
      for (size_t i = 0; i < out.size(); i += 2) {
        const int v = out[i];
        EXPECT_LE(v, markerLevel(2)) << "overlap at " << t;
        for (int c = 0; c < 3; ++c)
          if (v == markerLevel(c) && last_ != v)
            starts.push_back({(heard_ + int64_t(i / 2)) / kFramesPerMs, c});
        if (getenv("DBG") && (heard_ + int64_t(i / 2)) / kFramesPerMs >= 15490 &&
            (heard_ + int64_t(i / 2)) / kFramesPerMs < 15510 && i % 22 == 0)
          printf("[%lld %d] ", (long long)(heard_ + int64_t(i / 2)), v);
        last_ = v;
      }
      heard_ += int64_t(out.size() / 2);
    }
    return starts;
  }
  // A start releases the module before: what was last heard is forgotten with it.
  void start(const char* module) {
    snd_.startMusic(module);
    last_ = 0;
  }
  static std::vector<int> chunksOf(const std::vector<Start>& s) {
    std::vector<int> c;
    for (const Start& x : s) c.push_back(x.chunk);
    return c;
  }

  ScratchGameDir dir_;
  SndClass snd_;
  int64_t heard_ = 0;  // output frames rendered so far
  int last_ = 0;
};

TEST_F(ModPlayerTest, OrderListPlaysInTurnAChunkEvery2000Ms) {
  writeModule("song.SGM", {{0, 2}, {1, 1}});
  start("song.SGM");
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
  // On the device's clock, exactly a step apart, though the ticks (every 7 ms) never fall on
  // a step.
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(starts[i].time, int64_t(2000 * i));
}

TEST_F(ModPlayerTest, RepeatCounts) {
  struct Case {
    const char* what;
    std::vector<std::pair<int16_t, int16_t>> order;
    std::vector<int> chunks;
  } cases[] = {
      {"repeat 0 plays once, and entry 0 is passed over at first",
       {{0, 0}, {1, 1}},
       {1, 0, 1, 0, 1}},
      {"negative counts play once", {{0, -3}, {2, 2}}, {2, 2, 0, 2, 2}},
      {"one entry loops", {{1, 1}}, {1, 1, 1, 1, 1}},
      {"three in a row", {{2, 3}, {0, 1}}, {2, 2, 2, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeModule("r.SGM", c.order);
    start("r.SGM");
    EXPECT_EQ(chunksOf(run(9'500, 10)), c.chunks);
  }
}

TEST_F(ModPlayerTest, TheStepFollowsTheLastChunkLoaded) {
  writeChunk("short.wav", 1, 1000);
  writeModule("m.SGM", makeModule({"c0.wav", "short.wav"}, {{0, 1}, {1, 1}}));
  start("m.SGM");
  EXPECT_EQ(snd_.modPlayer.lastChunkDuration, 1000u);
  EXPECT_EQ(snd_.modPlayer.stepInterval, 990);
  std::vector<Start> starts = run(3'000, 10);
  ASSERT_EQ(starts.size(), 4u);
  EXPECT_EQ(starts[1].time, 990);  // chunk 0 is cut long before its end
  EXPECT_EQ(starts[3].time, 2970);
}

TEST_F(ModPlayerTest, ASecondStartReleasesTheFirstModule) {
  writeModule("a.SGM", {{0, 1}, {1, 1}});
  start("a.SGM");
  run(50);
  SoundBuffer* first = snd_.modPlayer.chunks[0]->buffers[0];
  ASSERT_TRUE(soundBufferIsPlaying(first));

  start("missing.SGM");  // released before the new module is even looked for
  EXPECT_FALSE(soundBufferIsPlaying(first));
  for (auto& c : snd_.modPlayer.chunks) EXPECT_EQ(c, nullptr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Error|MOD loadig: Can't open SGM file...|owned");

  // Restarting many times never runs the device out of buffers.
  for (int i = 0; i < 100; ++i) start("a.SGM");
  EXPECT_EQ(chunksOf(run(2'100)), (std::vector<int>{0, 1}));
}

TEST_F(ModPlayerTest, MusicDisabledChangesNothing) {
  writeModule("a.SGM", {{0, 1}, {1, 1}});
  start("a.SGM");
  snd_.musicEnabled = false;
  EXPECT_TRUE(run(5'000).empty());
  EXPECT_EQ(snd_.modPlayer.orderPosition, 0);
  EXPECT_EQ(snd_.modPlayer.repeatStep, -1);
  EXPECT_EQ(snd_.modPlayer.lastStepTime, 1);
  snd_.musicEnabled = true;  // the next tick steps at once
  EXPECT_EQ(chunksOf(run(10)), (std::vector<int>{0}));

  // Switching off mid-chunk lets the chunk finish on its own, and nothing follows, though the
  // next chunk had been queued already.
  snd_.musicEnabled = false;
  run(5'000);
  EXPECT_FALSE(soundBufferIsPlaying(snd_.modPlayer.chunks[0]->buffers[0]));
  EXPECT_FALSE(soundBufferIsPlaying(snd_.modPlayer.chunks[1]->buffers[0]));
  // On again long after: at once, and the order list goes on where it stopped.
  snd_.musicEnabled = true;
  std::vector<Start> again = run(2'100);
  ASSERT_EQ(chunksOf(again), (std::vector<int>{1, 0}));

  // Off and on again within one chunk: the join stays where it was due.
  snd_.musicEnabled = false;
  run(500);
  snd_.musicEnabled = true;
  std::vector<Start> starts = run(2'000);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].chunk, 1);
  EXPECT_EQ(starts[0].time, again[1].time + 2'000);
}

TEST_F(ModPlayerTest, StopReleasesAndIsHarmlessTwice) {
  writeModule("a.SGM", {{0, 1}});
  start("a.SGM");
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
    const char* why;  // what standard error says of the module
  } cases[] = {
      {"21 chunks", twentyOne, "chunk count negative or above 20"},
      {"negative order count", negative, "order count negative or above 500"},
      {"501 order entries", orders501, "order count negative or above 500"},
      {"chunk index past the count", writeSgm(makeModule({"c0.wav", "c1.wav"}, {{0, 1}, {2, 1}})),
       "an order entry names a chunk it does not have"},
      {"cut short", writeSgm(makeModule({"c0.wav"}, {{0, 1}})).substr(0, 40),
       "fewer bytes than its counts call for"},
      {"chunk outside the folder", writeSgm(makeModule({"../music/c0.wav"}, {{0, 1}})),
       "a chunk name leaves the music folder"},
      {"a folder in its place", "", "not a regular file"},
      {"larger than any module", std::string(2 << 20, '\0'), "larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    std::filesystem::remove_all(dir_.path() / "gamedata/music/bad.SGM");
    if (c.image.empty())
      std::filesystem::create_directories(dir_.path() / "gamedata/music/bad.SGM");
    else dir_.write("gamedata/music/bad.SGM", c.image);
    testing::internal::CaptureStderr();
    snd_.startMusic("bad.SGM");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string("hxd: music module gamedata\\music\\bad.SGM: ") + c.why),
              std::string::npos)
        << err;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error|MOD loadig: Can't open SGM file...|owned");
    EXPECT_EQ(snd_.modPlayer.chunkCount, 0);
    EXPECT_TRUE(run(4'100).empty());
  }
}

TEST_F(ModPlayerTest, MissingModuleIsArmedButSilent) {
  start("nothere.SGM");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(snd_.musicLoaded());  // armed with an empty module, as a read one would be
  EXPECT_TRUE(run(5'000).empty());
  snd_.stopMusic();
  EXPECT_FALSE(snd_.musicLoaded());
}

TEST_F(ModPlayerTest, MissingChunkIsSilentAndTheOrderGoesOn) {
  writeModule("gap.SGM", makeModule({"c0.wav", "gone.wav"}, {{0, 1}, {1, 1}}));
  start("gap.SGM");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Error|SndClass: Couldn't load wave -> file missing of corrupt!\n Please reinstall!");
  std::vector<Start> starts = run(7'000);
  EXPECT_EQ(chunksOf(starts), (std::vector<int>{0, 0}));
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1].time, 4000);  // the gap took its turn
}

TEST_F(ModPlayerTest, NoCounterFrequencyShowsTheTimerMessage) {
  writeModule("a.SGM", {{0, 1}});
  snd_.setCounterFrequency(-1);
  start("a.SGM");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Error|SndClass ModPlayer: Couldn't Create Timer -> Hardware error!|owned");
}

TEST_F(ModPlayerTest, ChunkNamesAreLookedUpWithoutRegardToCase) {
  writeModule("Case.sgm", makeModule({"C0.WAV"}, {{0, 1}}));
  start("case.SGM");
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
