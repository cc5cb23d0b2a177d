/*
 * Flies shots over the height map from a fixed pool of slots and draws them, their muzzle flashes
 * and their impacts. addProjectile() copies a shot into a free slot; updateProjectiles() moves it,
 * tests the land under it and passes it to drawProjectile(), until high land or the field's edge
 * ends it. A shot's flash shares its slot number. Drawing goes through one shared sheet run where
 * it can, otherwise through the models' own lists.
 */
#include "actors/projectile_system.h"

#include <GL/gl.h>

#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "audio/snd_class.h"
#include "common/c_random.h"
#include "common/process_values.h"

namespace hxd {

ProjectileSystem projectiles;

namespace {
constexpr uint8_t kHighestOpen = 250;  // a shot flies over heights up to this and stops above
constexpr float kFlightHeight = 10.0f;
constexpr int kFramesPerRow = 4;
constexpr int kSoundEnemyShot = 20;
constexpr float kMuzzleFlashTime = 2.0f;

// Outside the field reads as a wall, so no shot ever leaves the land maps.
bool stopsShots(float x, float y) { return landValue(heightMap, cellOf(x, y)) > kHighestOpen; }

float rotationFor(int32_t dirCode) {
  switch (dirCode) {
    case 2: return 90.0f;
    case 3: return 180.0f;
    case 4: return -90.0f;
    default: return 0.0f;
  }
}
}  // namespace

void ProjectileSystem::load() {
  if (loaded) return;
  shotModels.load(kSharedShotFile, kInstanceShotFile, 30, 31);
  flameModel.load(kFlameFile, 54);
  shotModels.compile();
  flameModel.compile();
  sheet.release();
  shotPart_ = sheet.addModel(shotModels.instanceData, false);
  flamePart_ = sheet.addModel(flameModel.data, false);
  sheet.upload(kSheetTexture);
  for (auto& s : slots) s = Projectile{};
  for (auto& m : muzzleFlashes) m = MuzzleFlash{};
  loaded = true;
}

void ProjectileSystem::unload() {
  if (!loaded) return;
  loaded = false;
  shotModels.release();
  flameModel.release();
  sheet.release();
}

bool ProjectileSystem::addProjectile(const Projectile& shot) {
  // Tests the place of the first step, not the muzzle itself, so a shot fired against a wall takes
  // no slot and makes no sound. The caller gets the same false when every slot is busy.
  if (stopsShots(shot.x + float(shot.dx) * shot.step, shot.y + float(shot.dy) * shot.step))
    return false;
  for (Projectile& slot : slots) {
    if (slot.active) continue;
    if (shot.kind == 0) playSound(kSoundEnemyShot, true, shot.pan, shot.distance);
    else if (shot.kind >= 1 && shot.kind <= 5) playSound(shot.kind - 1, false, 0, 0);
    slot = shot;
    return true;
  }
  return false;
}

void ProjectileSystem::updateProjectiles() {
  SheetRun run(sheet, batched);
  for (int i = 0; i < kSlots; ++i) {
    Projectile& p = slots[i];
    if (!p.active) continue;
    // The move uses the step stored before this update, at first the one addProjectile() tested;
    // the step for the next move is set afterwards from the current TimeFactor.
    p.x += float(p.dx) * p.step;
    p.y += float(p.dy) * p.step;
    p.step = 3.0f * TimeFactor;
    const uint8_t h = landValue(heightMap, cellOf(p.x, p.y));
    if (h > kHighestOpen) {
      if (p.fresh) {
        // Never drawn: no impact either, the shot just vanishes.
        drawProjectile(i, run);
        p.prevZ = p.z;
      } else {
        // The run is closed first because the impact is drawn directly, outside the sheet.
        run.close();
        glPushMatrix();
        glTranslatef(p.x, p.y, p.prevZ);
        shotModels.drawShared();
        glPopMatrix();
      }
      p.active = false;
      continue;
    }
    // Saved before z is replaced, because impacts are drawn at prevZ rather than at a height taken
    // from the wall. Over land of height 40 the shot flies at 50.
    p.prevZ = p.z;
    p.z = float(h) + kFlightHeight;
    drawProjectile(i, run);
  }
}

namespace {
// The picture the instance draw would bind (its number among the instance model's pictures), and
// the row animation stepped as that draw steps it.
int32_t stepInstance(InstanceAnimState& s, int32_t n) {
  // With n = 4, row 2 and frame 3, a timer at 0 wraps the frame to 0 and gives picture 2 * 4 + 0 =
  // 8.
  if (s.timer <= 0) {
    s.timer = 5.0f;
    s.frame = s.frame == n - 1 ? 0 : s.frame + 1;
  } else {
    s.timer -= TimeFactor;
  }
  return s.row * n + s.frame;
}
}  // namespace

void ProjectileSystem::drawProjectile(int i, SheetRun& run) {
  Projectile& p = slots[i];
  MuzzleFlash& flash = muzzleFlashes[i];
  if (p.fresh) {
    // The first update only notes the muzzle flash; the shot shows from the next one.
    p.fresh = false;
    p.frame = nextRandom() % kFramesPerRow;
    flash = {kMuzzleFlashTime, p.x, p.y, p.z};
    return;
  }
  const float turn = rotationFor(p.dirCode);
  // The shot's kind picks the picture row. The animation steps on this copy, so frame and timer
  // must be written back below or the picture would stand still.
  InstanceAnimState anim{p.kind, p.frame, p.frameTimer};
  if (!batched) {
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    glRotatef(turn, 0, 0, 1);
    shotModels.drawInstance(anim, kFramesPerRow);
    glPopMatrix();
  } else {
    const int32_t picture = stepInstance(anim, kFramesPerRow);
    if (run.takes(shotPart_, picture)) {
      Placement at;
      sheet.add(shotPart_, picture, at.translate(p.x, p.y, p.z).rotate(turn, 2));
    } else {
      glPushMatrix();
      glTranslatef(p.x, p.y, p.z);
      glRotatef(turn, 0, 0, 1);
      // Pictures count from 0 but texture names from the base plus 1, so picture 8 binds base + 9.
      glBindTexture(GL_TEXTURE_2D, GLuint(shotModels.instanceTextureBase + picture + 1));
      glCallList(shotModels.instanceList);
      glPopMatrix();
    }
  }
  p.frame = anim.frame;
  p.frameTimer = anim.timer;

  // The flash stays where the first update noted it while the shot flies on. At a TimeFactor of 1
  // its time of 2 lasts for two draws.
  if (flash.timer > 0) {
    const int32_t frames = flameModel.data.textureCount;
    // A flame model without pictures must take this branch, since the other one divides by the
    // picture count.
    if (!batched || frames <= 0) {
      glPushMatrix();
      glTranslatef(flash.x, flash.y, flash.z);
      glRotatef(turn, 0, 0, 1);
      flameModel.drawRandomFrame();
      glPopMatrix();
    } else {
      const int32_t picture = nextRandom() % frames;
      if (run.takes(flamePart_, picture)) {
        Placement at;
        sheet.add(flamePart_, picture, at.translate(flash.x, flash.y, flash.z).rotate(turn, 2));
      } else {
        glPushMatrix();
        glTranslatef(flash.x, flash.y, flash.z);
        glRotatef(turn, 0, 0, 1);
        flameModel.drawWithTexture(flameModel.textureBase + picture + 1);
        glPopMatrix();
      }
    }
    flash.timer -= TimeFactor;
  }
}

void ProjectileSystem::drawHit(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  const Projectile& p = slots[slot];
  glPushMatrix();
  glTranslatef(p.x, p.y, p.prevZ);
  shotModels.drawShared();
  glPopMatrix();
}

}  // namespace hxd
