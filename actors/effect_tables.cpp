#include "actors/effect_tables.h"

#include <GL/gl.h>

#include "common/process_values.h"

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

void startSparkIn(Spark& s, int32_t x, int32_t y, int32_t z) {
  s.x = x, s.y = y, s.z = z;
  s.age = 0;
  s.duration = 25.0f;
  s.active = true;
  s.anim.restart = 1;
  // The loop picks its random start only after a few time units; until then a record that never
  // held a spark picture (every record after a level load) would show no texture at all, a white
  // square, so it starts on the first picture.
  const int32_t first = effectModels.spark.textureBase + 1;
  const int32_t last = effectModels.spark.textureBase + effectModels.spark.data.textureCount;
  if (s.anim.currentName < first || s.anim.currentName > last) s.anim.currentName = first;
}

bool startSpark(int32_t x, int32_t y, int32_t z) {
  for (auto& s : sparks) {
    if (s.active) continue;
    startSparkIn(s, x, y, z);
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
  shockWaveSheet.release();
  shockWaveSheet.addModel(shockWave.data, true);
  shockWaveSheet.upload(kShockWaveSheetTexture);
}

void EffectModels::release() {
  spark.release();
  warpFlash.release();
  shockWave.release();
  shockWaveSheet.release();
}

void drawWarpFlashes() {
  for (WarpFlash& w : warpFlashes) {
    if (!w.anim.active) continue;
    glPushMatrix();
    glTranslatef(float(w.x), float(w.y), float(w.z));
    effectModels.warpFlash.drawOneShot(w.anim);
    glPopMatrix();
    // A model with many pictures still ends with the flash's life.
    if (w.life < 0) w.anim.active = 0;
    else w.life -= TimeFactor;
  }
}

void drawShockWaves() {
  SheetRun run(effectModels.shockWaveSheet, effectModels.batched);
  for (ShockWave& s : shockWaves) {
    if (!s.active) continue;
    if (run.takes(0, 0)) {
      effectModels.shockWaveSheet.add(0, 0, float(s.x), float(s.y), float(s.z), s.scale, s.scale);
    } else {
      glPushMatrix();
      glTranslatef(float(s.x), float(s.y), float(s.z));
      glScalef(s.scale, s.scale, 1.0f);
      effectModels.shockWave.draw();
      glPopMatrix();
    }
    s.scale += 0.25f * TimeFactor;
    if (s.scale > 10.0f) s.active = false;
  }
}

void drawSparks() {
  for (Spark& s : sparks) {
    if (!s.active) continue;
    if (s.age > s.duration) {
      s.active = false;
      s.age = 0;
      continue;
    }
    s.age += TimeFactor;
    glPushMatrix();
    glTranslatef(float(s.x), float(s.y), float(s.z));
    effectModels.spark.drawLoop(s.anim);
    glPopMatrix();
  }
}

}  // namespace hxd
