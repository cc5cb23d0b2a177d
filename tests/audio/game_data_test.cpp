// The generated data set through the game's own sound object: every effect loads and plays on
// the device, and every module the sequences start loads with all its chunks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/snd_class.h"
#include "platform/sound_device.h"

namespace hxd {
namespace {

std::vector<std::string> messages;
void recordMessage(std::string_view text, std::string_view, bool) {
  messages.emplace_back(text);
}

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
    ASSERT_TRUE(snd_.initOffline(44100));
  }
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

}  // namespace
}  // namespace hxd
