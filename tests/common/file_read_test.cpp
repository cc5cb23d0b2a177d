#include "common/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace hxd {
namespace {

namespace fs = std::filesystem;

class FileRead : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hxd_file_read_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path write(const char* name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  fs::path dir_;
};

// Whatever lies at the path, the read returns at once: a FIFO without a writer or an endless
// device never holds it, and nothing but a regular file within its cap is taken.
TEST_F(FileRead, OnlyRegularFilesWithinTheCapAreRead) {
  const fs::path regular = write("regular.bin", "0123456789");
  const fs::path empty = write("empty.bin", "");
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder");
  const struct {
    fs::path path;
    size_t cap;
    FileReadResult want;
    const char* why;
    const char* bytes;
  } cases[] = {
      {regular, 10, FileReadResult::ok, "", "0123456789"},
      {regular, 1000, FileReadResult::ok, "", "0123456789"},
      {empty, 10, FileReadResult::ok, "", ""},
      {regular, 9, FileReadResult::tooLarge, "larger than 9 bytes", ""},
      {fifo, 1000, FileReadResult::notRegular, "not a regular file", ""},
      {dir_ / "folder", 1000, FileReadResult::notRegular, "not a regular file", ""},
      {"/dev/zero", 1000, FileReadResult::notRegular, "not a regular file", ""},
      {"/dev/null", 1000, FileReadResult::notRegular, "not a regular file", ""},
      {dir_ / "none.bin", 1000, FileReadResult::missing, "No such file or directory", ""},
      {dir_ / "none" / "x.bin", 1000, FileReadResult::missing, "No such file or directory", ""},
      {regular / "x", 1000, FileReadResult::failed, "Not a directory", ""},
  };
  for (const auto& c : cases) {
    std::string out = "left over";
    std::string why;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(readFileBounded(c.path, c.cap, out, &why), c.want) << c.path << " cap " << c.cap;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
    EXPECT_EQ(out, c.bytes) << c.path;
  }
}

TEST_F(FileRead, FirstBytesOnlyTakesTheHeadOfALargerFile) {
  const fs::path p = write("long.bin", "abcdefghij");
  std::string out;
  EXPECT_EQ(readFileBounded(p, 4, out, nullptr, true), FileReadResult::ok);
  EXPECT_EQ(out, "abcd");
  EXPECT_EQ(readFileBounded(p, 40, out, nullptr, true), FileReadResult::ok);
  EXPECT_EQ(out, "abcdefghij");
  // Still only regular files.
  EXPECT_EQ(readFileBounded("/dev/zero", 4, out, nullptr, true), FileReadResult::notRegular);
}

// The size is taken from the file, not trusted: a file far above the cap is refused before it
// is read (a sparse file of a gigabyte costs no time), and one that holds more than its
// reported size (as files under /proc do) is refused when the read passes the cap.
TEST_F(FileRead, TheCapHoldsWhateverSizeTheFileReports) {
  const fs::path sparse = dir_ / "sparse.bin";
  { std::ofstream(sparse, std::ios::binary); }
  fs::resize_file(sparse, uintmax_t(1) << 30);
  std::string out;
  std::string why;
  EXPECT_EQ(readFileBounded(sparse, 1 << 20, out, &why), FileReadResult::tooLarge);
  EXPECT_EQ(why, "larger than 1048576 bytes");
  EXPECT_TRUE(out.empty());

  struct stat st {};
  if (::stat("/proc/self/status", &st) == 0 && st.st_size == 0) {
    EXPECT_EQ(readFileBounded("/proc/self/status", 16, out, &why), FileReadResult::tooLarge);
    EXPECT_EQ(readFileBounded("/proc/self/status", 1 << 20, out, &why), FileReadResult::ok);
    EXPECT_NE(out.find("Name:"), std::string::npos);
  }
}

TEST_F(FileRead, GamePathsAreLookedUpWithoutRegardToCase) {
  fs::create_directories(dir_ / "gamedata" / "Music");
  std::ofstream(dir_ / "gamedata" / "Music" / "A.SGM", std::ios::binary) << "module";
  std::string out;
  EXPECT_EQ(readGameFileBounded("GAMEDATA\\music\\a.sgm", 100, out, nullptr, dir_),
            FileReadResult::ok);
  EXPECT_EQ(out, "module");
  EXPECT_EQ(readGameFileBounded("gamedata\\music\\b.sgm", 100, out, nullptr, dir_),
            FileReadResult::missing);
}

// The records read in place (setup and save files) open as fopen opens them, except that a FIFO
// or a device is refused rather than read, which could wait forever.
TEST_F(FileRead, RecordsOpenInPlaceOnlyWhenTheyCanBeRead) {
  const fs::path regular = write("gsetup.sgs", "1111");
  const fs::path fifo = dir_ / "ginfo.sgs";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    fs::path path;
    const char* mode;
    bool opens;
    int error;
  };
  const Case cases[] = {
      {regular, "r+b", true, 0},          {regular, "rb", true, 0},
      {fifo, "r+b", false, EINVAL},       {fifo, "rb", false, EINVAL},
      {"/dev/zero", "rb", false, EINVAL}, {dir_ / "missing", "r+b", false, ENOENT},
      {dir_, "r+b", false, EISDIR},
  };
  for (const Case& c : cases) {
    errno = 0;
    std::FILE* f = openRegularFile(c.path, c.mode);
    EXPECT_EQ(f != nullptr, c.opens) << c.path << " " << c.mode;
    if (f) std::fclose(f);
    else EXPECT_EQ(errno, c.error) << c.path << " " << c.mode;
  }
}

}  // namespace
}  // namespace hxd
