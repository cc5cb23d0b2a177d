#pragma once
// Pieces flung out by destroyed craft, each trailing a few smoke puffs. One pool allocated per
// level.
#include <cstdint>
#include <memory>

#include "actors/sprite_sheet.h"
#include "assets/animated_model.h"
#include "assets/game_obj.h"

namespace hxd {

struct SmokePuff {
  float x = 0, y = 0, z = 0;
  int32_t frame = 0;
  bool active = false;
  float frameTimer = 0;
};

struct DebrisPiece {
  float x = 0, y = 0, z = 0;
  float vx = 0, vy = 0, vz = 0;
  float fall = 0;  // taken from vz per time unit
  float life = 0;
  float angleX = 0, angleY = 0, angleZ = 0;
  float scaleX = 0, scaleY = 0, scaleZ = 0;
  bool active = false;
  float smokeTimer = 0;
  SmokePuff puffs[5];  // newest first
};

class DebrisField {
 public:
  // A level still loaded at exit is released here; release() is idempotent.
  ~DebrisField() { release(); }
  static constexpr const char* kPieceFile = "du2\\spike.du2";
  static constexpr const char* kSmokeFile = "du2\\spikesmoke.du2";

  // Level load: both models, and a pool of groups x perBurst inactive pieces.
  void load(int32_t groups, int32_t perBurst);
  // Frees the pool and both models once.
  void release();

  // Flings out up to perBurst free pieces from (x, y, z); fewer when the pool runs short.
  void burst(float x, float y, float z);
  // Once per frame: moves, spins and draws every piece with its smoke puffs; retires the spent.
  void run();

  int32_t perBurst = 15;
  int32_t groups = 6;
  int32_t capacity = 90;
  std::unique_ptr<DebrisPiece[]> pieces;
  bool loaded = false;
  GameObj pieceModel;        // "du2\spike.du2", list 68570
  AnimatedModel smokeModel;  // "du2\spikesmoke.du2", list 68571
  // Both models' pictures on one texture: the whole field, pieces and puffs, is one draw.
  SpriteSheet sheet;
  // Off: every piece and puff is drawn through its model's list, a list call (and a bind for a
  // puff) each.
  bool batched = true;
  static constexpr uint32_t kSheetTexture = SpriteSheet::kFirstTextureName;

 private:
  int piecePart_ = -1, smokePart_ = -1;
};

extern DebrisField debris;

}  // namespace hxd
