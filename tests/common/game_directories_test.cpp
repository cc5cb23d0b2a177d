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

TEST_F(GameDirectoriesTest, TheRunDirectoryIsOnlyWhereTheProgramsSitBesideTheData) {
  fs::create_directories(bin_ / "du2");
  fs::create_directories(bin_ / "GameData");  // found without regard to case
  GameDirectories dirs = locateGameDirectories(bin_, fakeEnv);
  EXPECT_FALSE(dirs.installed);
  EXPECT_TRUE(dirs.refusal.empty()) << dirs.refusal;
  EXPECT_EQ(dirs.data, ".");
  EXPECT_TRUE(dirs.settings.empty());
  EXPECT_TRUE(dirs.saves.empty());
  EXPECT_FALSE(locateGameDirectories({}, fakeEnv).installed);

  // Half a run directory is none: installed, and without its data folder the programs refuse.
  fs::remove_all(bin_ / "du2");
  dirs = locateGameDirectories(bin_, fakeEnv);
  EXPECT_TRUE(dirs.installed);
  EXPECT_NE(dirs.refusal.find("data folder " + data_.string() + " is missing"), std::string::npos)
      << dirs.refusal;
}

// Saves inside the installed data would be removed with it, and seeding would find them there.
TEST_F(GameDirectoriesTest, UserFoldersThatAreOrLieInTheDataFolderAreRefused) {
  fs::create_directories(data_);
  const struct {
    const char* what;
    std::map<std::string, std::string> env;
  } cases[] = {
      {"the saves inside the data", {{"HOME", home_.string()}, {"XDG_DATA_HOME", data_.string()}}},
      {"the settings are the data folder",
       {{"HOME", home_.string()}, {"XDG_CONFIG_HOME", data_.parent_path().string()}}},
      {"through ..",
       {{"HOME", home_.string()},
        {"XDG_DATA_HOME", (data_.parent_path() / "x" / ".." / data_.filename()).string()}}},
      {"through a link", {{"HOME", home_.string()}, {"XDG_DATA_HOME", (root_ / "link").string()}}},
  };
  fs::create_directory_symlink(data_, root_ / "link");
  for (const auto& c : cases) {
    gEnv = c.env;
    const GameDirectories dirs = locateGameDirectories(bin_, fakeEnv);
    EXPECT_NE(dirs.refusal.find("must not lie in one another"), std::string::npos)
        << c.what << ": " << dirs.refusal;
    // Refused, nothing is made.
    useGameDirectories(dirs);
    EXPECT_FALSE(fs::exists(home_)) << c.what;
  }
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

// A start killed while it seeded left a file missing or empty: the next start gives it its
// default, and never touches a file that holds something. Once seeding was completed, a file the
// player removes stays removed (the game then makes it, as it always has).
TEST_F(GameDirectoriesTest, AnInterruptedSeedingIsMendedAndAFileWithContentsKept) {
  installDefaults();
  const fs::path share = home_ / ".local/share/hexadrome";
  write(share / "ginfo.sgs", "mine");
  write(share / "ghscr.sgs", "");
  useGameDirectories(locateGameDirectories(bin_, fakeEnv));
  EXPECT_EQ(slurp(share / "ginfo.sgs"), "mine");
  EXPECT_EQ(slurp(share / "ghscr.sgs"), "scores");
  EXPECT_EQ(slurp(home_ / ".config/hexadrome/gsetup.sgs"), "setup");

  fs::remove(share / "ghscr.sgs");
  useGameDirectories(locateGameDirectories(bin_, fakeEnv));
  EXPECT_FALSE(fs::exists(share / "ghscr.sgs"));
  for (const auto& e : fs::directory_iterator(share))
    EXPECT_EQ(e.path().filename().string().find(".hxdtmp-"), std::string::npos) << e.path();
}

TEST_F(GameDirectoriesTest, FoldersMadeInTheHomeAreThePlayersAlone) {
  installDefaults();
  fs::create_directories(home_);
  useGameDirectories(locateGameDirectories(bin_, fakeEnv));
  for (const char* made :
       {".config", ".config/hexadrome", ".local", ".local/share", ".local/share/hexadrome"}) {
    EXPECT_EQ(fs::status(home_ / made).permissions() & fs::perms::all, fs::perms::owner_all)
        << made;
  }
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
