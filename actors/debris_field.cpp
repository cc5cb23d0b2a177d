/*
 * Runs a fixed pool of debris pieces from launch to the end of their life. load() makes the pool,
 * the two models and their shared sheet, burst() claims inactive records, and run() draws the
 * active ones, then moves them on by TimeFactor and frees them when spent. burst() and run() do
 * nothing while there is no pool, so they may be called before load() or after release().
 */
#include "actors/debris_field.h"

#include <GL/gl.h>

#include "common/c_random.h"
#include "common/process_values.h"

namespace hxd {

DebrisField debris;

void DebrisField::load(int32_t g, int32_t n) {
  pieceModel.load(kPieceFile, 68570, false);
  pieceModel.compile();
  if (g < 0) g = 0;
  if (n < 0) n = 0;
  pieces = std::make_unique<DebrisPiece[]>(size_t(g) * size_t(n));  // value-initialised: inactive
  perBurst = n;
  groups = g;
  capacity = g * n;
  smokeModel.load(kSmokeFile, 68571);
  smokeModel.compile();
  sheet.release();
  piecePart_ = sheet.addModel(pieceModel.data, true);
  smokePart_ = sheet.addModel(smokeModel.data, false);
  sheet.upload(kSheetTexture);
  loaded = true;
}

// Leaves perBurst, groups and capacity at their old values. It is the null pool pointer, not a
// capacity of 0, that stops burst() and run() afterwards.
void DebrisField::release() {
  if (!loaded) return;
  loaded = false;
  pieces.reset();
  pieceModel.release();
  smokeModel.release();
  sheet.release();
}

namespace {
constexpr int kPuffs = 5;
constexpr float kPuffFrameTime = 4.0f;
constexpr float kFreshPuffTimer = 50.0f;

// random % n for a model's picture count; a model without pictures always gives 0.
int32_t randomBelow(int32_t n) { return n > 0 ? nextRandom() % n : 0; }

// A sideways speed; never exactly 0, so every piece flies off.
float sidewaysSpeed() {
  const float v = float(nextRandom() % 50 - 25) * 0.1f;
  return v == 0.0f ? 1.0f : v;
}
}  // namespace

void DebrisField::burst(float x, float y, float z) {
  if (!pieces) return;
  const int32_t frames = smokeModel.data.textureCount;
  int32_t started = 0;
  for (int32_t i = 0; i < capacity && started < perBurst; ++i) {
    DebrisPiece& p = pieces[i];
    if (p.active) continue;
    ++started;
    p.active = true;
    p.x = x, p.y = y, p.z = z;
    p.life = float(nextRandom() % 100 + 25);
    p.vx = sidewaysSpeed();
    p.vy = sidewaysSpeed();
    p.vz = float(nextRandom() % 30) * 0.1f;
    // Two percent of the starting climb is lost per time unit, so a rising piece turns downward
    // after about 50 units whatever its speed: 2.0 loses 0.04 a unit. A piece that starts at 0
    // stays level.
    p.fall = p.vz * 0.02f;
    p.scaleX = float(nextRandom() % 20 + 1) * 0.1f;
    p.scaleY = float(nextRandom() % 20 + 1) * 0.1f;
    p.scaleZ = float(nextRandom() % 20 + 1) * 0.1f;
    p.angleX = float(nextRandom() % 80 + 5);
    p.angleY = float(nextRandom() % 80 + 5);
    p.angleZ = float(nextRandom() % 80 + 5);
    p.smokeTimer = 1.0f;
    // A reused record still holds the puffs of its former piece, which would reappear at the old
    // place if they were not cleared.
    for (SmokePuff& puff : p.puffs) puff = SmokePuff{};
    SmokePuff& first = p.puffs[0];
    first.active = true;
    first.x = x, first.y = y, first.z = z;
    first.frame = randomBelow(frames);
    first.frameTimer = kFreshPuffTimer;
  }
}

void DebrisField::run() {
  if (!pieces) return;
  const int32_t frames = smokeModel.data.textureCount;
  // Decided once for the whole pass, so begin() and end() stay paired. The sheet must hold as many
  // smoke pictures as the model, because puff.frame indexes either one.
  const bool batch = batched && sheet.usable() && sheet.frames(smokePart_) == frames;
  // Every piece and puff is drawn unlit: lighting is switched off before the first piece drawn
  // and on again after the last, not around each piece. Batched, the whole field is one draw.
  bool unlit = false;
  for (int32_t i = 0; i < capacity; ++i) {
    DebrisPiece& p = pieces[i];
    if (!p.active) continue;
    // Tested before time is taken off, so a piece whose life runs out in this pass is still drawn
    // and is retired in the next, its puffs with it.
    if (p.life <= 0) {
      p.active = false;
      continue;
    }
    p.life -= TimeFactor;

    if (!unlit) {
      glDisable(GL_LIGHTING);
      if (batch) sheet.begin();
    }
    unlit = true;
    if (batch) {
      Placement at;
      at.translate(p.x, p.y, p.z).rotate(p.angleX, 0).rotate(p.angleY, 1).rotate(p.angleZ, 2);
      sheet.add(piecePart_, 0, at.scale(p.scaleX, p.scaleY, p.scaleZ));
    } else {
      glPushMatrix();
      glTranslatef(p.x, p.y, p.z);
      glRotatef(p.angleX, 1, 0, 0);
      glRotatef(p.angleY, 0, 1, 0);
      glRotatef(p.angleZ, 0, 0, 1);
      glScalef(p.scaleX, p.scaleY, p.scaleZ);
      pieceModel.draw();
      glPopMatrix();
    }
    p.angleX += 10.0f * TimeFactor;
    p.angleY += 15.0f * TimeFactor;
    p.angleZ += 6.0f * TimeFactor;
    p.x += p.vx * TimeFactor;
    p.y += p.vy * TimeFactor;
    p.z += p.vz * TimeFactor;
    p.vz -= p.fall * TimeFactor;

    if (p.smokeTimer >= 0) {
      p.smokeTimer -= TimeFactor;
    } else {
      // At a TimeFactor of 1 the timer runs 1, 0, -1 and the following pass sets a puff: one every
      // third frame, pushed out of the five slots 15 frames later.
      p.smokeTimer = 1.0f;
      for (int k = kPuffs - 1; k > 0; --k) p.puffs[k] = p.puffs[k - 1];
      SmokePuff& puff = p.puffs[0];
      puff.active = true;
      puff.x = float(nextRandom() % 6 - 3) + p.x;
      puff.y = float(nextRandom() % 6 - 3) + p.y;
      puff.z = p.z;
      puff.frame = randomBelow(frames);
      puff.frameTimer = kFreshPuffTimer;
    }

    for (int k = 0; k < kPuffs; ++k) {
      SmokePuff& puff = p.puffs[k];
      if (!puff.active) continue;
      if (puff.frameTimer < 0) {
        puff.frameTimer = kPuffFrameTime;
        puff.frame = puff.frame >= frames - 1 ? 0 : puff.frame + 1;
      } else {
        puff.frameTimer -= TimeFactor;
      }
      // Older puffs are drawn narrower.
      const float shrink = 1.0f - 0.1f * float(k);
      if (batch) {
        sheet.add(smokePart_, puff.frame, puff.x, puff.y, puff.z, shrink, shrink);
        continue;
      }
      glPushMatrix();
      glTranslatef(puff.x, puff.y, puff.z);
      glScalef(shrink, shrink, 1.0f);
      smokeModel.drawFrame(puff.frame);
      glPopMatrix();
    }
  }
  if (unlit) {
    if (batch) sheet.end();
    glEnable(GL_LIGHTING);
  }
}

}  // namespace hxd
