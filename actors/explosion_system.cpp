/*
 * Keeps a fixed pool of explosion slots and draws each busy one as a cluster of animated sprites
 * turned to the camera. load() has to run first, since the picture names that relaunch() hands out
 * come from the model loaded there. spawnExplosion() fills a free slot; updateExplosions() then
 * ages it, restarts its particles through relaunch(), records and calls its display list, and
 * frees the slot.
 */
#include "actors/explosion_system.h"

#include <GL/gl.h>

#include "actors/game_values.h"
#include "common/c_random.h"
#include "common/process_values.h"

namespace hxd {

ExplosionSystem explosions;

namespace {
// random % n for the model's picture count; a model without pictures always gives 0.
int32_t randomBelow(int32_t n) { return n > 0 ? nextRandom() % n : 0; }
}  // namespace

void ExplosionSystem::load() {
  if (loaded) return;
  model.load(kModelFile, 728);
  model.compile();
  sheet.release();
  sheetPart_ = sheet.addModel(model.data, false);
  sheet.upload(kSheetTexture);
  for (auto& s : slots) s = Explosion{};
  particleCount = 10;
  baseFrameDuration = 3.0f;
  baseLife = 20.0f;
  loaded = true;
}

void ExplosionSystem::unload() {
  if (!loaded) return;
  loaded = false;
  model.release();
  sheet.release();
}

void ExplosionSystem::spawnExplosion(float x, float y, float z, float life) {
  for (int s = 0; s < kSlots; ++s) {
    Explosion& e = slots[s];
    if (e.active) continue;
    e.active = true;
    e.x = x, e.y = y, e.z = z + 30.0f;
    e.life = life;
    // relaunch() lengthens whatever life spans the slot's last explosion left behind, so it comes
    // before the loop below, which overwrites them with 20 to 34 (and picture times of 2.5 to 3.4)
    // at the default base values.
    relaunch(s);
    for (int j = 0; j < Explosion::kParticles; ++j) {
      e.lifeLeft[j] = e.lifeSpan[j] = float(nextRandom() % 15) + baseLife;
      e.frameTimer[j] = e.frameDuration[j] =
          float(nextRandom() % 10 - 5) * 0.1f + baseFrameDuration;
    }
    return;
  }
}

void ExplosionSystem::relaunch(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  Explosion& e = slots[slot];
  const int32_t frames = model.data.textureCount;
  for (int j = 0; j < Explosion::kParticles; ++j) {
    e.frameName[j] = randomBelow(frames) + model.textureBase + 1;
    e.offsetX[j] = float(nextRandom() % 36 - 18);
    e.offsetY[j] = float(nextRandom() % 36 - 18);
    e.scale[j] = nextRandom() % 4 + 1;
    e.lifeLeft[j] = e.lifeSpan[j] = e.lifeSpan[j] + 3.0f;
    e.frameTimer[j] = e.frameDuration[j];
  }
}

void ExplosionSystem::updateExplosions() {
  // Picture names run from first to last inclusive: with a textureBase of 40 and 8 pictures that
  // is 41 to 48, and a particle showing 48 goes back to 41.
  const int32_t first = model.textureBase + 1;
  const int32_t last = model.textureBase + model.data.textureCount;
  const int drawn = particleCount < 0                       ? 0
                    : particleCount > Explosion::kParticles ? Explosion::kParticles
                                                            : particleCount;
  const bool useSheet = batchSprites && sheet.usable();
  for (int s = 0; s < kSlots; ++s) {
    Explosion& e = slots[s];
    if (!e.active) continue;
    if (e.life > 0) e.life -= TimeFactor;
    else e.active = false;  // shown this one last time

    const GLuint list = kFirstList + GLuint(s);
    glNewList(list, GL_COMPILE);
    bool batchOpen = false;
    // Each sprite gets its own depth, 0.2 beyond the one before, so ten of them span 0.2 to 2.0
    // without sharing a plane.
    float depth = 0.2f;
    for (int j = 0; j < drawn; ++j, depth += 0.2f) {
      if (e.frameTimer[j] < 0) {
        e.frameTimer[j] = e.frameDuration[j];
        e.frameName[j] = e.frameName[j] < last ? e.frameName[j] + 1 : first;
      }
      e.frameTimer[j] -= TimeFactor;
      // One expired particle restarts the slot's whole cluster with spans 3 longer, so this sprite
      // and those after it already show new places.
      if (e.lifeLeft[j] > 0) e.lifeLeft[j] -= TimeFactor;
      else relaunch(s);
      const float scale = float(e.scale[j]);
      const int32_t picture = e.frameName[j] - first;
      if (useSheet && picture >= 0 && picture < sheet.frames(sheetPart_)) {
        if (!batchOpen) sheet.begin();
        batchOpen = true;
        sheet.add(sheetPart_, picture, e.offsetX[j], e.offsetY[j], depth, scale, scale);
        continue;
      }
      // A name outside the model's pictures shows whatever that texture holds, as it always did.
      if (batchOpen) sheet.end();
      batchOpen = false;
      glPushMatrix();
      glTranslatef(e.offsetX[j], e.offsetY[j], depth);
      glScalef(scale, scale, 1.0f);
      model.drawWithTexture(e.frameName[j]);
      glPopMatrix();
    }
    if (batchOpen) sheet.end();
    glEndList();

    glPushMatrix();
    // Adding the slot number keeps explosions at the same spot apart in depth; the rotations then
    // undo the camera's yaw and pitch.
    glTranslatef(e.x, e.y, e.z + float(s));
    glRotatef(-cameraYaw, 0, 1, 0);
    glRotatef(-cameraPitch, 1, 0, 0);
    glCallList(list);
    glPopMatrix();
  }
}

}  // namespace hxd
