/*
 * Checks how four option bytes travel between gamedata/gsetup.sgs, the menu's setupRecord and the
 * live switches for effects, music, camera and joystick. The first test covers encoding and
 * decoding alone; the others call readSetup and writeSetup on a file in the fixture's directory
 * and compare its bytes. Writing goes by what was last read or written: only switches that differ
 * from that are put into the file. A file that can be neither opened nor saved ends the process,
 * so those cases run in death tests, whose child process exits in place of the test.
 */
#include "frontend/game_setup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "actors/game_values.h"
#include "audio/snd_class.h"
#include "common/process_values.h"
#include "common/whole_file.h"
#include "frontend/front_end.h"
#include "support/front_end_fixture.h"

namespace hxd {
namespace {

TEST(GameSetupRecord, FourBytesInOptionOrderAndShortImagesKeepTheRest) {
  GameSetup s{1, 0, 1, 0};
  uint8_t b[kGameSetupBytes];
  encodeGameSetup(s, b);
  // The length is given because the bytes hold zeros, at which a plain string literal would end.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b), 4), std::string("\1\0\1\0", 4));

  // The 9s are values the encoded bytes do not hold, so each field that reads 0 or 1 afterwards
  // was set by the decoder.
  GameSetup back{9, 9, 9, 9};
  decodeGameSetup(b, 4, back);
  EXPECT_EQ(back.effectsEnabled, 1);
  EXPECT_EQ(back.musicEnabled, 0);
  EXPECT_EQ(back.cameraFollowsCraft, 1);
  EXPECT_EQ(back.joystickEnabled, 0);

  const uint8_t two[] = {0, 1};
  GameSetup partial{7, 7, 7, 7};
  decodeGameSetup(two, sizeof two, partial);
  EXPECT_EQ(partial.effectsEnabled, 0);
  EXPECT_EQ(partial.musicEnabled, 1);
  EXPECT_EQ(partial.cameraFollowsCraft, 7) << "bytes beyond a short file keep their values";
  EXPECT_EQ(partial.joystickEnabled, 7);
}

class SetupFile : public test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // Music is the only switch that starts off, which tells the switches apart from a newly made
    // file with everything on. They are globals, so TearDown sets them again for the tests that
    // follow.
    sndClass.effectsEnabled = true;
    sndClass.musicEnabled = false;
    cameraFollowsCraft = true;
    joystickEnabled = 1;
  }
  void TearDown() override {
    sndClass.effectsEnabled = sndClass.musicEnabled = false;
    cameraFollowsCraft = true;
    joystickEnabled = 1;
    FrontEndTest::TearDown();
  }
  // Each test gets its own menu and with it a setupRecord that no earlier test has filled.
  FrontEnd menu;
};

TEST_F(SetupFile, AMissingFileIsReportedAndMadeAllOnWhileTheSwitchesStay) {
  menu.readSetup();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            "Game setup loading failed: Can't open SGS file... creating new file [owned]");
  EXPECT_EQ(fileBytes("gamedata/gsetup.sgs"), std::string("\1\1\1\1", 4));
  EXPECT_TRUE(sndClass.effectsEnabled);
  EXPECT_FALSE(sndClass.musicEnabled) << "music stays off although the new file says on";

  menu.writeSetup();
  EXPECT_EQ(fileBytes("gamedata/gsetup.sgs"), std::string("\1\0\1\1", 4))
      << "the switches replace the file's values";
}

TEST_F(SetupFile, ReadingAppliesTheBytesAsTheyAreAndWritingKeepsTheFileOpenedInPlace) {
  writeBytes("gamedata/GSetup.SGS", std::string("\0\1\0\0", 4));
  sndClass.deviceAvailable = false;
  menu.readSetup();
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(sndClass.effectsEnabled);
  EXPECT_TRUE(sndClass.musicEnabled) << "taken as it is, also without a sound device";
  EXPECT_FALSE(cameraFollowsCraft);
  EXPECT_EQ(joystickEnabled, 0);

  // Only the camera switch changes after reading, so the third byte alone turns from 0 to 1.
  cameraFollowsCraft = true;
  menu.writeSetup();
  EXPECT_EQ(fileBytes("gamedata/GSetup.SGS"), std::string("\0\1\1\0", 4))
      << "found without regard to case";
  EXPECT_FALSE(fileExists("gamedata/gsetup.sgs"));
}

TEST_F(SetupFile, AShortFileSetsWhatItHolds) {
  writeBytes("gamedata/gsetup.sgs", std::string("\0", 1));
  // The record is zeroed first because the three bytes the file lacks are taken from it and then
  // applied to the switches.
  menu.setupRecord = GameSetup{};
  menu.readSetup();
  EXPECT_FALSE(sndClass.effectsEnabled);
  EXPECT_FALSE(sndClass.musicEnabled) << "bytes not read keep the record's zero";
  EXPECT_FALSE(cameraFollowsCraft);
  EXPECT_EQ(joystickEnabled, 0);
  menu.writeSetup();
  EXPECT_EQ(fileBytes("gamedata/gsetup.sgs").size(), 4u) << "the next write completes the file";
}

TEST_F(SetupFile, WritingChangesOnlyTheFirstFourBytesOfALongerFile) {
  // Thirteen bytes: the four options and nine more that a save has to carry over.
  writeBytes("gamedata/gsetup.sgs", std::string("\0\0\0\0tail kept", 13));
  menu.readSetup();
  sndClass.musicEnabled = true;
  menu.writeSetup();
  EXPECT_EQ(fileBytes("gamedata/gsetup.sgs"), std::string("\0\1\0\0tail kept", 13));
}

