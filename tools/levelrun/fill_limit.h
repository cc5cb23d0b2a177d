#pragma once
// The fill limit of a GL context: a frame that is one full-screen quad in the game's projection,
// textured, fogged and lit, opaque (blending off), then the swap. Frame benchmarks read their
// figures against it.
#include <GL/gl.h>

namespace hxd {

// The quad of a fill-limit frame. Mipmapped with the default filters (nearest mipmap, linear)
// the quad samples its picture as the game's surfaces do; the older reference sampled one level,
// linearly, which is cheaper per pixel than any surface of the game.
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
};

// The median time of `frames` fill-limit frames in the game window (the swap and a finish
// included).
double fillLimitMs(int frames);

}  // namespace hxd
