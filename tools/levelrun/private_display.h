#pragma once
// An X server of the runner's own (Xvfb) for runs without a visible display: the game keeps its
// double-buffered window, nobody sees it. The server ends with the runner, whether the runner
// returns, calls exit() (the game's fatal errors) or dies of a signal.
#include <string>

namespace hxd {

class PrivateDisplay {
 public:
  PrivateDisplay() = default;
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // Starts Xvfb with one screen of width x height and sets DISPLAY to it. False with a reason.
  bool start(int width, int height, std::string& error);

 private:
  int pid_ = -1;
};

}  // namespace hxd