// A second game on the same folder changed an option while this one ran: writing puts in only
// what this game's player changed.
TEST_F(SetupFile, WritingKeepsTheOptionsAnotherGameChangedMeanwhile) {
  writeBytes("gamedata/gsetup.sgs", std::string("\1\0\1\1", 4));
  menu.readSetup();
  writeBytes("gamedata/gsetup.sgs", std::string("\1\1\1\0", 4));  // music on, joystick off
  cameraFollowsCraft = false;                                     // this player: rotate view off
  // This game read 1 0 1 1 and changed only the camera, while the file now holds 1 1 1 0. The save
  // puts the camera's 0 into the file's present bytes, giving 1 1 0 0, and leaves the other game's
  // music and joystick values in place.
  menu.writeSetup();
  EXPECT_EQ(fileBytes("gamedata/gsetup.sgs"), std::string("\1\1\0\0", 4));
  // Nothing changed here since: the next write leaves the file as it stands.
  writeBytes("gamedata/gsetup.sgs", std::string("\0\1\0\0", 4));
  menu.writeSetup();
  EXPECT_EQ(fileBytes("gamedata/gsetup.sgs"), std::string("\0\1\0\0", 4));
}

using SetupFileDeathTest = SetupFile;

// The file the player made read-only is never replaced: the game ends as the create step that
// would have failed ends it, and says which file and why.
TEST_F(SetupFileDeathTest, AReadOnlyFileIsKeptByteForByte) {
  // Permission bits do not stop root, so neither call would fail as expected.
  if (::geteuid() == 0) GTEST_SKIP() << "root opens any file (run unprivileged)";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each death test's child sets the folder up anew: the parent goes back into the new one.
  const auto back = [this] { std::filesystem::current_path(dir); };
  const std::string bytes("\1\0\1\1", 4);
  // The first mode can still be read but not written, the second allows neither.
  for (mode_t mode : {0444, 0000}) {
    SCOPED_TRACE(mode);
    writeBytes("gamedata/gsetup.sgs", bytes);
    ::chmod((dir / "gamedata/gsetup.sgs").c_str(), mode);
    // An exit status keeps only its low eight bits, so -20 arrives as 236.
    EXPECT_EXIT(menu.readSetup(), ::testing::ExitedWithCode(uint8_t(-20)),
                "gsetup\\.sgs: Permission denied.*creation of SETUP file failed");
    back();
    ::chmod((dir / "gamedata/gsetup.sgs").c_str(), 0644);
    // The file is made readable for this call so that the menu has a valid record. The mode is
    // then taken away again, so that writeSetup is the call that fails.
    menu.readSetup();
    ::chmod((dir / "gamedata/gsetup.sgs").c_str(), mode);
    EXPECT_EXIT(menu.writeSetup(), ::testing::ExitedWithCode(uint8_t(-20)),
                "gsetup\\.sgs: Permission denied.*Game setup saving failed");
    back();
    ::chmod((dir / "gamedata/gsetup.sgs").c_str(), 0644);
    EXPECT_EQ(fileBytes("gamedata/gsetup.sgs"), bytes);
    std::filesystem::remove("gamedata/gsetup.sgs");
  }
}

TEST_F(SetupFileDeathTest, AFileThatCanBeNeitherOpenedNorMadeEndsTheGame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::filesystem::create_directories(dir / "gamedata" / "gsetup.sgs");  // in the way of the file
  EXPECT_EXIT(menu.readSetup(), ::testing::ExitedWithCode(uint8_t(-20)),
              "Fatal error, creation of SETUP file failed... exiting game");
  EXPECT_EXIT(menu.writeSetup(), ::testing::ExitedWithCode(uint8_t(-20)),
              "Game setup saving failed...");
}

TEST_F(SetupFileDeathTest, ASaveTheDiskRefusesEndsTheGameAndKeepsTheOldFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The file does not exist yet, so readSetup tries to create it and meets the full disk.
  injectWholeFileFault(WholeFileStep::Write, ENOSPC);
  EXPECT_EXIT(menu.readSetup(), ::testing::ExitedWithCode(uint8_t(-20)),
              "Fatal error, creation of SETUP file failed... exiting game");
  EXPECT_FALSE(fileExists("gamedata/gsetup.sgs"));
  writeBytes("gamedata/gsetup.sgs", std::string("\0\1\0\1", 4));
  // Whichever step fails, the old bytes must remain: the new content goes to a temporary file that
  // replaces the old one only at the rename.
  for (WholeFileStep step : {WholeFileStep::Write, WholeFileStep::Sync, WholeFileStep::Rename}) {
    injectWholeFileFault(step, ENOSPC);
    EXPECT_EXIT(menu.writeSetup(), ::testing::ExitedWithCode(uint8_t(-20)),
                "Game setup saving failed...");
    EXPECT_EQ(fileBytes("gamedata/gsetup.sgs"), std::string("\0\1\0\1", 4));
  }
  // An error number of 0 stands for no fault, so the injected one does not reach later tests. The
  // loop after it checks that the failed saves left no temporary file behind.
  injectWholeFileFault(WholeFileStep::Write, 0);
  for (const auto& e : std::filesystem::directory_iterator(dir / "gamedata"))
    EXPECT_FALSE(isWholeFileTemporary(e.path().filename().string())) << e.path();
}

}  // namespace
}  // namespace hxd
