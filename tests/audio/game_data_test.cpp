// The generated data set through the game's own sound object: every effect loads and plays on
// the device, and every module the sequences start loads with all its chunks; alone, each comes
// out exactly as it was made, and piled up they stay under full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/snd_class.h"
#include "common/le_bytes.h"
#include "platform/sound_device.h"

namespace hxd {
namespace {

std::vector<std::string> messages;
void recordMessage(std::string_view text, std::string_view, bool) { messages.emplace_back(text); }

class GameDataSound : public testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path game = HXD_GAME_DIR;
    if (!std::filesystem::exists(game / "gamedata" / "wav"))
      GTEST_SKIP() << "no generated data in " << game << " (run contentgen first)";
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(game);
    messages.clear();
    snd_.messageHook = &recordMessage;
    ASSERT_TRUE(snd_.initOffline(rate()));
  }
  virtual uint32_t rate() const { return 44100; }
  void TearDown() override {
    if (!previous_.empty()) std::filesystem::current_path(previous_);
  }
  std::filesystem::path previous_;
  SndClass snd_;
};

TEST_F(GameDataSound, EveryEffectLoads) {
  snd_.loadEffects();
  EXPECT_TRUE(messages.empty()) << messages.front();
  for (int n = 0; n < kSoundCount; ++n) {
    SCOPED_TRACE(kSoundTable[n].file);
    ASSERT_NE(snd_.sound(n), nullptr);
    EXPECT_EQ(int(snd_.sound(n)->buffers.size()), kSoundTable[n].copies);
  }
}

TEST_F(GameDataSound, EveryModuleLoadsWithAllItsChunks) {
  if (!std::filesystem::exists(std::filesystem::path("gamedata") / "music"))
    GTEST_SKIP() << "no generated music";
  for (const char* module : {"l1try10.SGM", "lev3.SGM", "song5.SGM", "song6.SGM", "try9.SGM",
                             "l1try8.SGM", "mfinal.SGM"}) {
    SCOPED_TRACE(module);
    messages.clear();
    snd_.setCounterFrequency(1000);
    snd_.startMusic(module);
    EXPECT_TRUE(messages.empty()) << messages.front();
    const ModPlayer& m = snd_.modPlayer;
    EXPECT_GT(m.chunkCount, 0);
    EXPECT_GT(m.orderCount, 0);
    for (int c = 0; c < m.chunkCount; ++c) EXPECT_NE(m.chunks[c], nullptr) << "chunk " << c;
    EXPECT_GE(m.lastChunkDuration, 2000u);
    EXPECT_LE(m.lastChunkDuration, 8000u);
  }
}

// At the effects' and chunks' own rate a sound plays sample for sample, so what the device gives
// is what the mix gave before it had a limiter: the samples themselves.
class GameDataSoundAlone : public GameDataSound {
 protected:
  uint32_t rate() const override { return 22050; }

  // Plays the buffer alone and counts the frames that differ from its 16-bit samples.
  size_t differences(const SoundRecord& r, int channels) {
    SoundBuffer* b = r.buffers[0];
    soundBufferPlay(b);
    const size_t frames = r.dataSize / (2 * size_t(channels));
    std::vector<int16_t> out(2 * (frames + 1));
    soundDeviceRender(out.data(), frames + 1);
    size_t wrong = out[2 * frames] != 0 || out[2 * frames + 1] != 0 ? 1 : 0;
    for (size_t f = 0; f < frames; ++f) {
      const uint8_t* p = r.keptData.data() + 2 * channels * f;
      const int16_t l = readI16LE(p), rr = channels == 2 ? readI16LE(p + 2) : l;
      wrong += out[2 * f] != l || out[2 * f + 1] != rr ? 1 : 0;
    }
    return wrong;
  }
};

TEST_F(GameDataSoundAlone, EveryEffectAndEveryChunkComesOutAsItWasMade) {
  snd_.loadEffects();
  for (int n = 0; n < kSoundCount; ++n) {
    SCOPED_TRACE(kSoundTable[n].file);
    ASSERT_NE(snd_.sound(n), nullptr);
    EXPECT_EQ(differences(*snd_.sound(n), 1), 0u);
  }
  if (!std::filesystem::exists(std::filesystem::path("gamedata") / "music")) return;
  for (const char* module : {"l1try10.SGM", "mfinal.SGM"}) {
    SCOPED_TRACE(module);
    snd_.startMusic(module);
    for (int c = 0; c < snd_.modPlayer.chunkCount; ++c) {
      SCOPED_TRACE(c);
      ASSERT_NE(snd_.modPlayer.chunks[c], nullptr);
      EXPECT_EQ(differences(*snd_.modPlayer.chunks[c], 2), 0u);
    }
  }
}

// The busiest moment there is, and worse: a smart bomb, explosions and every weapon at once,
// thirty-two voices over the level's music. Not one sample may reach full scale.
TEST_F(GameDataSound, ThirtyTwoLoudVoicesOverTheMusicStayUnderFullScale) {
  snd_.loadEffects();
  snd_.setCounterFrequency(1000);
  snd_.musicEnabled = true;
  snd_.startMusic("l1try10.SGM");
  snd_.musicTick(1'000'000);
  std::vector<int16_t> out(2 * 4410);
  soundDeviceRender(out.data(), 4410);                          // the music under way
  for (int i = 0; i < 2; ++i) snd_.playSound(19, false, 0, 0);  // 2 smart bombs
  for (int i = 0; i < 4; ++i) snd_.playSound(13, false, 0, 0);  // 8 explosions, by their
  for (int i = 0; i < 4; ++i) snd_.playSound(14, false, 0, 0);  // own numbers: no dice
  for (int w = 0; w < 4; ++w)
    for (int i = 0; i < 5; ++i) snd_.playSound(w, false, 0, 0);  // 20 shots
  for (int i = 0; i < 2; ++i) snd_.playSound(20, false, 0, 0);   // 2 enemy shots
  int playing = 0;
  for (int n = 0; n < kSoundCount; ++n)
    if (const SoundRecord* r = snd_.sound(n))
      for (SoundBuffer* b : r->buffers) playing += soundBufferIsPlaying(b) ? 1 : 0;
  EXPECT_EQ(playing, 32);
  int peak = 0;
  size_t atFull = 0;
  for (int block = 0; block < 30; ++block) {  // three seconds
    snd_.musicTick(1'000'000 + 100 * (block + 1));
    soundDeviceRender(out.data(), 4410);
    for (int16_t v : out) {
      peak = std::max(peak, std::abs(int(v)));
      atFull += v >= 32767 || v <= -32767 ? 1 : 0;
    }
  }
  EXPECT_EQ(atFull, 0u);
  EXPECT_GT(peak, 20000);  // limited, not silenced
}

}  // namespace
}  // namespace hxd
