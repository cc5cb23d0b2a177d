#pragma once
// The pictures of one animated model side by side in one texture, so that a run of its sprites
// showing different pictures is one draw: on the CPU rasteriser every bind and list call of a
// small sprite costs more than the pixels it covers. The sheet keeps each picture's mipmaps (its
// tiles are powers of two and the chain stops where a picture's own stops) and its texels, and
// the sprites keep their order, so the picture is the one the model's own draws give, but for the
// rounding of positions moved and scaled on the CPU instead of by the matrix.
#include <cstdint>
#include <vector>

#include "assets/animated_model.h"

namespace hxd {

class SpriteSheet {
 public:
  // Fixed texture names, above the fonts' and the models': a level load never reuses them.
  static constexpr uint32_t kFirstTextureName = 30000;

  SpriteSheet() = default;
  SpriteSheet(const SpriteSheet&) = delete;
  SpriteSheet& operator=(const SpriteSheet&) = delete;

  // After the model's compile, while its record still holds the pictures. A model the sheet
  // cannot stand for (no pictures, texture coordinates beyond one picture) leaves it unusable and
  // its owner draws the model's own way.
  void build(const AnimatedModel& model, uint32_t textureName);
  // Forgets the model; the texture name stays reserved, as model textures do.
  void release();
  bool usable() const { return usable_; }
  int32_t frames() const { return frames_; }

  // Binds the sheet and opens one batch of triangles.
  void begin() const;
  // The model's triangles showing picture `frame` (0 to frames - 1), scaled by (sx, sy) in x and
  // y and then moved to (x, y, z), as translate-then-scale around a draw of the model would.
  void add(int32_t frame, float x, float y, float z, float sx, float sy) const;
  void end() const;

 private:
  struct Corner {
    float x, y, z;  // the model's vertex
    float s, t, r;  // its texture coordinate within one picture
    float colour[3];
  };
  std::vector<Corner> corners_;  // 3 per triangle, in the list's order
  bool colours_ = false;
  bool usable_ = false;
  uint32_t name_ = 0;
  int32_t frames_ = 0;
  int32_t columns_ = 1, rows_ = 1;
};

}  // namespace hxd
