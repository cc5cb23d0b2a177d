// Where game paths land: the run directory as always, or, installed, the data folder beside the
// programs and the player's own folders for the four files a player changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "common/path_lookup.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

// Stands in for the process environment. It is global because fakeEnv is a plain function with no
// other way to reach a test's values.
std::map<std::string, std::string> gEnv;
const char* fakeEnv(const char* name) {
  auto it = gEnv.find(name);
  // A null result means unset, unlike a variable set to "". The pointer refers into gEnv and holds
  // only until that entry changes.
  return it == gEnv.end() ? nullptr : it->second.c_str();
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An installed tree: <root>/prefix/bin and the data folder where the install puts it.
class GameDirectoriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name give each test its own tree, even when several test programs run at
    // once.
    root_ = fs::temp_directory_path() /
            ("hxd_dirs_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    bin_ = root_ / "prefix" / "bin";
    // Only the path is worked out here. The folder isn't created, so a test starts without an
    // install until it makes data_ itself.
    data_ = (bin_ / installedDataFromPrograms()).lexically_normal();
    fs::create_directories(bin_);
    home_ = root_ / "home";
    gEnv = {{"HOME", home_.string()}};
  }
  void TearDown() override {
    // The chosen directories outlast the test object, so they are reset before the tree goes; a
    // later test would otherwise resolve paths into deleted folders.
    useGameDirectories(GameDirectories{});
    fs::remove_all(root_);
    gEnv.clear();
  }
  void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Provides defaults for three of the player's four files and leaves out vsetup.dat. GHSCR.SGS is
  // in capitals on purpose, so that finding it takes a lookup that ignores case.
  void installDefaults() {
    write(data_ / "gamedata" / "gsetup.sgs", "setup");
    write(data_ / "gamedata" / "ginfo.sgs", "slots");
    write(data_ / "gamedata" / "GHSCR.SGS", "scores");
    write(data_ / "du2" / "ship.du2", "model");
  }
  fs::path root_, bin_, data_, home_;
};

TEST(GameFileRole, OnlyThePlayersFourFilesAreTheirs) {
  const struct {
    const char* gamePath;
    GameFileRole want;
  } cases[] = {
      {"gameData\\vsetup.dat", GameFileRole::Settings},
      {"gamedata\\gsetup.sgs", GameFileRole::Settings},
      {"GAMEDATA/GSETUP.SGS", GameFileRole::Settings},
      {"gamedata\\ginfo.sgs", GameFileRole::Saves},
      {"gamedata\\\\ghscr.sgs", GameFileRole::Saves},
      {"gamedata\\wav\\ginfo.sgs", GameFileRole::Data},  // not the folder the game keeps them in
      {"ginfo.sgs", GameFileRole::Data},
      {"other\\ginfo.sgs", GameFileRole::Data},
      {"gamedata\\ldata\\level1.sgs", GameFileRole::Data},
      {"du2\\ship.du2", GameFileRole::Data},
      {"", GameFileRole::Data},
  };
  // Both the file name and its place directly below gamedata decide the role. Letter case, the
  // kind of slash and doubled separators make no difference, while a subfolder such as wav turns
  // the same name into plain data.
  for (const auto& c : cases) EXPECT_EQ(gameFileRole(c.gamePath), c.want) << c.gamePath;
}

TEST_F(GameDirectoriesTest, WithoutInstalledDataTheRunDirectoryHoldsEverything) {
  // SetUp made the bin folder but no data folder beside it, and that absence is what selects the
  // run directory.
  GameDirectories dirs = locateGameDirectories(bin_, fakeEnv);
  EXPECT_FALSE(dirs.installed);
  EXPECT_EQ(dirs.data, ".");
  EXPECT_TRUE(dirs.settings.empty());
  EXPECT_TRUE(dirs.saves.empty());
  EXPECT_FALSE(locateGameDirectories({}, fakeEnv).installed);
}

TEST_F(GameDirectoriesTest, InstalledUserFoldersFollowTheXdgVariables) {
  // An empty data folder is enough to count as installed; no file in it is needed.
  fs::create_directories(data_);
  const struct {
    const char* what;
    std::map<std::string, std::string> env;
    fs::path settings, saves;
  } cases[] = {
      {"defaults below home",
       {{"HOME", home_.string()}},
       home_ / ".config/hexadrome",
       home_ / ".local/share/hexadrome"},
      {"both variables",
       {{"HOME", home_.string()}, {"XDG_CONFIG_HOME", "/x/cfg"}, {"XDG_DATA_HOME", "/x/share"}},
       "/x/cfg/hexadrome",
       "/x/share/hexadrome"},
      {"relative values are ignored",
       {{"HOME", home_.string()}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}},
       home_ / ".config/hexadrome",
       home_ / ".local/share/hexadrome"},
  };
  for (const auto& c : cases) {
    // The relative "cfg" and the empty string both have to fall back to the folders below HOME,
    // since only absolute values count.
    gEnv = c.env;
    GameDirectories dirs = locateGameDirectories(bin_, fakeEnv);
    EXPECT_TRUE(dirs.installed) << c.what;
    EXPECT_EQ(dirs.data, data_) << c.what;
    EXPECT_EQ(dirs.settings, c.settings) << c.what;
    EXPECT_EQ(dirs.saves, c.saves) << c.what;
  }
}

