// Process start on POSIX: double fork so the started program is reparented away from us and
// never becomes our zombie; a close-on-exec pipe reports whether the exec itself succeeded.
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace hxd {

namespace {

// Runs in the forked child: only async-signal-safe calls (no allocation) from here on.
[[noreturn]] void execOrReport(char* const* argv, int reportFd) {
  // Our own signal state must not leak into the new program.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD, SIGHUP}) signal(s, SIG_DFL);
  // Descriptors we hold (the X connection, the audio device) are not the program's business.
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != reportFd) fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  execvp(argv[0], argv);
  int err = errno;
  ssize_t ignored = write(reportFd, &err, sizeof err);
  (void)ignored;
  _exit(127);
}

}  // namespace

bool startDetachedProcess(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return false;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    setsid();  // a session of its own: no signals from our terminal or process group
    pid_t grandchild = fork();
    if (grandchild < 0) {
      int err = errno;
      ssize_t ignored = write(fds[1], &err, sizeof err);
      (void)ignored;
      _exit(127);
    }
    if (grandchild == 0) execOrReport(argv.data(), fds[1]);
    _exit(0);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  do {
    n = read(fds[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  close(fds[0]);
  return n == 0;  // EOF without a report: the exec went through
}

bool startProgram(const std::filesystem::path& program) {
  std::string p = program.string();
  // execvp would search PATH for a bare name; a program in the working directory is meant.
  if (p.find('/') == std::string::npos) p = "./" + p;
  return startDetachedProcess(p, {});
}

std::string fileUri(const std::filesystem::path& absolute) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : absolute.string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += char(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// A URI rather than a path: handed a path, some handler chains open a copy or a link elsewhere
// (a path with a space, say), and a help page's relative links then lead nowhere.
bool openDocument(const std::filesystem::path& document) {
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(document, ec).lexically_normal();
  if (ec) return false;
  return startDetachedProcess("xdg-open", {fileUri(abs)});
}

}  // namespace hxd
