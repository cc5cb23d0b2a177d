/*
 * Runs a tube through an endless cycle of waiting, rising while it turns, and restarting with new
 * random values.
 */
#include "frontend/backdrop_tube.h"

#include "common/c_random.h"

namespace hxd {

namespace {
constexpr float kStartY = -500.0f;
constexpr float kTopY = 450.0f;

// 0 or 6 degrees: the slight tilt a tube starts with.
float startTilt() { return float((30 * nextRandom()) % 12); }

void turn(float& angle, float by) {
  angle += by;
  // One subtraction is enough as long as a single step stays below 360 degrees.
  if (angle > 360.0f) angle -= 360.0f;
}
}  // namespace

void respawnTube(BackdropTube& t) {
  t.active = true;
  t.x = float(nextRandom() % 400 - 200);
  t.y = kStartY;
  t.z = float(nextRandom() % 400 - 200);
  t.angleX = startTilt();
  t.angleY = startTilt();
  t.angleZ = startTilt();
  t.spinX = float(nextRandom() % 2 + 1);
  t.spinY = float(nextRandom() % 6 + 1);
  t.spinZ = float(nextRandom() % 3 + 1);
  t.riseSpeed = float(nextRandom() % 30 + 10) * 0.1f;
  t.delay = float(nextRandom() % 200);
  t.model = nextRandom() % kTubeShapes;
}

void updateTube(BackdropTube& t, float timeFactor) {
  // While the delay lasts the tube neither rises nor turns.
  if (t.delay > 0) {
    t.delay -= timeFactor;
    return;
  }
  if (!t.active) {
    respawnTube(t);
    return;
  }
  // The tube still turns in the frame that ends its climb; its delay is already spent, so the next
  // call respawns it.
  if (t.y > kTopY) t.active = false;
  else t.y += timeFactor * t.riseSpeed;
  turn(t.angleX, timeFactor * t.spinX);
  turn(t.angleY, timeFactor * t.spinY);
  turn(t.angleZ, timeFactor * t.spinZ);
}

}  // namespace hxd
