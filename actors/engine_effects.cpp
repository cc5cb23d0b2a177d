/*
 * Gives each craft a flame trail and a smoke trail made of timed samples. flameSample() and
 * smokeSample() put a new sample in slot 0 and push the older ones back; drawFlames() and
 * drawSmoke() then draw from slot 0 onward, changing pictures and shrinking the smoke as they go.
 * The index i selects the craft in the trail and timer arrays alike, and index 0 gets the player's
 * flame. The sizes and picture counts come from load(), which has to run first.
 */
#include "actors/engine_effects.h"

#include <GL/gl.h>

#include <cstring>

#include "common/c_random.h"
#include "common/process_values.h"

namespace hxd {

EngineEffects engineEffects;

float trailTimerStart() {
  // Copied with memcpy because reading an integer's bits through a float pointer is undefined
  // behaviour. The result is a little above 0, below both sampling thresholds, so a craft active
  // from the start waits a few calls for its first sample.
  const uint32_t bits = 0x3C3C3C3Cu;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void EngineEffects::load(int32_t n) {
  enemyFlame.load(kEnemyFlameFile, 5678);
  playerFlame.load(kPlayerFlameFile, 5679);
  lightSmoke.load(kLightSmokeFile, 5680);
  heavySmoke.load(kHeavySmokeFile, 5681);
  enemyFlame.compile();
  playerFlame.compile();
  lightSmoke.compile();
  heavySmoke.compile();
  flameSheet.release();
  smokeSheet.release();
  enemyFlamePart_ = flameSheet.addModel(enemyFlame.data, false);
  playerFlamePart_ = flameSheet.addModel(playerFlame.data, false);
  flameSheet.upload(kFlameSheetTexture);
  lightSmokePart_ = smokeSheet.addModel(lightSmoke.data, false);
  heavySmokePart_ = smokeSheet.addModel(heavySmoke.data, false);
  smokeSheet.upload(kSmokeSheetTexture);
  if (n < 0) n = 0;
  flames = std::make_unique<TrailSample[][kFlameSamples]>(size_t(n));
  smoke = std::make_unique<TrailSample[][kSmokeSamples]>(size_t(n));
  flameTimer = std::make_unique<float[]>(size_t(n));
  smokeTimer = std::make_unique<float[]>(size_t(n));
  for (int32_t i = 0; i < n; ++i) flameTimer[i] = smokeTimer[i] = trailTimerStart();
  // Set once the arrays exist, since the samplers and the draw loops use count as their only
  // bound. unload() puts it back to 0, which turns them into no-ops.
  count = n;
  loaded = true;
}

void EngineEffects::unload() {
  if (!loaded) return;
  enemyFlame.release();
  playerFlame.release();
  lightSmoke.release();
  heavySmoke.release();
  flameSheet.release();
  smokeSheet.release();
  flames.reset();
  smoke.reset();
  flameTimer.reset();
  smokeTimer.reset();
  count = 0;
  loaded = false;
}

namespace {
constexpr float kHiddenTimer = 60.0f;  // a craft back in play gets its first sample at once

// random % n for a model's picture count; a model without pictures always gives 0.
int32_t randomBelow(int32_t n) { return n > 0 ? nextRandom() % n : 0; }

// The next picture of a trail sprite, from the last back to 0.
int32_t nextFrame(int32_t frame, int32_t frames) { return frame == frames - 1 ? 0 : frame + 1; }

// Copies from the far end so that no sample is overwritten before it has moved; the oldest drops
// out. Slot 0 still holds its former contents afterwards, so the caller must set the fields it
// relies on.
template <int N>
void shiftBack(TrailSample (&samples)[N]) {
  for (int k = N - 1; k > 0; --k) samples[k] = samples[k - 1];
}
}  // namespace

void EngineEffects::flameSample(int i, bool active, float x, float y, float z, float heading) {
  if (i < 0 || i >= count) return;
  TrailSample(&trail)[kFlameSamples] = flames[i];
  if (!active) {
    // Hiding the whole trail keeps old samples from showing behind a craft that returns elsewhere:
    // after the next shift, slot 1 is a hidden one and drawing stops there.
    for (TrailSample& s : trail) s.visible = false;
    flameTimer[i] = kHiddenTimer;
    return;
  }
  if (flameTimer[i] > 1.0f) {
    flameTimer[i] = 0;
    shiftBack(trail);
    TrailSample& s = trail[0];
    s.age = 0;
    s.frame = randomBelow(enemyFlame.data.textureCount);
    s.visible = true;
    // After the shift, slot 1 is the previous sample. The comparison is exact and ignores z, so a
    // craft that only climbs counts as standing still.
    s.moved = !(trail[1].x == x && trail[1].y == y);
    s.x = x, s.y = y, s.z = z;
    s.heading = heading;
  } else {
    flameTimer[i] += TimeFactor;
  }
}

void EngineEffects::smokeSample(int i, bool active, int32_t damage, float x, float y, float z) {
  if (i < 0 || i >= count) return;
  TrailSample(&trail)[kSmokeSamples] = smoke[i];
  if (!active || damage <= 50) {
    for (TrailSample& s : trail) s.visible = false;
    smokeTimer[i] = kHiddenTimer;
    return;
  }
  // At a TimeFactor of 1 the timer climbs from 0 to 5 in five calls and the sixth takes a sample.
  if (smokeTimer[i] > 4.0f) {
    smokeTimer[i] = 0;
    shiftBack(trail);
    TrailSample& s = trail[0];
    s.age = 0;
    s.frame = randomBelow(lightSmoke.data.textureCount);
    s.visible = true;
    s.x = float(nextRandom() % 24) + x - 12.0f;
    s.y = float(nextRandom() % 24) + y - 12.0f;
    s.z = z;
    // Above 75 the puff is heavy and starts at a scale of 1.1 to 2.2; from 51 to 75 it is light,
    // at 0.6 to 2.3. The kind is stored in the sample, so older puffs keep theirs when the damage
    // changes.
    if (damage > 75) {
      s.scale = float(nextRandom() % 12 + 1) * 0.1f + 1.0f;
      s.heavy = true;
    } else {
      s.scale = float(nextRandom() % 18 + 1) * 0.1f + 0.5f;
      s.heavy = false;
    }
  } else {
    smokeTimer[i] += TimeFactor;
  }
}

void EngineEffects::drawFlames() {
  // At low frame rates the trail would shrink to nothing; it keeps a fixed step instead.
  const float step = TimeFactor <= 1.1f ? 0.15f * TimeFactor : 0.1f;
  const int32_t frames = enemyFlame.data.textureCount;
  SheetRun run(flameSheet, batched);
  for (int i = 0; i < count; ++i) {
    TrailSample(&trail)[kFlameSamples] = flames[i];
    const AnimatedModel& model = i == 0 ? playerFlame : enemyFlame;
    const int part = i == 0 ? playerFlamePart_ : enemyFlamePart_;
    float s = 1.0f;
    // Visible samples always fill the slots from 0 without a gap, so the first hidden one ends the
    // trail. s starts again at 1.0 for each craft: at a TimeFactor of 1 a moving one draws 1.0,
    // 0.85, 0.7 and so on.
    for (int k = 0; k < kFlameSamples && trail[k].visible; ++k) {
      TrailSample& t = trail[k];
      float sx = s, sy = s;
      if (trail[0].moved) {
        s -= step;
      } else {
        // A craft standing still keeps a narrower flame of full length.
        s -= step;
        sx = s, sy = 1.0f;
      }
      if (run.takes(part, t.frame)) {
        Placement at;
        at.translate(t.x, t.y, t.z).rotate(t.heading, 2).scale(sx, sy, 1.0f);
        flameSheet.add(part, t.frame, at);
      } else {
        glPushMatrix();
        glTranslatef(t.x, t.y, t.z);
        glRotatef(t.heading, 0, 0, 1);
        glScalef(sx, sy, 1.0f);
        model.drawFrame(t.frame);
        glPopMatrix();
      }
      if (t.age > 2.0f) {
        t.age = 0;
        t.frame = nextFrame(t.frame, frames);
      } else {
        t.age += TimeFactor;
      }
    }
  }
}

void EngineEffects::drawSmoke() {
  const bool steady = TimeFactor <= 1.1f;
  const int32_t frames = lightSmoke.data.textureCount;
  SheetRun run(smokeSheet, batched);
  for (int i = 0; i < count; ++i) {
    TrailSample(&trail)[kSmokeSamples] = smoke[i];
    for (int k = 0; k < kSmokeSamples && trail[k].visible; ++k) {
      TrailSample& t = trail[k];
      const float drawnScale = t.scale;
      const bool heavy = t.heavy;
      if (heavy) {
        // A step can land below the floor, and the next pass then lifts the puff back to it: 0.32
        // becomes 0.27, then 0.3. Light smoke has no such correction and stays where its last step
        // left it, for example 0.49.
        if (t.scale > 0.3f) t.scale -= steady ? 0.05f : 0.05f * TimeFactor;
        else t.scale = 0.3f;
      } else {
        if (t.scale > 0.5f) t.scale -= steady ? 0.02f : 0.02f * TimeFactor;
      }
      const int part = heavy ? heavySmokePart_ : lightSmokePart_;
      if (run.takes(part, t.frame)) {
        smokeSheet.add(part, t.frame, t.x, t.y, t.z, drawnScale, drawnScale);
      } else {
        glPushMatrix();
        glTranslatef(t.x, t.y, t.z);
        glScalef(drawnScale, drawnScale, 1.0f);
        (heavy ? heavySmoke : lightSmoke).drawFrame(t.frame);
        glPopMatrix();
      }
      if (t.age > 10.0f) {
        t.age = 0;
        t.frame = nextFrame(t.frame, frames);
      } else {
        t.age += TimeFactor;
      }
    }
  }
}

}  // namespace hxd
