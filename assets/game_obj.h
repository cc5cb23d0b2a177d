#pragma once
// A static model: the texture of each group is bound inside its display list, so drawing is
// one list call.
#include <cstdint>
#include <string_view>

#include "assets/du2_file.h"

namespace hxd {

// True when every texel the model's list binds is opaque (RGB pictures, or RGBA ones whose alpha
// is full everywhere) and it has groups to draw: blended over anything, it gives its own colour.
// Its vertex colours are opaque by construction (the lists set RGB only).
bool drawsOpaque(const GameObjData& data);

class GameObj {
 public:
  GameObj() = default;
  GameObj(const GameObj&) = delete;
  GameObj& operator=(const GameObj&) = delete;
  ~GameObj();

  // Reads the model (a missing or unreadable file ends the game).
  void load(std::string_view file, uint32_t listId, bool useFileNormals);
  // Uploads the textures under the next counter names and compiles the list.
  void compile();
  void draw() const;
  void release();

  GameObjData data;
  uint32_t listId = 0;
  int32_t textureBase = 0;
  bool useFileNormals = false;
  bool released = false;
  bool opaque = false;  // drawsOpaque(data), kept from compile on

 private:
  bool compiled_ = false;  // there is a list of ours to delete
};

}  // namespace hxd
