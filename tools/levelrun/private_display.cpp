#include "tools/levelrun/private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace hxd {

namespace {
// The server of this process, for the exit handler: a fatal error ends the runner through exit(),
// which runs no destructor of run()'s locals.
pid_t serverPid = -1;

void stopServer() {
  const pid_t pid = serverPid;
  if (pid <= 0) return;
  serverPid = -1;
  kill(pid, SIGTERM);
  // It ends at once on SIGTERM; one that does not is not waited for longer than this.
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}
}  // namespace

bool PrivateDisplay::start(int width, int height, std::string& error) {
  int fds[2];
  if (pipe(fds) != 0) {
    error = "no pipe";
    return false;
  }
  char screen[32];
  std::snprintf(screen, sizeof screen, "%dx%dx24", width, height);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    error = "cannot fork";
    return false;
  }
  if (pid == 0) {
    // The server ends with the runner however the runner ends (a signal, an abort, a sanitizer's
    // exit): the kernel sends it SIGTERM when its parent dies. A parent already gone is checked
    // after asking.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(0);
    close(fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    char fd[16];
    std::snprintf(fd, sizeof fd, "%d", fds[1]);
    // No reset when the last client leaves: a client connecting during one would be dropped.
    execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  pid_ = pid;
  serverPid = pid;
  static const bool exitHandler = std::atexit(stopServer) == 0;
  (void)exitHandler;
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    error = "Xvfb did not start";
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

PrivateDisplay::~PrivateDisplay() {
  if (pid_ <= 0) return;
  if (serverPid == pid_) stopServer();
}

}  // namespace hxd
