#include "common/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace hxd {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hxd_whole_file_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool leftovers() const {
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      if (e.path().extension() == ".tmp") return true;
    return false;
  }
  fs::path dir_;
};

TEST_F(WholeFile, WritesThroughMissingFoldersAndReplacesAnOldFile) {
  const fs::path p = dir_ / "a" / "b" / "model.du2";
  const std::string bytes("\x00\x01zero byte inside", 17);
  ASSERT_TRUE(writeWholeFile(p, bytes));
  EXPECT_EQ(contents(p), bytes);
  ASSERT_TRUE(writeWholeFile(p, "short"));
  EXPECT_EQ(contents(p), "short");
  EXPECT_FALSE(leftovers());
}

TEST_F(WholeFile, FailuresSayWhyAndLeaveNothingBehind) {
  fs::create_directories(dir_ / "taken");
  std::ofstream(dir_ / "plain") << "a file, not a folder";
  struct Case {
    fs::path path;
    const char* why;
  } cases[] = {
      {dir_ / "taken", "cannot write"},                 // a folder stands where the file must go
      {dir_ / "plain" / "inner.bin", "cannot create"},  // a file stands where a folder must go
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string why;
    EXPECT_FALSE(writeWholeFile(c.path, "bytes", &why));
    EXPECT_EQ(why, std::string(c.why) + " " + c.path.string());
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_EQ(contents(dir_ / "plain"), "a file, not a folder");
  EXPECT_FALSE(leftovers());
}

}  // namespace
}  // namespace hxd
