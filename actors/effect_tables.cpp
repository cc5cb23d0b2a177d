/*
 * Holds three fixed tables of short-lived effects, and the models they are drawn with. A starter
 * fills the first inactive record, and the matching draw function shows it, ages it by TimeFactor
 * and clears its active flag when it is done, which makes the record free again. Because drawing
 * also advances the effects, a second draw call in the same frame would make them run faster.
 */
#include "actors/effect_tables.h"

#include <GL/gl.h>

#include "common/c_random.h"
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
  sparkSheet.release();
  // The returned part number is not kept, because drawSparks() always passes part 0. That holds
  // only while this is the sheet's single model; the shock wave sheet relies on the same.
  sparkSheet.addModel(spark.data, false);
  sparkSheet.upload(kSparkSheetTexture);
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

// Frees models and sheets only. Records still active stay so until clearEffectTables() resets
// them.
void EffectModels::release() {
  spark.release();
  sparkSheet.release();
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
  SheetRun run(effectModels.shockWaveSheet, effectModels.batchRings);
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
    // From 1.0 the ring needs 36 time units to reach 10, which is not yet past the limit. At a
    // TimeFactor of 1 it is therefore drawn 37 times, the last at scale 10.
    s.scale += 0.25f * TimeFactor;
    if (s.scale > 10.0f) s.active = false;
  }
}

namespace {
// The picture the model's looping draw would bind, and its animation stepped as that draw steps
// it (the first picture a random one, then one every 5 time units, wrapping).
int32_t stepLoop(const AnimatedModel& m, FrameAnimState& s) {
  if (s.timer <= 5.0f) {
    s.timer += TimeFactor;
  } else {
    // The random pick is moved on once more below before it is shown. With a textureBase of 100
    // and 8 pictures, the names run from 101 to 108: a pick of 0 shows 102, and a pick of 7 wraps
    // to 101.
    if (s.restart) {
      const int32_t r = m.data.textureCount > 0 ? nextRandom() % m.data.textureCount : 0;
      s.currentName = m.textureBase + 1 + r;
      s.restart = 0;
    }
    s.timer = 0;
    if (s.currentName < m.textureBase + m.data.textureCount) ++s.currentName;
    else s.currentName = m.textureBase + 1;
  }
  return s.currentName;
}
}  // namespace

void drawSparks() {
  const AnimatedModel& model = effectModels.spark;
  SheetRun run(effectModels.sparkSheet, effectModels.batchSparks);
  for (Spark& s : sparks) {
    if (!s.active) continue;
    if (s.age > s.duration) {
      s.active = false;
      s.age = 0;
      continue;
    }
    s.age += TimeFactor;
    // drawLoop() steps the animation itself, so this path must leave before stepLoop() or the
    // pictures would advance twice a frame. For the same reason the fallback below draws the name
    // already stepped, through drawWithTexture().
    if (!effectModels.batchSparks) {
      glPushMatrix();
      glTranslatef(float(s.x), float(s.y), float(s.z));
      effectModels.spark.drawLoop(s.anim);
      glPopMatrix();
      continue;
    }
    const int32_t name = stepLoop(model, s.anim);
    const int32_t picture = name - model.textureBase - 1;
    if (run.takes(0, picture)) {
      effectModels.sparkSheet.add(0, picture, float(s.x), float(s.y), float(s.z), 1.0f, 1.0f);
    } else {
      glPushMatrix();
      glTranslatef(float(s.x), float(s.y), float(s.z));
      model.drawWithTexture(name);
      glPopMatrix();
    }
  }
}

}  // namespace hxd
