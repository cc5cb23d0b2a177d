// A device that takes part of a write and then refuses the rest (here: a file size limit, as a
// full disk or a quota would): the write fails and the old file stays whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/whole_file.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WholeFileShortWrite, APartialWriteThenARefusalFailsAndKeepsTheOldFile) {
  const fs::path dir = fs::temp_directory_path() / ("hxd_short_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "ginfo.sgs";
  const std::string old(360, 'o');
  ASSERT_TRUE(writeWholeFile(file, old));

  // In a child of its own: the limit and the ignored signal must not reach the other tests.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    std::string why;
    const bool written = writeWholeFile(file, std::string(1000, 'n'), &why);
    ::_exit(written ? 1 : why.find("cannot write") != std::string::npos ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the short write counted as written; 2: another reason";
  EXPECT_EQ(contents(file), old);
  int left = 0;
  for (const auto& e : fs::directory_iterator(dir)) left += e.path() != file;
  EXPECT_EQ(left, 0) << "the temporary is gone";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hxd
