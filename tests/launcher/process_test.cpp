// Starting programs and documents: arguments arrive untouched, the started process is on its
// own, and failures to start are told apart from success.
#include "platform/process.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/launcher/support/launcher_fixture.h"

namespace hxd {
namespace {

// A script that writes its arguments, one a line, then its parent and session ids.
void writeRecorder(const test::TempDir& dir, const std::string& name) {
  const std::string out = (dir.path() / (name + ".out")).string();
  // The script writes to a .tmp file and renames it last, so a reader finds either no .out or a
  // complete one. printf repeats its format for each argument, and the quoted "$@" keeps spaces
  // and empty arguments. The sed cuts the stat line after its last ") ", because a program name
  // may hold spaces; $2 is then the parent and $4 the session.
  dir.write(name,
            "#!/bin/sh\n"
            "printf '%s\\n' \"$@\" > '" +
                out +
                ".tmp'\n"
                "set -- $(cat /proc/$$/stat | sed 's/.*) //')\n"
                "echo \"ppid=$2 sid=$4\" >> '" +
                out +
                ".tmp'\n"
                "mv '" +
                out + ".tmp' '" + out + "'\n");
  // TempDir::write creates a file without execute permission, so the script could not be started
  // without this.
  chmod((dir.path() / name).c_str(), 0755);
}

// Waits for a recorder's output; empty after 5 s.
std::string waitForOutput(const test::TempDir& dir, const std::string& name) {
  for (int i = 0; i < 500; ++i) {
    std::string s = dir.read(name + ".out");
    // A file that does not exist yet reads as an empty string, so one check covers both cases.
    if (!s.empty()) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

TEST(DetachedProcess, ArgumentsArriveAsGivenWithoutAShell) {
  test::TempDir dir;
  writeRecorder(dir, "rec");
  // Pasted unquoted into a shell command, these would be split, run, expanded or, for the empty
  // one, dropped.
  const std::vector<std::string> args = {"two words", "$(touch pwned)", "; echo x", "*", "-h", ""};
  ASSERT_TRUE(startDetachedProcess((dir.path() / "rec").string(), args));
  const std::string out = waitForOutput(dir, "rec");
  std::string expected;
  for (const std::string& a : args) expected += a + "\n";
  // Just the front is compared because the ppid line follows; the empty argument counts as a bare
  // newline.
  EXPECT_EQ(out.substr(0, expected.size()), expected);
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST(DetachedProcess, StartedProgramIsNeitherOurChildNorInOurSession) {
  test::TempDir dir;
  writeRecorder(dir, "rec");
  ASSERT_TRUE(startDetachedProcess((dir.path() / "rec").string(), {}));
  const std::string out = waitForOutput(dir, "rec");
  // On an empty string find gives npos and substr would throw, so the test stops here first. With
  // no arguments printf still writes one blank line, hence the search for "ppid=".
  ASSERT_FALSE(out.empty());
  std::istringstream in(out.substr(out.find("ppid=")));
  std::string ppid, sid;
  in >> ppid >> sid;
  EXPECT_NE(ppid, "ppid=" + std::to_string(getpid()));
  EXPECT_NE(sid, "sid=" + std::to_string(getsid(0)));
  // The intermediate process has been reaped: nothing is left for us to wait for.
  errno = 0;
  // A result of 0 would mean a child is still running and a pid one that had not been collected;
  // -1 with ECHILD means there is no child at all.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(DetachedProcess, ProgramsThatCannotRunReportFalse) {
  test::TempDir dir;
  dir.write("plain.txt", "not a program");
  EXPECT_FALSE(startDetachedProcess((dir.path() / "missing").string(), {}));
  EXPECT_FALSE(startDetachedProcess((dir.path() / "plain.txt").string(), {}));
  EXPECT_FALSE(startDetachedProcess("hxd-no-such-program-in-path", {}));
  EXPECT_FALSE(startDetachedProcess("", {}));
}

TEST(DetachedProcess, BareProgramNameMeansTheWorkingDirectory) {
  test::TempDir dir;
  writeRecorder(dir, "hxd");
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const bool started = startProgram("hxd");
  const bool startedMissing = startProgram("sh");  // in PATH, but not here
  // The working directory belongs to the whole process, so it is put back before the results are
  // checked.
  std::filesystem::current_path(old);
  EXPECT_TRUE(started);
  EXPECT_FALSE(startedMissing);
  EXPECT_FALSE(waitForOutput(dir, "hxd").empty());
}

// Points xdg-open at a recording browser, with no desktop or MIME handlers in the way.
class ScopedOpenerEnvironment {
 public:
  explicit ScopedOpenerEnvironment(const test::TempDir& dir) {
    for (const char* v : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
      set(v, (dir.path() / "xdg").string().c_str());
    for (const char* v :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
      set(v, nullptr);
    set("BROWSER", (dir.path() / "browser").string().c_str());
  }
  ~ScopedOpenerEnvironment() {
    // Undone newest first, so a name set twice would end with its oldest value.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second.first) setenv(it->first.c_str(), it->second.second.c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }

 private:
  void set(const char* name, const char* value) {
    const char* old = getenv(name);
    // The old value is copied before setenv can invalidate the pointer from getenv. The flag tells
    // a variable that was unset from one that was set but empty.
    saved_.push_back({name, {old != nullptr, old ? old : ""}});
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};

TEST(OpenDocument, HandsTheAbsolutePathToTheBrowserOfTheEnvironment) {
  test::TempDir dir;
  writeRecorder(dir, "browser");
  dir.write("gamedata/html/page 1.htm", "<p>");
  std::filesystem::create_directories(dir.path() / "xdg");
  ScopedOpenerEnvironment env(dir);
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const bool opened = openDocument("gamedata/html/page 1.htm");
  std::filesystem::current_path(old);
  ASSERT_TRUE(opened);
  const std::string out = waitForOutput(dir, "browser");
  // The recorder's first line is the browser's first argument; a path split at its space would end
  // at "page".
  EXPECT_EQ(out.substr(0, out.find('\n')), (dir.path() / "gamedata/html/page 1.htm").string());
}

}  // namespace
}  // namespace hxd
