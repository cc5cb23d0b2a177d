// Starting programs and documents: arguments arrive untouched, the started process is on its
// own, and failures to start are told apart from success.
#include "platform/process.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
  // This path is pasted between single quotes in the script, so it must not contain a single quote
  // itself.
  const std::string out = (dir.path() / (name + ".out")).string();
  // The arguments are printed first because `set --` then replaces them with the fields of the
  // stat line. The sed pattern is greedy and cuts through the last ") ", so a program name with
  // spaces or brackets does not shift the fields: "812 (rec) S 1 812 812" leaves "S 1 812 812",
  // where $2 is the parent and $4 the session. Everything goes to a .tmp file that is renamed
  // last, so a reader polling for the .out file never sees half of it.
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
  // The script is started by its path, which needs the execute bit.
  chmod((dir.path() / name).c_str(), 0755);
}

// Waits for a recorder's output; empty after 5 s.
std::string waitForOutput(const test::TempDir& dir, const std::string& name) {
  // Polling is the way to wait here: the started program is not a child of the test, so waitpid
  // cannot be used for it.
  for (int i = 0; i < 500; ++i) {
    std::string s = dir.read(name + ".out");
    if (!s.empty()) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

TEST(DetachedProcess, ArgumentsArriveAsGivenWithoutAShell) {
  test::TempDir dir;
  writeRecorder(dir, "rec");
  // Each of these would change if a shell read it unquoted: split at the space, run as a
  // substitution, cut at the semicolon, expanded to file names, or, for the empty one, lost. "-h"
  // checks that an argument that looks like an option is passed on too.
  const std::vector<std::string> args = {"two words", "$(touch pwned)", "; echo x", "*", "-h", ""};
  ASSERT_TRUE(startDetachedProcess((dir.path() / "rec").string(), args));
  const std::string out = waitForOutput(dir, "rec");
  std::string expected;
  for (const std::string& a : args) expected += a + "\n";
  // Only the front is compared, since the line with the ids follows. The empty argument still
  // counts, as a blank line.
  EXPECT_EQ(out.substr(0, expected.size()), expected);
  // Had the substitution run, the file would be in the working directory of the started program,
  // so both likely places are checked.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST(DetachedProcess, StartedProgramIsNeitherOurChildNorInOurSession) {
  test::TempDir dir;
  writeRecorder(dir, "rec");
  ASSERT_TRUE(startDetachedProcess((dir.path() / "rec").string(), {}));
  const std::string out = waitForOutput(dir, "rec");
  ASSERT_FALSE(out.empty());
  // With no arguments printf still prints one blank line, so the ids are searched for and not
  // taken from the start. The output must not be empty here, or substr would throw.
  std::istringstream in(out.substr(out.find("ppid=")));
  std::string ppid, sid;
  in >> ppid >> sid;
  EXPECT_NE(ppid, "ppid=" + std::to_string(getpid()));
  EXPECT_NE(sid, "sid=" + std::to_string(getsid(0)));
  // The intermediate process has been reaped: nothing is left for us to wait for.
  errno = 0;
  // With WNOHANG a child still running would give 0 and one not yet reaped its process id. Only a
  // process with no children at all gets -1 with ECHILD, so this test must not have started others
  // of its own.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(DetachedProcess, ProgramsThatCannotRunReportFalse) {
  test::TempDir dir;
  dir.write("plain.txt", "not a program");
  // Four different ways to fail: a path that does not exist, a file that is no program, a bare
  // name not found on PATH, and an empty name.
  EXPECT_FALSE(startDetachedProcess((dir.path() / "missing").string(), {}));
  EXPECT_FALSE(startDetachedProcess((dir.path() / "plain.txt").string(), {}));
  EXPECT_FALSE(startDetachedProcess("hxd-no-such-program-in-path", {}));
  EXPECT_FALSE(startDetachedProcess("", {}));
}

TEST(DetachedProcess, BareProgramNameMeansTheWorkingDirectory) {
  test::TempDir dir;
  writeRecorder(dir, "hxd");
  // The working directory belongs to the whole process, so the results are kept in variables and
  // the old directory is restored before anything is checked.
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const bool started = startProgram("hxd");
  const bool startedMissing = startProgram("sh");  // in PATH, but not here
  std::filesystem::current_path(old);
  EXPECT_TRUE(started);
  EXPECT_FALSE(startedMissing);
  EXPECT_FALSE(waitForOutput(dir, "hxd").empty());
}

TEST(OpenDocument, FileUrisEncodeEverythingButThePlainCharacters) {
  // Encoding goes byte by byte with upper-case hex digits, so the two UTF-8 bytes of an accented
  // letter become two escapes, as in %C3%A9. A percent sign is escaped as well, to %25, while
  // slashes stay as they are.
  const struct {
    const char* path;
    const char* uri;
  } cases[] = {
      {"/games/hexadrome/gamedata/html/index.htm",
       "file:///games/hexadrome/gamedata/html/index.htm"},
      {"/home/ann/My Games/page 1.htm", "file:///home/ann/My%20Games/page%201.htm"},
      {"/tmp/a#b?c%d&e+f.htm", "file:///tmp/a%23b%3Fc%25d%26e%2Bf.htm"},
      {"/tmp/\xc3\xa9t\xc3\xa9 ~x_y-z.htm", "file:///tmp/%C3%A9t%C3%A9%20~x_y-z.htm"},
      {"/tmp/'quote'\"", "file:///tmp/%27quote%27%22"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileUri(c.path), c.uri) << c.path;
}

// Sets PATH to `first` and then what it was, for the life of the object.
class ScopedPathFirst {
 public:
  explicit ScopedPathFirst(const std::filesystem::path& first) {
    const char* old = getenv("PATH");
    // Remembered apart from the value, because an unset PATH and an empty one have to be restored
    // differently.
    had_ = old != nullptr;
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    if (old) old_ = old;
    // The old entries stay behind the new one so that the recorder script still finds cat, sed and
    // mv.
    setenv("PATH", (first.string() + ":" + (had_ ? old_ : "/usr/bin:/bin")).c_str(), 1);
  }
  ~ScopedPathFirst() {
    if (had_) setenv("PATH", old_.c_str(), 1);
    else unsetenv("PATH");
  }

 private:
  bool had_ = false;
  std::string old_;
};

// What the handler gets for a relative path with spaces, whatever the machine's handler chain
// would make of it: one argument, the document's absolute file:// URI.
TEST(OpenDocument, HandsTheFirstXdgOpenOnPathTheDocumentsUri) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "bin");
  // The slash in the name puts the script and its output both in the bin folder.
  writeRecorder(dir, "bin/xdg-open");
  dir.write("My Games/gamedata/html/page 1.htm", "<p>");
  // Declared after `dir`, so PATH is back to its old value before the temporary directory goes
  // away.
  ScopedPathFirst path(dir.path() / "bin");
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path() / "My Games");
  // The ".." is deliberate: the expected URI below has it resolved, along with the working
  // directory put in front.
  const bool opened = openDocument("gamedata/html/../html/page 1.htm");
  std::filesystem::current_path(old);
  ASSERT_TRUE(opened);
  const std::string out = waitForOutput(dir, "bin/xdg-open");
  ASSERT_FALSE(out.empty()) << "the handler never ran";
  // The temporary folder goes through fileUri too, so the comparison holds whatever characters its
  // name has.
  const std::string folder = fileUri(dir.path());
  EXPECT_EQ(out.substr(0, out.find('\n')), folder + "/My%20Games/gamedata/html/page%201.htm");
  // Had "page 1.htm" been split at its space, there would be three lines or more.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << "one argument, then the ids: " << out;
}

TEST(OpenDocument, NoHandlerOnPathIsAFailure) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "empty");
  const char* old = getenv("PATH");
  // A copy, as the setenv that follows may overwrite what getenv pointed to.
  const std::string kept = old ? old : "";
  setenv("PATH", (dir.path() / "empty").c_str(), 1);
  // Kept in a variable so that PATH is restored before the check.
  const bool opened = openDocument("page.htm");
  if (old) setenv("PATH", kept.c_str(), 1);
  else unsetenv("PATH");
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace hxd
