/*
 * Checks that writeWholeFile either puts the complete new contents in place or reports why it
 * could not. The write goes through a temporary in the target's folder, which is renamed over the
 * old file, so most tests write an old version, provoke a failure, and then look at the reason,
 * the old contents and any temporary left behind. Some failures come from the real file system,
 * others from injectWholeFileFault, whose setting is shared by the whole process and is therefore
 * cleared after each test.
 */
#include "common/whole_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <cerrno>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hxd {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hxd_whole_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // An error of 0 means no fault, so nothing injected by one test reaches the next.
    injectWholeFileFault(WholeFileStep::Create, 0);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Searches the folders below as well, because a temporary is made beside its target and not at
  // the top of the test folder.
  bool leftovers() const {
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      if (isWholeFileTemporary(e.path().filename().string())) return true;
    return false;
  }
  fs::path dir_;
};

TEST_F(WholeFile, WritesThroughMissingFoldersAndReplacesAnOldFile) {
  const fs::path p = dir_ / "a" / "b" / "model.du2";
  // The length is passed because the text starts with a zero byte; without it the string would be
  // empty.
  const std::string bytes("\x00\x01zero byte inside", 17);
  ASSERT_TRUE(writeWholeFile(p, bytes));
  EXPECT_EQ(contents(p), bytes);
  // Shorter than the first contents, so any tail of the old bytes would show.
  ASSERT_TRUE(writeWholeFile(p, "short"));
  EXPECT_EQ(contents(p), "short");
  EXPECT_FALSE(leftovers());
}

