#pragma once
// Engine-flame trails of every craft and smoke trails of damaged craft.
#include <cstdint>
#include <memory>

#include "actors/sprite_sheet.h"
#include "assets/animated_model.h"

namespace hxd {

struct TrailSample {
  float x = 0, y = 0, z = 0, heading = 0;
  int32_t frame = 0;
  float age = 0;
  bool visible = false;
  bool moved = false;  // flames
  float scale = 0;     // smoke
  bool heavy = false;  // smoke
};

class EngineEffects {
 public:
  // A level still loaded at exit is released here; unload() is idempotent.
  ~EngineEffects() { unload(); }
  static constexpr int kFlameSamples = 5;
  static constexpr int kSmokeSamples = 6;
  static constexpr const char* kEnemyFlameFile = "du2\\eflamer2.du2";
  static constexpr const char* kPlayerFlameFile = "du2\\eflameb.du2";
  static constexpr const char* kLightSmokeFile = "du2\\esmoke.du2";
  static constexpr const char* kHeavySmokeFile = "du2\\expSmoke.du2";

  // Level load, once the craft count is known: the four models, and per craft empty trails.
  void load(int32_t craftCount);
  void unload();

  // Once per frame for every craft slot i: a new trail sample now and then while the craft is
  // in play (smoke only while its damage is above 50); the trail vanishes when it leaves play.
  void flameSample(int i, bool active, float x, float y, float z, float heading);
  void smokeSample(int i, bool active, int32_t damage, float x, float y, float z);
  // Draw and age every visible sample: flames shrink along the trail, smoke puffs shrink with age.
  void drawFlames();
  void drawSmoke();

  AnimatedModel enemyFlame;   // "du2\eflamer2.du2", list 5678
  AnimatedModel playerFlame;  // "du2\eflameb.du2", list 5679
  AnimatedModel lightSmoke;   // "du2\esmoke.du2", list 5680
  AnimatedModel heavySmoke;   // "du2\expSmoke.du2", list 5681
  bool loaded = false;
  std::unique_ptr<TrailSample[][kFlameSamples]> flames;  // [count][5], newest first
  std::unique_ptr<TrailSample[][kSmokeSamples]> smoke;   // [count][6], newest first
  int32_t count = 0;
  std::unique_ptr<float[]> flameTimer;  // per craft
  std::unique_ptr<float[]> smokeTimer;  // per craft
  // Both flame models' pictures on one texture, both smoke models' on another: every craft's
  // flames are one draw, and every craft's smoke another.
  SpriteSheet flameSheet, smokeSheet;
  // Off: every sample is drawn through its model's list, a bind and a list call each.
  bool batched = true;
  static constexpr uint32_t kFlameSheetTexture = SpriteSheet::kFirstTextureName + 2;
  static constexpr uint32_t kSmokeSheetTexture = SpriteSheet::kFirstTextureName + 3;

 private:
  int enemyFlamePart_ = -1, playerFlamePart_ = -1, lightSmokePart_ = -1, heavySmokePart_ = -1;
};

// The start value of both timers: every byte 0x3C, about 0.0115.
float trailTimerStart();

extern EngineEffects engineEffects;

}  // namespace hxd
