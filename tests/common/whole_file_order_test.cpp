// The order a whole-file write keeps, watched step by step: the temporary is synced before it
// replaces the old name, and the folder is synced after, or a power cut can bring back the old
// file or leave an empty one under the new name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/whole_file.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

struct Seen {
  WholeFileStep step;
  std::string target;  // what the file's own name held right after the step
};
std::vector<Seen> seen;
fs::path watched;

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void note(WholeFileStep step) { seen.push_back({step, contents(watched)}); }

class WholeFileOrder : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hxd_order_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    watched = dir / "SGS.DAT";
    seen.clear();
    watchWholeFileSteps(note);
  }
  void TearDown() override {
    watchWholeFileSteps(nullptr);
    injectWholeFileFault(WholeFileStep::Create, 0);
    fs::remove_all(dir);
  }
  fs::path dir;
};

std::vector<WholeFileStep> steps() {
  std::vector<WholeFileStep> s;
  for (const Seen& x : seen) s.push_back(x.step);
  return s;
}

TEST_F(WholeFileOrder, SyncBeforeTheRenameAndTheFolderAfter) {
  ASSERT_TRUE(writeWholeFile(watched, "old"));
  seen.clear();
  ASSERT_TRUE(writeWholeFile(watched, "new bytes"));
  using S = WholeFileStep;
  EXPECT_EQ(steps(),
            (std::vector<S>{S::Create, S::Write, S::Sync, S::Close, S::Rename, S::SyncFolder}));
  // The old file is there, whole, until the rename; the new one from the rename on.
  for (const Seen& x : seen)
    EXPECT_EQ(x.target, x.step == S::Rename || x.step == S::SyncFolder ? "new bytes" : "old")
        << int(x.step);
}

TEST_F(WholeFileOrder, AFailedSyncNeverReachesTheRename) {
  ASSERT_TRUE(writeWholeFile(watched, "old"));
  seen.clear();
  injectWholeFileFault(WholeFileStep::Sync, EIO);
  EXPECT_FALSE(writeWholeFile(watched, "new"));
  using S = WholeFileStep;
  EXPECT_EQ(steps(), (std::vector<S>{S::Create, S::Write}));
  EXPECT_EQ(contents(watched), "old");
}

}  // namespace
}  // namespace hxd
