/*
 * Checks the options text and its life on disk. The text tests parse a string, then ask the
 * getters or change values and compare what format gives back. The disk tests go through
 * loadOptions and saveOptions with a base folder of their own, below which the file is
 * gamedata/options.cfg. In both, a result is parsed or loaded into a second object, so that what
 * was written is judged and not what the first object remembers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "common/options_file.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

TEST(OptionsText, DamagedFilesAreRefusedWithTheLine) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    const char* why;
  };
  const Case cases[] = {
      {"version = 1\nno equals sign\n", "line 2:"},
      {"music.volume = 50\n", "line 1:"},  // no version first
      {"version = x\n", "line 1:"},
      {"version = 1\nMusic.Volume = 3\n", "line 2:"},  // keys are lower case
      {"version = 1\n= 3\n", "line 2:"},
      {"version = 1\n\0\n"s, "line 1:"},
  };
  for (const Case& c : cases) {
    OptionsFile o;
    std::string why;
    EXPECT_FALSE(o.parse(c.text, &why)) << c.text;
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.text << " -> " << why;
    // Most cases have a good version line before the bad one, so parse must also drop what it had
    // already read.
    EXPECT_FALSE(o.has("version")) << "a damaged file leaves the defaults";
  }
}

TEST(OptionsText, UnknownKeysCommentsAndOrderSurviveARewrite) {
  const std::string text =
      "# mine\nversion = 2\n\nfuture.key = some value  \nmusic.volume = 40\n# end\n";
  OptionsFile o;
  ASSERT_TRUE(o.parse(text));
  EXPECT_EQ(o.getInt("music.volume", 100, 0, 100), 40);
  // A key that is already in the text changes in its own place, while the new one below goes to
  // the end, even after the last comment.
  o.setInt("music.volume", 70);
  o.setBool("pause.on-focus-loss", true);
  EXPECT_TRUE(o.changed());
  EXPECT_EQ(o.format(),
            "# mine\nversion = 2\n\nfuture.key = some value\nmusic.volume = 70\n# end\n"
            "pause.on-focus-loss = on\n");
}

TEST(OptionsText, GettersGiveTheDefaultForAnythingTheyCannotUse) {
  OptionsFile o;
  ASSERT_TRUE(
      o.parse("version = 1\nn = 12\nbig = 101\nword = abc\nb = yes\nbad = maybe\n"
              "c = widescreen\nn = 13\n"));
  EXPECT_EQ(o.getInt("n", 0, 0, 100), 13) << "the last of a repeated key holds";
  // 101 is outside 0 to 100 and gives the default 7; it is not cut to 100.
  EXPECT_EQ(o.getInt("big", 7, 0, 100), 7);
  EXPECT_EQ(o.getInt("word", 7, 0, 100), 7);
  EXPECT_EQ(o.getInt("missing", 7, 0, 100), 7);
  EXPECT_TRUE(o.getBool("b", false));
  // Asked with both defaults, since one answer alone could be a fixed result for bad words.
  EXPECT_TRUE(o.getBool("bad", true));
  EXPECT_FALSE(o.getBool("bad", false));
  EXPECT_EQ(o.getChoice("c", {"keep-4:3", "widescreen"}, "keep-4:3"), "widescreen");
  EXPECT_EQ(o.getChoice("word", {"keep-4:3", "widescreen"}, "keep-4:3"), "keep-4:3");
}

TEST(OptionsText, AnEmptyFileWritesTheVersionFirstAndValuesStayOneLine) {
  OptionsFile o;
  ASSERT_TRUE(o.parse(""));
  // Only the part before the line break is kept. Written whole, "two" would stand on a line
  // without an equals sign and the file would be refused.
  o.set("name", "one\ntwo");
  o.set("Bad Key", "x");
  std::string text = o.format();
  OptionsFile back;
  ASSERT_TRUE(back.parse(text)) << text;
  EXPECT_EQ(back.get("name"), "one");
  EXPECT_FALSE(back.has("Bad Key"));
  EXPECT_EQ(back.getInt("version", 0, 0, 99), kOptionsVersion);
}

class OptionsFileOnDisk : public ::testing::Test {
 protected:
  // Process number and test name keep runs side by side apart; the folder is cleared first in case
  // an earlier run left one under the same name.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hxd_options_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "gamedata");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path file() const { return dir_ / "gamedata" / "options.cfg"; }
  std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  fs::path dir_;
};

TEST_F(OptionsFileOnDisk, MissingGivesDefaultsAndASaveCreatesIt) {
  OptionsFile o;
  EXPECT_EQ(loadOptions(o, dir_), OptionsLoad::Missing);
  o.setInt("music.volume", 30);
  ASSERT_TRUE(saveOptions(o, dir_));
  OptionsFile back;
  EXPECT_EQ(loadOptions(back, dir_), OptionsLoad::Read);
  EXPECT_EQ(back.getInt("music.volume", 100, 0, 100), 30);
}

TEST_F(OptionsFileOnDisk, ADamagedFileIsKeptAsideAndReplacedByDefaults) {
  put(file(), "garbage without a version\n");
  OptionsFile o;
  EXPECT_EQ(loadOptions(o, dir_), OptionsLoad::Damaged);
  EXPECT_EQ(slurp(dir_ / "gamedata" / "options.cfg.damaged"), "garbage without a version\n");
  // The damaged text has been put aside by the load, so a save may now take its place, and it
  // gives a file that reads again.
  ASSERT_TRUE(saveOptions(o, dir_));
  OptionsFile back;
  EXPECT_EQ(loadOptions(back, dir_), OptionsLoad::Read);
}

TEST_F(OptionsFileOnDisk, AFolderInItsPlaceIsNeverWrittenOver) {
  fs::create_directories(file());
  OptionsFile o;
  EXPECT_EQ(loadOptions(o, dir_), OptionsLoad::Unreadable);
  // A value is set so that the refusal can't come from having nothing to save.
  o.setInt("music.volume", 30);
  EXPECT_FALSE(saveOptions(o, dir_));
  EXPECT_TRUE(fs::is_directory(file()));
}

// Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a load
// that waited would hang the test.
TEST_F(OptionsFileOnDisk, AFifoIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  OptionsFile o;
  EXPECT_EQ(loadOptions(o, dir_), OptionsLoad::Unreadable);
}

}  // namespace
}  // namespace hxd
