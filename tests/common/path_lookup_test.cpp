/*
 * Checks how game paths, written with backslashes and in any letter case, are matched to real
 * files, and how opening and reading use that match. Each test builds its own small tree under the
 * system temporary directory, named by process id and test name so that parallel runs don't meet.
 * Results are compared as paths relative to that tree. A case-sensitive file system is needed,
 * since the tree holds two directories that differ only in case.
 */
#include "common/path_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace hxd {
namespace {

namespace fs = std::filesystem;

class PathLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() /
            ("hxd_paths_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    // Twins and twins hold different files, so a resolved path shows which of the two directories
    // was chosen.
    for (const char* f : {"gamedata/wav/Boom.WAV", "gamedata/fonts/hud.bfi", "du2/Ship.du2",
                          "Twins/b.txt", "twins/a.txt"}) {
      fs::create_directories((base_ / f).parent_path());
      std::ofstream(base_ / f) << f;
    }
  }
  void TearDown() override { fs::remove_all(base_); }
  std::string rel(const fs::path& p) { return p.lexically_relative(base_).generic_string(); }
  fs::path base_;
};

TEST_F(PathLookup, ComponentsMatchWithoutRegardToCase) {
  const struct {
    const char* gamePath;
    const char* want;
  } cases[] = {
      {"gameData\\wav\\boom.wav", "gamedata/wav/Boom.WAV"},
      {"GAMEDATA\\FONTS\\HUD.BFI", "gamedata/fonts/hud.bfi"},
      {"du2\\ship.du2", "du2/Ship.du2"},
      {"du2/Ship.du2", "du2/Ship.du2"},
      {"gamedata\\\\wav\\Boom.wav", "gamedata/wav/Boom.WAV"},
      {"gamedata\\missing\\x.sgs", "gamedata/missing/x.sgs"},
      {"nothing.txt", "nothing.txt"},
      {"twins\\a.txt", "twins/a.txt"},  // the exact spelling wins
      {"Twins\\b.txt", "Twins/b.txt"},
      {"TWINS\\b.txt", "Twins/b.txt"},  // else the first in name order
  };
  for (const auto& c : cases)
    EXPECT_EQ(rel(resolveGamePath(c.gamePath, base_)), c.want) << c.gamePath;
}

TEST_F(PathLookup, WritingCreatesMissingDirectoriesBesideExistingOnes) {
  std::FILE* f = openGameFile("GameData\\saves\\ginfo.sgs", "wb", base_);
  // Fatal on null, because the stdio calls below need an open stream.
  ASSERT_NE(f, nullptr);
  std::fputs("x", f);
  std::fclose(f);
  EXPECT_TRUE(fs::exists(base_ / "gamedata" / "saves" / "ginfo.sgs"));
  // A lookup that took the first component literally would have made a second directory here.
  EXPECT_FALSE(fs::exists(base_ / "GameData"));

  std::string text;
  EXPECT_TRUE(readGameFile("GAMEDATA\\SAVES\\GINFO.SGS", text, base_));
  EXPECT_EQ(text, "x");
  EXPECT_FALSE(readGameFile("gamedata\\saves\\none.sgs", text, base_));
  EXPECT_EQ(openGameFile("gamedata\\nowhere\\x.sgs", "rb", base_), nullptr);
  EXPECT_FALSE(fs::exists(base_ / "gamedata" / "nowhere")) << "reading creates nothing";
}

}  // namespace
}  // namespace hxd
