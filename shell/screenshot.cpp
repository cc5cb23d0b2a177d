/*
 * Copies the back buffer of the current GL context into memory and writes it out as an opaque PNG,
 * returning false before any GL call if the client area has no pixels.
 */
#include "shell/screenshot.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "common/png_write.h"
#include "common/process_values.h"
#include "platform/window.h"

namespace hxd {

bool writeScreenshot(const std::filesystem::path& path) {
  int w = 0, h = 0;
  if (!getClientSize(mainWindow, w, h) || w < 1 || h < 1) return false;
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  GLint oldAlignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window has no alpha to show
  // GL delivers the bottom row first.
  return writePng(path, w, h, rgba.data(), /*bottomUp=*/true);
}

}  // namespace hxd
