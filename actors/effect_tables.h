#pragma once
// The transient effects started by the actors and drawn by the frame: warp flashes where a record
// enters or leaves the field, shock-wave rings where a craft is destroyed, sparks where it is
// hit. Fixed tables; a new effect takes the first free record and is dropped when none is free.
#include <cstdint>
#include <string_view>

#include "actors/sprite_sheet.h"
#include "assets/animated_model.h"
#include "assets/game_obj.h"

namespace hxd {

struct WarpFlash {
  int32_t x = 0, y = 0, z = 0;
  float life = 0;       // 125 at start; the flash ends when it runs out
  FrameAnimState anim;  // one-shot animation; anim.active is the record's active flag
};

struct ShockWave {
  int32_t x = 0, y = 0, z = 0;
  bool active = false;
  float scale = 1.0f;
};

struct Spark {
  int32_t x = 0, y = 0, z = 0;
  float age = 0;
  float duration = 25.0f;
  bool active = false;
  FrameAnimState anim;  // looping animation
};

constexpr int kWarpFlashCount = 20;
constexpr int kShockWaveCount = 20;
constexpr int kSparkCount = 40;

extern WarpFlash warpFlashes[kWarpFlashCount];
extern ShockWave shockWaves[kShockWaveCount];
extern Spark sparks[kSparkCount];

// Marks every record of the three tables free (level load).
void clearEffectTables();

// Starters used by the actors; false when the table is full.
bool startWarpFlash(int32_t x, int32_t y, int32_t z);
bool startShockWave(int32_t x, int32_t y, int32_t z);
bool startSpark(int32_t x, int32_t y, int32_t z);
// Starts a spark in the given (free) record.
void startSparkIn(Spark& s, int32_t x, int32_t y, int32_t z);

// The three effect models, loaded and compiled by level load, freed by unload.
struct EffectModels {
  AnimatedModel spark;
  AnimatedModel warpFlash;
  GameObj shockWave;
  // The ring's picture on a sheet of its own: every ring is one draw; the sparks' pictures on
  // another: all sparks are one draw.
  SpriteSheet shockWaveSheet, sparkSheet;
  // Off: every ring, every spark is drawn through its model's list.
  bool batchRings = true, batchSparks = true;
  static constexpr uint32_t kShockWaveSheetTexture = SpriteSheet::kFirstTextureName + 4;
  static constexpr uint32_t kSparkSheetTexture = SpriteSheet::kFirstTextureName + 5;

  void loadSpark(std::string_view file, uint32_t list);
  void loadWarpFlash(std::string_view file, uint32_t list);
  void loadShockWave(std::string_view file, uint32_t list);
  void release();
};

extern EffectModels effectModels;

// Once per frame each: animate and draw the active records, ending those whose time is up.
void drawWarpFlashes();  // a flash ends at its last picture or when its life runs out
void drawShockWaves();   // a ring grows until its scale passes 10
void drawSparks();       // a spark loops its pictures for its duration

}  // namespace hxd