TEST_F(WholeFile, FailuresSayWhyAndLeaveTheOldFileWholeAndNothingBehind) {
  fs::create_directories(dir_ / "taken");
  std::ofstream(dir_ / "plain") << "a file, not a folder";
  struct Case {
    fs::path path;
    const char* why;
  } cases[] = {
      {dir_ / "taken", "cannot open"},                  // a folder stands where the file must go
      {dir_ / "plain" / "inner.bin", "cannot create"},  // a file stands where a folder must go
      {"/proc/hxd-no-such-folder/file.bin",
       "cannot create"},  // a folder nobody may write, not even root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string why;
    EXPECT_FALSE(writeWholeFile(c.path, "bytes", &why));
    // Only the part before the first colon is compared, which leaves out the system's own wording.
    // This works as long as the path itself holds no colon.
    EXPECT_EQ(why.substr(0, why.find(':')), std::string(c.why) + " " + c.path.string());
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_EQ(contents(dir_ / "plain"), "a file, not a folder");
  EXPECT_FALSE(leftovers());
}

// The rename needs only the folder's permission; a file the player made read-only stays as it is.
TEST_F(WholeFile, AReadOnlyFileIsNeverReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root opens any file for writing (run unprivileged)";
  const fs::path p = dir_ / "ginfo.sgs";
  ASSERT_TRUE(writeWholeFile(p, "old"));
  fs::permissions(p, fs::perms::owner_read);
  std::string why;
  EXPECT_FALSE(writeWholeFile(p, "new", &why));
  // The refusal comes from opening the old file, before a rename could replace it.
  EXPECT_EQ(why, "cannot open " + p.string() + ": Permission denied");
  fs::permissions(p, fs::perms::owner_all);
  EXPECT_EQ(contents(p), "old");
  EXPECT_FALSE(leftovers());
}

TEST_F(WholeFile, AFolderThatIsNotWritableKeepsItsFile) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "root writes into any folder; the injected faults cover this path";
  const fs::path p = dir_ / "locked" / "ginfo.sgs";
  ASSERT_TRUE(writeWholeFile(p, "old"));
  // Without write permission the old file can still be found and opened, but no temporary can be
  // made next to it. That is why the reason is "cannot create" here and "cannot open" for a
  // read-only file.
  fs::permissions(p.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  std::string why;
  EXPECT_FALSE(writeWholeFile(p, "new", &why));
  EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
  // Write permission has to be back before TearDown, which could not remove the file from a locked
  // folder.
  fs::permissions(p.parent_path(), fs::perms::owner_all);
  EXPECT_EQ(contents(p), "old");
  EXPECT_FALSE(leftovers());
}

// A full disk, a failing device or a file system that refuses the rename, at each step in turn.
TEST_F(WholeFile, AFailureAtAnyStepBeforeTheRenameLeavesTheOldFile) {
  const fs::path p = dir_ / "ghscr.sgs";
  // The folder sync is not in this table: it comes after the rename, when the old file is already
  // gone, and has its own test.
  struct Case {
    WholeFileStep step;
    int error;
    const char* why;
  } cases[] = {
      {WholeFileStep::Create, ENOSPC, "cannot create"},
      {WholeFileStep::Write, ENOSPC, "cannot write"},
      {WholeFileStep::Sync, EIO, "cannot sync"},
      {WholeFileStep::Close, EIO, "cannot close"},
      {WholeFileStep::Rename, EXDEV, "cannot replace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Clears the fault of the turn before, as the old table must be written without one.
    injectWholeFileFault(c.step, 0);
    ASSERT_TRUE(writeWholeFile(p, "the old table"));
    injectWholeFileFault(c.step, c.error);
    std::string why;
    EXPECT_FALSE(writeWholeFile(p, "a new table, longer than the old", &why));
    // The whole message is compared: what failed, the path, and the system's text for the injected
    // error, so the error number must survive the clean-up of the temporary.
    EXPECT_EQ(why, std::string(c.why) + " " + p.string() + ": " + std::strerror(c.error));
    EXPECT_EQ(contents(p), "the old table");
    EXPECT_FALSE(leftovers());
  }
  injectWholeFileFault(WholeFileStep::Create, 0);
  EXPECT_TRUE(writeWholeFile(p, "after the fault"));
  EXPECT_EQ(contents(p), "after the fault");
}

TEST_F(WholeFile, AFolderSyncThatFailsIsReportedThoughTheNewFileIsInPlace) {
  const fs::path p = dir_ / "gsetup.sgs";
  ASSERT_TRUE(writeWholeFile(p, "old"));
  injectWholeFileFault(WholeFileStep::SyncFolder, EIO);
  std::string why;
  // False does not prove that the old file still stands. The rename has been done and only its
  // lasting through a power cut is in doubt, so a caller may find the new contents after a
  // reported failure.
  EXPECT_FALSE(writeWholeFile(p, "new", &why));
  EXPECT_EQ(why.substr(0, why.find(':')), "cannot sync the folder of " + p.string());
  EXPECT_EQ(contents(p), "new");
  EXPECT_FALSE(leftovers());
}

TEST_F(WholeFile, KeepsThePermissionsOfTheFileItReplaces) {
  const fs::path p = dir_ / "vsetup.dat";
  ASSERT_TRUE(writeWholeFile(p, "old"));
  ::chmod(p.c_str(), 0640);
  ASSERT_TRUE(writeWholeFile(p, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  // The mask takes off the file type bits. 0640 is neither 0600 nor 0644, the modes a fresh file
  // commonly gets, so it must have been carried over from the old file.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A rename onto the link's own name would put a plain file there and leave the target old, so the
// write has to follow the link and replace the file it points to.
TEST_F(WholeFile, ALinkStaysALinkAndItsTargetIsReplaced) {
  fs::create_directories(dir_ / "elsewhere");
  ASSERT_TRUE(writeWholeFile(dir_ / "elsewhere" / "ginfo.sgs", "old"));
  fs::create_directories(dir_ / "gamedata");
  fs::create_symlink(dir_ / "elsewhere" / "ginfo.sgs", dir_ / "gamedata" / "ginfo.sgs");
  ASSERT_TRUE(writeWholeFile(dir_ / "gamedata" / "ginfo.sgs", "new"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "gamedata" / "ginfo.sgs"));
  EXPECT_EQ(contents(dir_ / "elsewhere" / "ginfo.sgs"), "new");
  EXPECT_FALSE(leftovers());
}

TEST_F(WholeFile, TemporariesOfDeadWritersAreRemovedAndThoseOfLiveOnesKept) {
  // The child ends at once and is waited for, which gives a process number that no longer belongs
  // to a running process. Without the wait it would remain as a zombie, and its number would still
  // count as in use.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  const std::string deadTemp = ".ginfo.sgs.hxdtmp-" + std::to_string(dead) + "-3";
  // The parent of the test process stands in for another live writer. The number after the marker
  // is the writer's process, and the name before it is the file being written; both decide whether
  // a leftover may go.
  const std::string liveTemp = ".ginfo.sgs.hxdtmp-" + std::to_string(::getppid()) + "-0";
  const std::string otherFile = ".ghscr.sgs.hxdtmp-" + std::to_string(dead) + "-0";
  for (const std::string& n : {deadTemp, liveTemp, otherFile})
    std::ofstream(dir_ / n) << "half a fil";
  ASSERT_TRUE(writeWholeFile(dir_ / "ginfo.sgs", "five slots"));
  EXPECT_FALSE(fs::exists(dir_ / deadTemp)) << "what a crash left behind";
  EXPECT_TRUE(fs::exists(dir_ / liveTemp)) << "another writer may still be at work";
  EXPECT_TRUE(fs::exists(dir_ / otherFile)) << "another file's leftovers wait for its own writer";
  EXPECT_EQ(contents(dir_ / "ginfo.sgs"), "five slots");
}

TEST(WholeFileNames, TemporariesAreTellableFromDataFiles) {
  struct Case {
    const char* name;
    bool temporary;
  } cases[] = {
      {".ginfo.sgs.hxdtmp-123-0", true}, {"ginfo.sgs", false}, {"model.tmp", false},
      {"ginfo.sgs.hxdtmp-1-0", false},   {".hidden", false},   {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWholeFileTemporary(c.name), c.temporary) << c.name;
}

}  // namespace
}  // namespace hxd
