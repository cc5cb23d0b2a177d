#include "actors/effect_tables.h"

namespace hxd {

WarpFlash warpFlashes[kWarpFlashCount];
ShockWave shockWaves[kShockWaveCount];
Spark sparks[kSparkCount];
EffectModels effectModels;

void clearEffectTables() {
  for (auto& w : warpFlashes) w = WarpFlash{};
  for (auto& s : shockWaves) s = ShockWave{};
  for (auto& s : sparks) s = Spark{};
}

bool startWarpFlash(int32_t x, int32_t y, int32_t z) {
  for (auto& w : warpFlashes) {
    if (w.anim.active) continue;
    w.x = x, w.y = y, w.z = z;
    w.life = 125.0f;
    w.anim.active = 1;
    w.anim.restart = 1;
    return true;
  }
  return false;
}

bool startShockWave(int32_t x, int32_t y, int32_t z) {
  for (auto& s : shockWaves) {
    if (s.active) continue;
    s.x = x, s.y = y, s.z = z;
    s.active = true;
    s.scale = 1.0f;
    return true;
  }
  return false;
}

bool startSpark(int32_t x, int32_t y, int32_t z) {
  for (auto& s : sparks) {
    if (s.active) continue;
    s.x = x, s.y = y, s.z = z;
    s.age = 0;
    s.duration = 25.0f;
    s.active = true;
    s.anim.restart = 1;
    return true;
  }
  return false;
}

void EffectModels::loadSpark(std::string_view file, uint32_t list) {
  spark.load(file, list);
  spark.compile();
}

void EffectModels::loadWarpFlash(std::string_view file, uint32_t list) {
  warpFlash.load(file, list);
  warpFlash.compile();
}

void EffectModels::loadShockWave(std::string_view file, uint32_t list) {
  shockWave.load(file, list, false);
  shockWave.compile();
}

void EffectModels::release() {
  spark.release();
  warpFlash.release();
  shockWave.release();
}

void drawWarpFlashes() {}
void drawShockWaves() {}
void drawSparks() {}

}  // namespace hxd
