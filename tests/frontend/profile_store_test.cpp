/*
 * Checks how the player slots and the hi-score table go to disk and back, by putting files in
 * place, calling profileStore and comparing bytes. The slots are read once and kept, while a
 * submit drops the table so that the next view reads it again. Both kinds of save start from the
 * file as it is at that moment, so what a second game wrote survives. A file that cannot be made
 * or written ends the game, so those cases run in child processes, and the parent then checks that
 * the old files are unchanged.
 */
#include "frontend/profile_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "audio/snd_class.h"
#include "common/difficulty.h"
#include "common/whole_file.h"
#include "frontend/front_end.h"

#include "support/front_end_fixture.h"

namespace hxd {
namespace {

// Goes through stampToday() itself, so the tests compare with the same date format that saving
// uses.
std::string today() {
  PlayerProfile p;
  stampToday(p.date);
  return p.date;
}

// The slot may lie outside the five here, which the saving test uses with 7 and -1; slotFileWith()
// needs one from 0 to 4, as it indexes with it.
PlayerProfile player(int32_t slot, const char* name, int32_t level) {
  PlayerProfile p;
  p.inUse = 1;
  p.slot = slot;
  p.lastSavedLevel = p.currentLevel = level;
  resetCarriedValues(p);
  std::snprintf(p.name, sizeof p.name, "%s", name);
  return p;
}

// Gives the bytes of a complete slot file in which the other four slots are empty.
std::string slotFileWith(const PlayerProfile& p) {
  PlayerProfile slots[kProfileSlots];
  for (int i = 0; i < kProfileSlots; ++i) slots[i] = emptyProfileSlot(i);
  slots[p.slot] = p;
  uint8_t image[kProfileFileBytes];
  encodeProfileSlots(slots, image);
  return std::string(reinterpret_cast<char*>(image), sizeof image);
}

using Profiles = test::FrontEndTest;

TEST_F(Profiles, AMissingFileIsReportedOnceAndMadeWithFiveEmptySlots) {
  profileStore.loadProfiles(kProfileFile);
  // The second call must neither read the file nor report again. The message is compared letter by
  // letter, its spelling included.
  profileStore.loadProfiles(kProfileFile);
  ASSERT_EQ(messages(),
            std::vector<std::string>{
                "Player profile loadig failed: Can't open SGS file... creating new file"});
  const std::string bytes = fileBytes("gamedata/ginfo.sgs");
  // Five records of 72 bytes.
  ASSERT_EQ(bytes.size(), 360u);
  for (int i = 0; i < kProfileSlots; ++i) {
    const PlayerProfile& s = profileStore.slots[i];
    EXPECT_EQ(s.inUse, 0);
    EXPECT_EQ(s.slot, i);
    EXPECT_STREQ(s.name, "EMPTY");
    EXPECT_STREQ(s.date, "NO DATE...");
    // The OR of the three is 0 only when each of them is 0.
    EXPECT_EQ(s.lastSavedLevel | s.score | s.lives, 0);
  }
  // The slot number is at byte 4 of a record, stored with its low byte first, so slot 1 reads 1,
  // 0, 0, 0.
  EXPECT_EQ(bytes.substr(72 + 4, 4), std::string("\1\0\0\0", 4)) << "the second slot's index";
}

TEST_F(Profiles, TheFileIsReadOnceAndAShortFileLeavesTheRestAsItWas) {
  std::string bytes = slotFileWith(player(0, "Ann", 4));
  // 112 bytes are the whole first record and 40 bytes of the second. The name begins at byte 37 of
  // a record, so three of its letters are in the file.
  writeBytes("gamedata/ginfo.sgs", bytes.substr(0, 72 + 40));  // slot 1 cut inside its name
  std::strcpy(profileStore.slots[1].name, "Kept");
  profileStore.slots[4].score = 77;
  profileStore.loadProfiles(kProfileFile);
  EXPECT_TRUE(messages().empty());
  EXPECT_STREQ(profileStore.slots[0].name, "Ann");
  EXPECT_EQ(profileStore.slots[0].lastSavedLevel, 4);
  EXPECT_EQ(profileStore.slots[1].slot, 1);
  // "EMP" comes from the file and the "t" is left from "Kept".
  EXPECT_STREQ(profileStore.slots[1].name, "EMPt")
      << "the bytes that are there, the rest as before";
  // The file ends long before slot 4, so the value in memory stays.
  EXPECT_EQ(profileStore.slots[4].score, 77);

  writeBytes("gamedata/ginfo.sgs", slotFileWith(player(0, "Bob", 2)));
  profileStore.loadProfiles(kProfileFile);
  EXPECT_STREQ(profileStore.slots[0].name, "Ann") << "read once per run";
}

TEST_F(Profiles, SavingBeforeLoadingWritesNothing) {
  // Without the slots from the file a save would overwrite players it has not seen, so it is
  // refused with a message and neither memory nor disk changes.
  profileStore.saveSlot(2, player(2, "Ann", 1));
  EXPECT_EQ(messages(), std::vector<std::string>{"Save&Load data not loaded... can't update SGS"});
  EXPECT_FALSE(fileExists("gamedata/ginfo.sgs"));
  EXPECT_EQ(profileStore.slots[2].inUse, 0);
}

TEST_F(Profiles, SavingStampsTodayAndRewritesTheWholeFile) {
  profileStore.loadProfiles(kProfileFile);
  PlayerProfile p = player(2, "Ann", 3);
  // An old date, to show that the save replaces it instead of keeping what the caller passed.
  std::strcpy(p.date, "01.01.1999");
  profileStore.saveSlot(2, p);
  EXPECT_EQ(profileStore.slots[2].date, today());
  PlayerProfile back[kProfileSlots];
  const std::string bytes = fileBytes("gamedata/ginfo.sgs");
  ASSERT_EQ(bytes.size(), kProfileFileBytes);
  decodeProfileSlots(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back);
  EXPECT_STREQ(back[2].name, "Ann");
  EXPECT_EQ(back[2].date, today());
  EXPECT_EQ(back[2].lastSavedLevel, 3);
  EXPECT_STREQ(back[1].name, "EMPTY");

  // Numbers above and below the range are both tried; each would otherwise write outside the five
  // slots.
  profileStore.saveSlot(7, player(7, "Far", 1));
  profileStore.saveSlot(-1, player(-1, "Far", 1));
  EXPECT_EQ(fileBytes("gamedata/ginfo.sgs"), bytes)
      << "a slot number beyond the five changes nothing";
}

// A second game on the same folder saved its player after this one read the slots: each save
// takes the file as it is now and changes only its own slot.
TEST_F(Profiles, ASaveKeepsThePlayerAnotherGameSavedMeanwhile) {
  profileStore.loadProfiles(kProfileFile);
  // The store in memory still has five empty slots at this point. Writing those out with Ann added
  // would wipe Cid.
  writeBytes("gamedata/ginfo.sgs", slotFileWith(player(2, "Cid", 3)));
  profileStore.saveSlot(0, player(0, "Ann", 1));
  PlayerProfile back[kProfileSlots];
  const std::string bytes = fileBytes("gamedata/ginfo.sgs");
  ASSERT_EQ(bytes.size(), kProfileFileBytes);
  decodeProfileSlots(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back);
  EXPECT_STREQ(back[0].name, "Ann");
  EXPECT_STREQ(back[2].name, "Cid");
  EXPECT_STREQ(profileStore.slots[2].name, "Cid") << "the slots in memory follow the file";
}

using ProfilesDeathTest = Profiles;

// Files the player made read-only, and a saves folder that cannot be written: never replaced,
// the specified messages and exit code, and standard error names the file and the reason.
TEST_F(ProfilesDeathTest, ReadOnlyFilesAreKeptByteForByte) {
  // Root passes the permission checks, so the expected failures would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "root opens any file (run unprivileged)";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each death test's child sets the folder up anew: the parent goes back into the new one.
  const auto back = [this] { std::filesystem::current_path(dir); };
  const std::string slots = slotFileWith(player(1, "Ann", 4));
  HiScoreTable table;
  defaultHiScores(table);
  uint8_t image[kHiScoreFileBytes];
  encodeHiScores(table, image);
  const std::string scores(reinterpret_cast<char*>(image), sizeof image);
  // The first mode allows reading but not writing, the second neither. Loading ends the game in
  // both, so a file that could be read but not saved to is noticed at the start.
  for (mode_t mode : {0444, 0000}) {
    SCOPED_TRACE(mode);
    // A store that has already loaded would return at once and not open the files.
    profileStore = ProfileStore{};
    writeBytes("gamedata/ginfo.sgs", slots);
    writeBytes("gamedata/ghscr.sgs", scores);
    ::chmod((dir / "gamedata/ginfo.sgs").c_str(), mode);
    ::chmod((dir / "gamedata/ghscr.sgs").c_str(), mode);
    // An exit status keeps the low 8 bits, so -20 arrives as 236.
    EXPECT_EXIT(profileStore.loadProfiles(kProfileFile), ::testing::ExitedWithCode(uint8_t(-20)),
                "ginfo\\.sgs: Permission denied.*creation of SGS file failed");
    back();
    EXPECT_EXIT(profileStore.loadHiScores(), ::testing::ExitedWithCode(uint8_t(-20)),
                "ghscr\\.sgs: Permission denied.*creation of HiScore file failed");
    back();
    // The loads above ended inside child processes, so the parent's store is still unloaded. The
    // flags are set by hand to get past the check for loaded data and reach the write.
    profileStore.profilesLoaded = profileStore.hiScoresLoaded = true;
    EXPECT_EXIT(profileStore.saveSlot(0, player(0, "Bob", 1)),
                ::testing::ExitedWithCode(uint8_t(-20)),
                "ginfo\\.sgs: Permission denied.*culdn't save SGS profile file");
    back();
    EXPECT_EXIT(profileStore.submitHiScore(makeHiScoreEntry("Bob", 2000000)),
                ::testing::ExitedWithCode(uint8_t(-20)),
                "ghscr\\.sgs: Permission denied.*culdn't save SGS HiScore file");
    back();
    ::chmod((dir / "gamedata/ginfo.sgs").c_str(), 0644);
    ::chmod((dir / "gamedata/ghscr.sgs").c_str(), 0644);
    // Compared after the modes are back at 0644, because a file with mode 0 could not be read here
    // either.
    EXPECT_EQ(fileBytes("gamedata/ginfo.sgs"), slots);
    EXPECT_EQ(fileBytes("gamedata/ghscr.sgs"), scores);
  }
}

TEST_F(ProfilesDeathTest, ASavesFolderThatIsNotWritableKeepsItsFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder (run unprivileged)";
  // Forked, not started anew: a new start could not clear the locked folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  // Each death test's child sets the folder up anew: the parent goes back into the new one.
  const auto back = [this] { std::filesystem::current_path(dir); };
  // Both files are made while the folder is still writable; the saves below then fail on the
  // folder and not on a missing file.
  profileStore.loadProfiles(kProfileFile);
  profileStore.loadHiScores();
  const std::string slots = fileBytes("gamedata/ginfo.sgs");
  const std::string scores = fileBytes("gamedata/ghscr.sgs");
  ::chmod((dir / "gamedata").c_str(), 0555);
  // The files themselves may be written, yet the save fails, because it makes a new file in the
  // folder and then renames it over the old one.
  EXPECT_EXIT(profileStore.saveSlot(0, player(0, "Bob", 1)),
              ::testing::ExitedWithCode(uint8_t(-20)),
              "cannot create .*ginfo\\.sgs: Permission denied.*culdn't save SGS profile file");
  back();
  EXPECT_EXIT(profileStore.submitHiScore(makeHiScoreEntry("Bob", 2000000)),
              ::testing::ExitedWithCode(uint8_t(-20)),
              "cannot create .*ghscr\\.sgs: Permission denied.*culdn't save SGS HiScore file");
  back();
  ::chmod((dir / "gamedata").c_str(), 0755);
  EXPECT_EQ(fileBytes("gamedata/ginfo.sgs"), slots);
  EXPECT_EQ(fileBytes("gamedata/ghscr.sgs"), scores);
}

TEST_F(ProfilesDeathTest, FilesThatCannotBeMadeOrWrittenEndTheGame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A folder that has the file's name cannot be opened as a file for writing, even by root, so
  // this test needs no skip.
  std::filesystem::create_directories(dir / "gamedata" / "ginfo.sgs");
  std::filesystem::create_directories(dir / "gamedata" / "ghscr.sgs");
  EXPECT_EXIT(profileStore.loadProfiles(kProfileFile), ::testing::ExitedWithCode(uint8_t(-20)),
              "Fatal error, creation of SGS file failed... exiting game");
  EXPECT_EXIT(profileStore.loadHiScores(), ::testing::ExitedWithCode(uint8_t(-20)),
              "Fatal error, creation of HiScore file failed... exiting game");
  // Lets the two saves get to the write, since no load could succeed here.
  profileStore.profilesLoaded = profileStore.hiScoresLoaded = true;
  EXPECT_EXIT(profileStore.saveSlot(0, player(0, "Ann", 1)),
              ::testing::ExitedWithCode(uint8_t(-20)),
              "Fatal error, culdn't save SGS profile file... exiting game");
  EXPECT_EXIT(profileStore.submitHiScore(makeHiScoreEntry("Ann", 5)),
              ::testing::ExitedWithCode(uint8_t(-20)),
              "Fatal error, culdn't save SGS HiScore file... exiting game");
}

// A full disk at the moment of saving: the save is reported as failed, never taken for done, and
// the players already saved are still there for the next run.
TEST_F(ProfilesDeathTest, ASaveTheDiskRefusesEndsTheGameAndKeepsTheOldFiles) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  profileStore.loadProfiles(kProfileFile);
  // Gives the file a real player at level 4. The saves that fail below try level 5, so a partial
  // write would show.
  profileStore.saveSlot(1, player(1, "Ann", 4));
  profileStore.loadHiScores();
  const std::string slots = fileBytes("gamedata/ginfo.sgs");
  const std::string table = fileBytes("gamedata/ghscr.sgs");
  ASSERT_EQ(slots.size(), kProfileFileBytes);
  ASSERT_EQ(table.size(), kHiScoreFileBytes);
  // Each stage of a save has to keep the old file: writing the new one, closing it, where a late
  // write error can surface, and putting it in place of the old.
  for (WholeFileStep step : {WholeFileStep::Write, WholeFileStep::Close, WholeFileStep::Rename}) {
    // Stays set for both saves of the round, until the call with 0 clears it and the files can be
    // compared.
    injectWholeFileFault(step, ENOSPC);
    EXPECT_EXIT(profileStore.saveSlot(1, player(1, "Ann", 5)),
                ::testing::ExitedWithCode(uint8_t(-20)),
                "Fatal error, culdn't save SGS profile file... exiting game");
    EXPECT_EXIT(profileStore.submitHiScore(makeHiScoreEntry("Ann", 2000000)),
                ::testing::ExitedWithCode(uint8_t(-20)),
                "Fatal error, culdn't save SGS HiScore file... exiting game");
    injectWholeFileFault(step, 0);
    EXPECT_EQ(fileBytes("gamedata/ginfo.sgs"), slots);
    EXPECT_EQ(fileBytes("gamedata/ghscr.sgs"), table);
  }
  // A failed save must also take away its half-made file, or such leftovers would pile up beside
  // the players' files.
  for (const auto& e : std::filesystem::directory_iterator(dir / "gamedata"))
    EXPECT_FALSE(isWholeFileTemporary(e.path().filename().string())) << e.path();
}

// A disk really full, not a fault made up: every save ends the game with its message and
// leaves the players' files as they were.
TEST_F(ProfilesDeathTest, AFullFileSystemKeepsThePlayersFiles) {
  struct statvfs fs {};
  ASSERT_EQ(::statvfs(dir.c_str(), &fs), 0);
  // Filling a disk of ordinary size would take too long and disturb other programs, so the test
  // runs only where the whole file system has at most 16 MiB.
  if (uint64_t(fs.f_blocks) * fs.f_frsize > (16u << 20))
    GTEST_SKIP() << "the temporary folder is not a small file system (tests/support/on_full_fs.sh)";
  // Forked, not started anew: a new start could not set the full folder up again.
  GTEST_FLAG_SET(death_test_style, "fast");
  static FrontEnd menu;
  profileStore.loadProfiles(kProfileFile);
  profileStore.saveSlot(1, player(1, "Ann", 4));
  profileStore.loadHiScores();
  // Makes the setup file while there is still room, so there is an old one to keep.
  menu.readSetup();
  const std::string slots = fileBytes("gamedata/ginfo.sgs");
  const std::string scores = fileBytes("gamedata/ghscr.sgs");
  const std::string setup = fileBytes("gamedata/gsetup.sgs");
  {
    std::FILE* filler = std::fopen((dir / "filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    static char block[4096];
    // The flush after each block makes the full disk show at once; without it fwrite() could go on
    // reporting success from its buffer.
    while (std::fwrite(block, 1, sizeof block, filler) == sizeof block &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  EXPECT_EXIT(profileStore.saveSlot(0, player(0, "Bob", 1)),
              ::testing::ExitedWithCode(uint8_t(-20)),
              "ginfo\\.sgs: No space left on device.*culdn't save SGS profile file");
  EXPECT_EXIT(profileStore.submitHiScore(makeHiScoreEntry("Bob", 2000000)),
              ::testing::ExitedWithCode(uint8_t(-20)),
              "ghscr\\.sgs: No space left on device.*culdn't save SGS HiScore file");
  // Changes a setting, so the setup to be written differs from the one on disk and a partial write
  // would be seen below.
  sndClass.musicEnabled = !sndClass.musicEnabled;
  EXPECT_EXIT(menu.writeSetup(), ::testing::ExitedWithCode(uint8_t(-20)),
              "gsetup\\.sgs: No space left on device.*Game setup saving failed");
  // Frees the space again before the files are read back and compared.
  std::filesystem::remove(dir / "filler");
  EXPECT_EQ(fileBytes("gamedata/ginfo.sgs"), slots);
  EXPECT_EQ(fileBytes("gamedata/ghscr.sgs"), scores);
  EXPECT_EQ(fileBytes("gamedata/gsetup.sgs"), setup);
}

using HiScores = test::FrontEndTest;

TEST_F(HiScores, ASubmitKeepsTheScoreAnotherGameSubmittedMeanwhile) {
  // The table is in memory with its default entries before the other game's version replaces the
  // file.
  profileStore.loadProfiles(kProfileFile);
  profileStore.loadHiScores();
  HiScoreTable other;
  defaultHiScores(other);
  insertHiScore(other, makeHiScoreEntry("Cid", 2000000));
  uint8_t image[kHiScoreFileBytes];
  encodeHiScores(other, image);
  writeBytes("gamedata/ghscr.sgs", std::string(reinterpret_cast<char*>(image), sizeof image));
  profileStore.submitHiScore(makeHiScoreEntry("Ann", 600000));
  // Reads back what the submit wrote: Cid with 2000000, Rex Dee with 1000000, then Ann with
  // 600000. Inserting into the table in memory would have lost Cid.
  profileStore.loadHiScores();
  EXPECT_STREQ(profileStore.hiScores[0].name, "Cid");
  EXPECT_STREQ(profileStore.hiScores[1].name, "Rex Dee");
  EXPECT_STREQ(profileStore.hiScores[2].name, "Ann");
}

TEST_F(HiScores, AMissingFileGetsTheDefaultTableOnce) {
  profileStore.loadHiScores();
  profileStore.loadHiScores();
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "HiScore loading failed: Can't open SGS file... creating new file"});
  // Five entries of 20 bytes: 16 for the name and 4 for the score.
  EXPECT_EQ(fileBytes("gamedata/ghscr.sgs").size(), 100u);
  char row[64];
  formatHiScoreRow(1, profileStore.hiScores[0], row, sizeof row);
  // The name is filled up to 12 characters and the score to 8 digits, so the columns line up.
  EXPECT_STREQ(row, "(1.Rex Dee      01000000)");
  formatHiScoreRow(5, profileStore.hiScores[4], row, sizeof row);
  EXPECT_STREQ(row, "(5.Zed Ox       00010000)");
}

TEST_F(HiScores, SubmittingInsertsByScoreKeepsFiveAndRewritesTheFile) {
  // The default scores are 1000000, 500000, 100000, 50000 and 10000. So 50001 goes just above
  // Quark and pushes Zed Ox out, while 9999 and -5 are too low to enter.
  const struct {
    int32_t score;
    const char* names;  // the table's names afterwards, best first
  } cases[] = {
      {10000, "Rex Dee,Iceberg,Vortex,Quark,Zed Ox"},  // a tie stays below the older entry
      {9999, "Rex Dee,Iceberg,Vortex,Quark,Zed Ox"},  {2000000, "New,Rex Dee,Iceberg,Vortex,Quark"},
      {50001, "Rex Dee,Iceberg,Vortex,New,Quark"},    {-5, "Rex Dee,Iceberg,Vortex,Quark,Zed Ox"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "gamedata" / "ghscr.sgs");
    profileStore = ProfileStore{};
    profileStore.loadHiScores();
    // Removed a second time, so a file found after the submit must have been written by it, even
    // when the score did not enter the table.
    std::filesystem::remove(dir / "gamedata" / "ghscr.sgs");
    profileStore.submitHiScore(makeHiScoreEntry("New", c.score));
    EXPECT_EQ(fileBytes("gamedata/ghscr.sgs").size(), 100u) << "written also when nothing changed";
    EXPECT_FALSE(profileStore.hiScoresLoaded) << "the next view reads the file again";
    profileStore.loadHiScores();
    std::string names;
    for (const HiScoreEntry& e : profileStore.hiScores) {
      // The comma goes before each name but the first, to match the lists in the cases.
      if (!names.empty()) names += ',';
      names += e.name;
    }
    EXPECT_EQ(names, c.names) << "score " << c.score;
  }
}

// Nothing is loaded beforehand: the first submit has to load both files itself. The same name and
// score twice gives two entries, at places 2 and 3, with Iceberg moved to 4.
TEST_F(HiScores, SubmittingLoadsTheProfilesTooAndKeepsRepeatedPlayers) {
  profileStore.submitHiScore(makeHiScoreEntry("Ann", 600000));
  profileStore.submitHiScore(makeHiScoreEntry("Ann", 600000));
  EXPECT_TRUE(profileStore.profilesLoaded);
  EXPECT_TRUE(fileExists("gamedata/ginfo.sgs"));
  profileStore.loadHiScores();
  EXPECT_STREQ(profileStore.hiScores[1].name, "Ann");
  EXPECT_STREQ(profileStore.hiScores[2].name, "Ann");
  EXPECT_STREQ(profileStore.hiScores[3].name, "Iceberg");
}

// A Modern score carries its mark in the last byte of the name field, which a Classic entry
// always leaves 0; the Classic entries of the file stay byte for byte as they were.
TEST_F(HiScores, ModernScoresAreMarkedInTheFileAndOnTheirRow) {
  profileStore.submitHiScore(makeHiScoreEntry("Classic", 700000));
  const std::string classicOnly = fileBytes("gamedata/ghscr.sgs");
  ASSERT_EQ(classicOnly.size(), 100u);
  // Byte 15 is the last of the 16 name bytes in each entry of 20.
  for (int i = 0; i < kHiScoreEntries; ++i) EXPECT_EQ(classicOnly[size_t(i * 20 + 15)], 0) << i;

  gameDifficulty = Difficulty::modern;
  activeProfile = PlayerProfile{};
  // 15 characters fill all of the field before the mark, so a name cut too late would overwrite
  // it.
  std::snprintf(activeProfile.name, sizeof activeProfile.name, "Fifteen letters");
  activeProfile.score = 600000;
  submitActiveProfileScore();
  // Set back before the table is read, so the mark found below comes from the file and not from
  // the present difficulty.
  gameDifficulty = Difficulty::classic;
  const std::string both = fileBytes("gamedata/ghscr.sgs");
  ASSERT_EQ(both.size(), 100u);
  // Rex Dee, Classic, the Modern entry, Iceberg, Vortex: the first two as before.
  EXPECT_EQ(both.substr(0, 40), classicOnly.substr(0, 40));
  // The name is followed by the mark 0x4d in byte 15, then by the score with its low byte first:
  // 0x000927c0 is 600000.
  EXPECT_EQ(both.substr(40, 20), std::string("Fifteen letters\x4d\xc0\x27\x09\0", 20));
  // Iceberg and Vortex moved down one entry of 20 bytes, and Quark dropped out.
  EXPECT_EQ(both.substr(60, 40), classicOnly.substr(40, 40));

  profileStore.loadHiScores();
  EXPECT_FALSE(profileStore.hiScores[1].modern);
  EXPECT_TRUE(profileStore.hiScores[2].modern);
  EXPECT_STREQ(profileStore.hiScores[2].name, "Fifteen letters");
  char row[64];
  formatHiScoreRow(2, profileStore.hiScores[1], row, sizeof row);
  EXPECT_STREQ(row, "(2.Classic      00700000)");
  formatHiScoreRow(3, profileStore.hiScores[2], row, sizeof row);
  // The row cuts the name to 12 characters, though the entry keeps all 15, and puts the M after
  // the score.
  EXPECT_STREQ(row, "(3.Fifteen lett 00600000 M)");
}

// The entry keeps 15 characters and a NUL, and a row shows 12 of them. Decoding must cope with a
// name that has no NUL and with a file that ends inside an entry.
TEST(HiScoreTable, NamesAreCutToTheirFieldAndRowsToTwelveCharacters) {
  const HiScoreEntry e = makeHiScoreEntry("A name of twenty ch", 123);
  EXPECT_STREQ(e.name, "A name of twent");
  EXPECT_EQ(std::strlen(e.name), 15u);
  char row[64];
  formatHiScoreRow(3, e, row, sizeof row);
  EXPECT_STREQ(row, "(3.A name of tw 00000123)");

  HiScoreTable t;
  defaultHiScores(t);
  uint8_t image[kHiScoreFileBytes];
  encodeHiScores(t, image);
  // The score of 1000000 is 0x000f4240, stored from the low byte up.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(image), 20),
            std::string("Rex Dee\0\0\0\0\0\0\0\0\0\x40\x42\x0f\0", 20));
  // Fills all 16 name bytes of the second entry. Decoding has to end the name itself, which leaves
  // 15 characters, and must not run on into the score.
  std::memset(image + 20, 'X', 16);  // a name without its NUL
  HiScoreTable back;
  // 50 bytes are two whole entries and 10 bytes of the third, enough for "Vortex" and its NUL but
  // not for the score, which begins at byte 56.
  decodeHiScores(image, 50, back);  // a short file: the third entry is cut after its name
  EXPECT_EQ(std::strlen(back[1].name), 15u);
  EXPECT_EQ(back[1].score, 500000);
  EXPECT_STREQ(back[2].name, "Vortex");
  EXPECT_EQ(back[2].score, 0) << "the entry's score bytes were not there; the table held 0";
}

}  // namespace
}  // namespace hxd
