// The player's craft: the camera values it reports to the frame. Its step is the ordinary
// craft step of the ship record.
#include "actors/ship_record.h"
#include "common/process_values.h"

namespace hxd {

float ShipRecord::cameraHeight() {
  const float s = 3.0f * TimeFactor;
  if (x == viewSampleX && y == viewSampleY) {
    // Standing still: the camera climbs back up.
    if (cameraLift < 100.0f) cameraLift += s;
  } else if (cameraLift - 10.0f > 0.0f) {
    cameraLift -= s;
  }
  return z + cameraLift;
}

namespace {
// One axis of the view tilt: leans toward the motion, limited to 25 degrees, and relaxes while
// the craft stands still on that axis. The two relaxing tests run one after the other.
float tilt(float now, float& sample, float& angle, float sign) {
  const float a = 0.5f * TimeFactor;
  const float r = 0.25f * TimeFactor;
  if (now > sample) angle += sign * a;
  if (now < sample) angle -= sign * a;
  if (angle >= 25.0f) angle = 25.0f;
  if (angle <= -25.0f) angle = -25.0f;
  if (now == sample) {
    if (angle < 0) angle += r;
    if (angle > 0) angle -= r;
  }
  sample = now;
  return angle;
}
}  // namespace

float ShipRecord::tiltYaw() { return tilt(x, viewSampleX, viewYaw, +1.0f); }
float ShipRecord::tiltPitch() { return tilt(y, viewSampleY, viewPitch, -1.0f); }

}  // namespace hxd
