/*
 * Runs one bomb blast at a time. trigger() spends a bomb and resets the disc, run() advances and
 * draws it, and strike() tests a craft against the centre and scale that run() left behind. So
 * run() has to come before strike() in a frame, or a new blast is tested at the old centre.
 */
#include "actors/smart_bomb.h"

#include <GL/gl.h>

#include "actors/ship_record.h"
#include "assets/flat_distance.h"
#include "audio/snd_class.h"
#include "common/process_values.h"

namespace hxd {

SmartBomb smartBomb;

void SmartBomb::load(int32_t n) {
  count = n;
  model.load(kModelFile, 9835, false);
  model.compile();
  released = false;
  duration = 50.0f;
  spin = 1.0f;
  growth = 0.05f;
  active = false;
  ready = true;
}

void SmartBomb::release() {
  if (!released) model.release();
  released = true;
}

namespace {
constexpr int kSoundEmpty = 6;
constexpr int kSoundNoBombs = 29;
constexpr int kSoundBlast = 19;
constexpr float kSpinGrowth = 0.22f;
constexpr float kReachPerScale = 30.0f;  // the disc's radius at scale 1
constexpr int32_t kHitShot = 10;
constexpr int32_t kBlastDamage = 200;
}  // namespace

void SmartBomb::trigger() {
  if (count < 1) {
    // While the last bomb's blast is still running, ready is false and the key stays silent.
    if (ready) {
      playSound(kSoundEmpty, false, 0, 0);
      playSound(kSoundNoBombs, false, 0, 0);
    }
    return;
  }
  if (!ready) return;
  playSound(kSoundBlast, false, 0, 0);
  ready = false;
  scaleX = scaleY = scaleZ = 1.0f;
  spin = 1.0f;
  active = true;
  count -= 1;
  angle = 0;
  elapsed = 0;
}

void SmartBomb::run(float x, float y, float z) {
  if (!active) return;
  centreX = x, centreY = y, centreZ = z;
  if (elapsed > duration) {
    // The last frame of a blast is still drawn.
    active = false;
    ready = true;
  }
  elapsed += TimeFactor;
  glPushMatrix();
  angle += TimeFactor * spin;
  scaleX += TimeFactor * growth;
  scaleY += TimeFactor * growth;
  scaleZ += TimeFactor * growth;
  // Over 50 time units the spin climbs from 1 to about 12 degrees per unit.
  spin += TimeFactor * kSpinGrowth;
  if (angle > 360.0f) angle -= 360.0f;
  glTranslatef(centreX, centreY, centreZ);
  glRotatef(angle, 0, 0, 1);
  glScalef(scaleX, scaleY, scaleZ);
  model.draw();
  glPopMatrix();
}

void SmartBomb::strike(ShipRecord& craft) {
  if (!active) return;
  const int32_t d = FlatDistance(centreX, centreY, craft.x, craft.y);
  // The reach starts at 30 and grows to about 105, as 50 time units at 0.05 add 2.5 to the scale.
  if (kReachPerScale * scaleX > float(d) && craft.active) craft.hit(kHitShot, kBlastDamage);
}

}  // namespace hxd
