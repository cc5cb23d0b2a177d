#pragma once
// The fill limit of a GL context: a frame that is one full-screen quad in the game's projection,
// textured, fogged and lit, opaque (blending off), then the swap. Frame benchmarks read their
// figures against it.
#include <GL/gl.h>

namespace hxd {

// The quad of a fill-limit frame. Mipmapped with the default filters (nearest mipmap, linear) and
// minified to the ground's texel density (kTexelsPerPixel across the window: mipmap level about
// 2.5), the quad samples its picture as the game's ground does; the older reference magnified one
// level, linearly, which costs more per pixel than the ground.
constexpr float kTexelsPerPixel = 5.66f;  // 2^2.5

class FillQuad {
 public:
  explicit FillQuad(bool mipmapped = true);
  ~FillQuad();
  FillQuad(const FillQuad&) = delete;
  FillQuad& operator=(const FillQuad&) = delete;
  // Clears and draws the quad; the caller swaps.
  void draw() const;

 private:
  GLuint name_;
  bool mipmapped_;
};

// The median time of `frames` fill-limit frames in the game window (the swap and a finish
// included).
double fillLimitMs(int frames);

}  // namespace hxd
