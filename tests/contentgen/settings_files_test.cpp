// The settings files of a fresh installation: made when missing, never replacing what a player
// already has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "frontend/game_setup.h"
#include "frontend/hi_score_table.h"
#include "frontend/player_profile.h"
#include "tools/contentgen/generator.h"

namespace hxd::contentgen {
namespace {

namespace fs = std::filesystem;

// Runs the generator named settings on a scratch directory and checks what it leaves there. An
// empty start must yield three files with their default contents, while a player's existing file
// must keep its bytes. The fixture clears the path before each test and deletes it afterwards.
bool runSettingsPart(const fs::path& dir) {
  for (const Generator& g : generators())
    if (g.name == "settings") return g.fn(GeneratorContext{dir, HXD_SOURCE_DIR});
  ADD_FAILURE() << "no settings part";
  return false;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so the comparisons fail without a throw.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hxd_settings_test_" + std::to_string(::getpid()));
    // The directory is removed but not created again, so in the first test the generator has to
    // make it.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SettingsFiles, AFreshRunDirectoryGetsAllThreeWithEverythingOn) {
  ASSERT_TRUE(runSettingsPart(dir_));
  EXPECT_EQ(readAll(dir_ / "gamedata" / "gsetup.sgs"), std::string("\1\1\1\1", 4));

  const std::string profiles = readAll(dir_ / "gamedata" / "ginfo.sgs");
  ASSERT_EQ(profiles.size(), kProfileFileBytes);
  PlayerProfile slots[kProfileSlots];
  decodeProfileSlots(reinterpret_cast<const uint8_t*>(profiles.data()), profiles.size(), slots);
  for (const PlayerProfile& p : slots) EXPECT_EQ(p.inUse, 0);

  const std::string scores = readAll(dir_ / "gamedata" / "ghscr.sgs");
  ASSERT_EQ(scores.size(), kHiScoreFileBytes);
  HiScoreTable expected;
  defaultHiScores(expected);
  uint8_t image[kHiScoreFileBytes];
  encodeHiScores(expected, image);
  EXPECT_EQ(scores, std::string(reinterpret_cast<const char*>(image), sizeof image));
}

TEST_F(SettingsFiles, APlayersFilesAreKeptWhateverTheirCase) {
  fs::create_directories(dir_ / "GameData");
  // The explicit length of 4 is needed because the bytes include zeros: built from the literal
  // alone, the string would end after the first byte.
  std::ofstream(dir_ / "GameData" / "GSETUP.SGS", std::ios::binary) << std::string("\1\0\0\1", 4);
  ASSERT_TRUE(runSettingsPart(dir_));
  EXPECT_EQ(readAll(dir_ / "GameData" / "GSETUP.SGS"), std::string("\1\0\0\1", 4));
  // Where file names are case-sensitive, gamedata would be a separate folder from GameData, so the
  // missing files must go into the folder already there.
  EXPECT_FALSE(fs::exists(dir_ / "gamedata")) << "no second data folder beside it";
  EXPECT_TRUE(fs::exists(dir_ / "GameData" / "ginfo.sgs"));
}

}  // namespace
}  // namespace hxd::contentgen
