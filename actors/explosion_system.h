#pragma once
// Explosions of destroyed craft: 30 slots, each a cluster of flickering sprites whose display
// list (2000 + slot) is rebuilt every frame.
#include <cstdint>

#include "actors/sprite_sheet.h"
#include "assets/animated_model.h"

namespace hxd {

struct Explosion {
  static constexpr int kParticles = 30;
  bool active = false;
  float x = 0, y = 0, z = 0;
  float life = 0;
  int32_t frameName[kParticles] = {};  // absolute texture names of the model
  float frameTimer[kParticles] = {};
  float frameDuration[kParticles] = {};
  float offsetX[kParticles] = {};
  float offsetY[kParticles] = {};
  int32_t scale[kParticles] = {};  // 1..4
  float lifeLeft[kParticles] = {};
  float lifeSpan[kParticles] = {};
};

class ExplosionSystem {
 public:
  // A level still loaded at exit is released here; unload() is idempotent.
  ~ExplosionSystem() { unload(); }
  static constexpr int kSlots = 30;
  static constexpr uint32_t kFirstList = 2000;
  static constexpr const char* kModelFile = "du2\\exp5.du2";

  void load();    // level load: the model once, every slot cleared
  void unload();  // level unload

  // Starts an explosion 30 units above (x, y, z) lasting `life` time units in the first free
  // slot; nothing when all are busy.
  void spawnExplosion(float x, float y, float z, float life);
  // Scatters the slot's particles afresh, each with a random picture, place and size.
  void relaunch(int slot);
  // Once per frame: ages, animates and draws every active explosion facing the viewer,
  // rebuilding its list 2000 + slot.
  void updateExplosions();

  Explosion slots[kSlots];
  AnimatedModel model;  // "du2\exp5.du2", list 728
  int32_t particleCount = 10;
  float baseFrameDuration = 3.0f;
  float baseLife = 20.0f;
  bool loaded = false;
  // The model's pictures on one texture: an explosion's list draws its sprites as one batch.
  SpriteSheet sheet;
  // Off: each sprite in the list binds its picture and calls the model's list.
  bool batchSprites = true;
  static constexpr uint32_t kSheetTexture = SpriteSheet::kFirstTextureName + 1;

 private:
  int sheetPart_ = -1;
};

extern ExplosionSystem explosions;

}  // namespace hxd
