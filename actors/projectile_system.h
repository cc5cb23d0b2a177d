#pragma once
// Shots in flight: one fixed table of 20 slots for every craft's projectiles, with the shot,
// impact and muzzle-flash models.
#include <cstdint>

#include "actors/sprite_sheet.h"
#include "assets/animated_model.h"
#include "assets/dual_animated_model.h"

namespace hxd {

struct Projectile {
  float x = 0, y = 0, z = 0;
  float prevZ = 0;         // height before the last update; impacts are drawn here
  int32_t dx = 0, dy = 0;  // one is 0, the other -2 or +2
  int32_t dirCode = 0;     // 1 +y, 2 -x, 3 -y, 4 +x
  float step = 0;          // 11 when created, 3 x TimeFactor afterwards
  int32_t damage = 0;
  int32_t kind = 0;  // 0 enemy shot, 1..5 the player's weapon level (texture row)
  bool active = false;
  bool fresh = false;  // created and not drawn yet
  int32_t frame = 0;
  float frameTimer = 0;
  float pan = 0, distance = 0;  // enemy shot sound inputs
};

struct MuzzleFlash {
  float timer = 0;
  float x = 0, y = 0, z = 0;
};

class ProjectileSystem {
 public:
  // A level still loaded at exit is released here; unload() is idempotent.
  ~ProjectileSystem() { unload(); }
  static constexpr int kSlots = 20;
  static constexpr const char* kSharedShotFile = "du2\\bhit.du2";
  static constexpr const char* kInstanceShotFile = "du2\\pbullets.du2";
  static constexpr const char* kFlameFile = "du2\\fflame.du2";

  // Level load: loads and compiles the models once and frees every slot.
  void load();
  // Level unload: releases the models when loaded.
  void unload();

  // Takes the first free slot for the shot and plays its sound; false when the muzzle is
  // against a wall (or the first step leaves the field) or every slot is in use.
  bool addProjectile(const Projectile& shot);
  // Once per frame: moves every shot over the land, ends those that reach a wall and draws the
  // rest with their muzzle flashes.
  void updateProjectiles();
  // The impact of a shot that struck a craft (its slot already freed by the contact pass).
  void drawHit(int slot);

  DualAnimatedModel
      shotModels;            // instance "du2\pbullets.du2" list 30, shared "du2\bhit.du2" list 31
  AnimatedModel flameModel;  // "du2\fflame.du2" list 54
  MuzzleFlash muzzleFlashes[kSlots];
  bool loaded = false;
  Projectile slots[kSlots];
  // The shots' and the muzzle flashes' pictures on one texture: every shot in flight with its
  // flash is one draw.
  SpriteSheet sheet;
  // Off: every shot and flash is drawn through its model's list, a bind and a list call each.
  bool batched = true;
  static constexpr uint32_t kSheetTexture = SpriteSheet::kFirstTextureName + 6;

 private:
  void drawProjectile(int slot, SheetRun& run);
  int shotPart_ = -1, flamePart_ = -1;
};

extern ProjectileSystem projectiles;

}  // namespace hxd
