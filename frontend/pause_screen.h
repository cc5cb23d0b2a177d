#pragma once
// The picture of a paused game: the last frame the World drew, kept when the pause began and
// drawn again with "PAUSED" over it on every pass until the pause ends.
#include <cstdint>
#include <vector>

namespace hxd {

class PauseScreen {
 public:
  // Reads the picture just drawn (before its swap).
  void capture();
  // The kept picture and the label; nothing of the World moves.
  void draw();
  // Forgets the picture.
  void release();
  bool captured() const { return width_ > 0; }

 private:
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

extern PauseScreen pauseScreen;

}  // namespace hxd