TEST_F(GameDirectoriesTest, InstalledPathsLandInTheirFolders) {
  installDefaults();
  useGameDirectories(locateGameDirectories(bin_, fakeEnv));
  const fs::path cfg = home_ / ".config/hexadrome", share = home_ / ".local/share/hexadrome";
  // These expectations cover both halves of the split: two settings files go to the config folder,
  // two save files to the share folder, and everything else stays below data_. The folder part
  // "gamedata" is dropped for the player's files but kept for data.
  EXPECT_EQ(resolveGamePath("gameData\\vsetup.dat"), cfg / "vsetup.dat");
  EXPECT_EQ(resolveGamePath("gamedata\\gsetup.sgs"), cfg / "gsetup.sgs");
  EXPECT_EQ(resolveGamePath("gamedata\\ginfo.sgs"), share / "ginfo.sgs");
  EXPECT_EQ(resolveGamePath("gamedata\\ghscr.sgs"), share / "ghscr.sgs");
  // The request is in capitals but the file on disk is in lower case, and the result names the
  // file as it is on disk.
  EXPECT_EQ(resolveGamePath("DU2\\SHIP.DU2"), data_ / "du2/ship.du2");
  // This file was never created: a missing one still resolves, with its backslashes turned into
  // folders.
  EXPECT_EQ(resolveGamePath("gamedata\\wav\\boom.wav"), data_ / "gamedata/wav/boom.wav");
  // An explicit base is taken as it is: the tools and tests work on folders of their own.
  EXPECT_EQ(resolveGamePath("gamedata\\ginfo.sgs", root_), root_ / "gamedata/ginfo.sgs");

  // Written through the lookup, a player's file goes home, never into the data folder.
  std::FILE* f = openGameFile("gameData\\vsetup.dat", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("record", f);
  // Closing flushes the buffered text; read any earlier, the file could still look empty.
  std::fclose(f);
  EXPECT_EQ(slurp(cfg / "vsetup.dat"), "record");
  EXPECT_FALSE(fs::exists(data_ / "gamedata/vsetup.dat"));
}

TEST_F(GameDirectoriesTest, AFirstStartSeedsTheUserFoldersFromTheDefaults) {
  installDefaults();
  // Seeding happens inside this call, so the copies can be checked on disk before any game file is
  // opened.
  useGameDirectories(locateGameDirectories(bin_, fakeEnv));
  const fs::path cfg = home_ / ".config/hexadrome", share = home_ / ".local/share/hexadrome";
  EXPECT_EQ(slurp(cfg / "gsetup.sgs"), "setup");
  EXPECT_EQ(slurp(share / "ginfo.sgs"), "slots");
  EXPECT_EQ(slurp(share / "ghscr.sgs"), "scores");  // found without regard to case
  EXPECT_FALSE(fs::exists(cfg / "vsetup.dat"));     // no default: the launcher writes it
  std::string got;
  // Goes through the lookup again, which now leads to the seeded copy in the player's folder.
  ASSERT_TRUE(readGameFile("gamedata\\ghscr.sgs", got));
  EXPECT_EQ(got, "scores");
}

TEST_F(GameDirectoriesTest, AnExistingUserFolderIsLeftAsItIs) {
  installDefaults();
  const fs::path share = home_ / ".local/share/hexadrome";
  write(share / "ginfo.sgs", "mine");  // a player's own slots; the scores file went missing
  // Seeding is decided per folder, not per file. The share folder already exists, so its missing
  // scores file isn't filled in, while the config folder doesn't exist yet and still receives
  // gsetup.sgs.
  useGameDirectories(locateGameDirectories(bin_, fakeEnv));
  EXPECT_EQ(slurp(share / "ginfo.sgs"), "mine");
  EXPECT_FALSE(fs::exists(share / "ghscr.sgs"));  // the game then makes it, as it always has
  EXPECT_EQ(slurp(home_ / ".config/hexadrome/gsetup.sgs"), "setup");
}

TEST_F(GameDirectoriesTest, TheRunDirectoryLayoutIsTheWorkingDirectory) {
  // With default directories the player's files get no folder of their own: saves and settings
  // both resolve below "." with their folder part kept.
  useGameDirectories(GameDirectories{});
  EXPECT_EQ(resolveGamePath("gamedata\\ginfo.sgs"), fs::path(".") / "gamedata/ginfo.sgs");
  EXPECT_EQ(resolveGamePath("gameData\\vsetup.dat"), fs::path(".") / "gameData/vsetup.dat");
}

}  // namespace
}  // namespace hxd
