#pragma once
// The pictures of a few models side by side in one texture, so that a run of their sprites and
// pieces showing different pictures is one draw: on the CPU rasteriser every bind and list call
// of a small sprite costs more than the pixels it covers. The sheet keeps each picture's texels,
// its wrapping at the edges and its mipmaps (tiles of powers of two, the chain cut where the
// smallest picture's own ends), and the draws keep their order, so the picture is the one the
// models' own lists give, but for the rounding of corners placed on the CPU instead of by the
// matrix.
#include <cstdint>
#include <vector>

#include "assets/du2_file.h"

namespace hxd {

// Where a model is drawn, built as the GL matrix calls build it (column-major), for corners placed
// on the CPU.
struct Placement {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Placement& translate(float x, float y, float z);
  Placement& rotate(float degrees, int axis);  // axis 0 x, 1 y, 2 z
  Placement& scale(float x, float y, float z);
};

class SpriteSheet {
 public:
  // Fixed texture names, above the fonts' and the models': a level load never reuses them.
  static constexpr uint32_t kFirstTextureName = 30000;

  SpriteSheet() = default;
  SpriteSheet(const SpriteSheet&) = delete;
  SpriteSheet& operator=(const SpriteSheet&) = delete;

  // Takes a compiled model's triangles and pictures, while its record still holds them; the
  // part's number, or -1 for a model the sheet cannot stand for (no pictures, texture
  // coordinates beyond one picture). `ownTextures`: the model's list binds picture g for group g
  // (a GameObj); otherwise the draw picks the picture of the whole model (an AnimatedModel).
  int addModel(const GameObjData& data, bool ownTextures);
  // Uploads the sheet once every part is in, and draws it once every way play draws sheets (see
  // warmWay) unless `warmNow` is false. Unusable when any part was refused.
  void upload(uint32_t textureName, bool warmNow = true);
  // The renderer builds its programs for a way of drawing when it first meets it. Way `way` (0 ..
  // kWarmWays - 1: lit or unlit, drawn directly or through a display list) draws part 0's first
  // picture once into the scissored lower-left pixel and puts back everything it touches.
  static constexpr int kWarmWays = 4;
  void warmWay(int way) const;
  void release();
  bool usable() const { return usable_; }
  // Pictures of a part (0 for a part that is not there).
  int32_t frames(int part) const;

  // Binds the sheet and opens one batch of triangles, gathered and drawn from one vertex array.
  void begin() const;
  // The part's triangles showing picture `frame`, scaled by (sx, sy) in x and y and then moved
  // to (x, y, z), as translate-then-scale around a draw of the model would place them.
  void add(int part, int32_t frame, float x, float y, float z, float sx, float sy) const;
  // The same under an affine matrix, column-major as GL keeps one (the last row 0, 0, 0, 1).
  void add(int part, int32_t frame, const float matrix[16]) const;
  void add(int part, int32_t frame, const Placement& p) const { add(part, frame, p.m); }
  void end() const;

 private:
  struct Corner {
    float x, y, z;  // the model's vertex
    float s, t, r;  // its texture coordinate within one picture
    float colour[3];
    int32_t group;
  };
  struct Part {
    std::vector<Corner> corners;  // 3 per triangle, in the list's order
    const uint8_t* images = nullptr;
    int32_t frames = 0, size = 0, bytesPerTexel = 0;
    int32_t firstTile = 0;
    bool colours = false, ownTextures = false;
  };
  // Where picture `frame` of a part lies on the sheet, in texture coordinates.
  void tile(const Part& p, int32_t frame, float& s0, float& t0, float& span) const;
  void emit(const Part& p, int32_t frame, const float m[16]) const;
  void flush() const;

  // The open batch: a fixed array, allocated with the sheet and drawn whenever it is full, so that
  // a frame allocates nothing.
  struct Vertex {
    float s, t, r;
    float colour[3];
    float normal[3];
    float x, y, z;
  };
  static constexpr size_t kBatchVertices = 1536;  // a multiple of 3: whole triangles
  mutable std::vector<Vertex> batch_;
  mutable size_t used_ = 0;

  std::vector<Part> parts_;
  bool refused_ = false;
  bool usable_ = false;
  uint32_t name_ = 0;
  int32_t cell_ = 0;  // edge of one tile: twice the largest picture
  int32_t columns_ = 1, rows_ = 1;
};

// A stretch of draws that goes through the sheet while it can: the batch opens at the first draw
// the sheet takes, closes before one it cannot take (drawn the model's own way) and at the end.
class SheetRun {
 public:
  SheetRun(const SpriteSheet& sheet, bool wanted) : sheet_(sheet), wanted_(wanted) {}
  ~SheetRun() { close(); }
  SheetRun(const SheetRun&) = delete;
  SheetRun& operator=(const SheetRun&) = delete;
  // True when the sheet draws picture `frame` of `part`: the batch is open for it. False when the
  // caller draws it the model's own way: the batch is closed.
  bool takes(int part, int32_t frame) {
    const bool ok = wanted_ && sheet_.usable() && frame >= 0 && frame < sheet_.frames(part);
    if (ok && !open_) sheet_.begin();
    if (!ok) close();
    open_ = ok;
    return ok;
  }
  void close() {
    if (open_) sheet_.end();
    open_ = false;
  }

 private:
  const SpriteSheet& sheet_;
  bool wanted_;
  bool open_ = false;
};

}  // namespace hxd
