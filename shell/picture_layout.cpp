#include "shell/picture_layout.h"

#include <algorithm>
#include <cmath>

#include "shell/render_state.h"

namespace hxd {
namespace {

// The largest rectangle of shape sw:sh inside w x h, centred.
void fit(int w, int h, int sw, int sh, PictureLayout& l) {
  if (int64_t(w) * sh > int64_t(h) * sw) {
    l.height = h;
    l.width = std::max(1, int(std::lround(double(h) * sw / sh)));
  } else {
    l.width = w;
    l.height = std::max(1, int(std::lround(double(w) * sh / sw)));
  }
  l.width = std::min(l.width, w);
  l.height = std::min(l.height, h);
  l.x = (w - l.width) / 2;
  l.y = (h - l.height) / 2;
}

}  // namespace

PictureLayout pictureLayout(const PictureConfig& c, int w, int h) {
  PictureLayout l;
  w = std::max(w, 1);
  h = std::max(h, 1);
  l.width = l.renderWidth = w;
  l.height = l.renderHeight = h;
  l.aspect = kAspectRatio;
  if (!c.fitted) return l;

  int sw = c.shapeWidth, sh = c.shapeHeight;
  if (sw <= 0 || sh <= 0) sw = 4, sh = 3;
  if (c.widescreen) {
    // The 4:3 picture at the same height with more of the world on the sides; a window narrower
    // than 4:3 keeps the 4:3 picture with bars above and below.
    if (int64_t(w) * 3 >= int64_t(h) * 4) {
      l.x = l.y = 0;
      l.width = w;
      l.height = h;
    } else {
      fit(w, h, 4, 3, l);
    }
    l.aspect = kAspectRatio * (double(l.width) / l.height) / (4.0 / 3.0);
  } else {
    fit(w, h, sw, sh, l);
  }
  l.renderWidth = l.width;
  l.renderHeight = l.height;
  if (c.renderHeight > 0 && l.height > c.renderHeight) {
    l.renderHeight = c.renderHeight;
    l.renderWidth =
        std::clamp(int(std::lround(double(c.renderHeight) * l.width / l.height)), 1, l.width);
    l.scaled = true;
  }
  l.covers = !l.scaled && l.x == 0 && l.y == 0 && l.width == w && l.height == h;
  return l;
}

}  // namespace hxd
