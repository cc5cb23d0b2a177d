#pragma once
// A GL compatibility context without a visible game window, for tools and tests. With a display
// named in the environment it draws into a hidden window on it; without one it uses SDL's
// offscreen driver, chosen explicitly. Read the picture back with glReadPixels before any swap
// (readBuffer() names the buffer that holds it).
#include <cstdint>
#include <string>
#include <vector>

namespace hxd {

class OffscreenGl {
 public:
  // `shown` maps the window, so that a swap costs what it costs in the game (benchmarks).
  OffscreenGl(int width, int height, bool shown = false);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  bool valid() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }  // why valid() is false
  int width() const { return width_; }
  int height() const { return height_; }
  bool doubleBuffered() const { return doubleBuffered_; }
  const std::string& driver() const { return driver_; }  // "x11", "offscreen", ...
  unsigned readBuffer() const;  // GL_BACK when double buffered, else GL_FRONT

  void makeCurrent();
  void swap();
  // The current picture as RGBA rows, bottom row first (GL order).
  std::vector<uint8_t> readPixels() const;

 private:
  void* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool doubleBuffered_ = false;
  std::string driver_;
  std::string error_;
};

}  // namespace hxd
