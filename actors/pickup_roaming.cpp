// The four pick-ups: they flee the player along the lanes, spinning, and after being collected
// rise away before entering the field again elsewhere.
#include <GL/gl.h>

#include <cmath>

#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "actors/lane_navigation.h"
#include "actors/ship_record.h"
#include "common/process_values.h"

namespace hxd {

namespace {
constexpr int32_t kCircleNear = 5;
constexpr int32_t kCircleFar = 300;  // only pick-ups circling this far from the player warp
constexpr float kRiseHeight = 200.0f;

// Adds `by` to an angle, or takes a full turn off it once it has reached one.
void spin(float& angle, float by) {
  if (angle >= 360.0f) angle -= 360.0f;
  else angle += by;
}
}  // namespace

void ShipRecord::pickupUpdate(float px, float py) {
  refX = px;
  refY = py;
  if (entering) {
    reenter();
    return;
  }
  stuckCheck();

  if (reverseRequest) {
    laneSign = -1;
    reverseRequest = false;
    laneCooldown = -1.0f;
  } else if (laneDecisionDue(*this)) {
    if (junctionCount < 4) {
      junctionLog[junctionCount] = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
      ++junctionCount;
    } else if (junctionCount < 8) {
      ++junctionCount;
    } else {
      // Circling far from the player: warp elsewhere rather than run the same loop again.
      for (const JunctionPoint& j : junctionLog) {
        if (std::abs(float(j.x) - x) < float(kCircleNear) &&
            std::abs(float(j.y) - y) < float(kCircleNear)) {
          const int32_t a = truncatedDistance(x - px);
          const int32_t b = truncatedDistance(y - py);
          if (a > kCircleFar && b > kCircleFar) warpAway(*this);
        }
      }
      junctionCount = 0;
    }
    decideLane(*this, px, py, LaneRole::pickup);
  }

  // Counted down while 0 or more, as the enemies do: a decision needs it below 0, and a speed
  // that divides the cooldown exactly would otherwise stop it at 0 for good.
  if (laneCooldown >= 0) laneCooldown -= TimeFactor;

  const int lane = chosenLane(*this);
  if (lane < 0) return;
  const LaneStep step = laneStep(lane, laneSign);
  laneDir = step.laneDir;
  pickupStep(float(step.dx), float(step.dy));
}

void ShipRecord::pickupStep(float dx, float dy) {
  if (entering) {
    reenter();
    return;
  }
  slideMove(static_cast<int32_t>(dx), static_cast<int32_t>(dy));

  if (collected) {
    const int32_t b = groundZ;
    if (float(b) + kRiseHeight > z) {
      if (shadowZ == -1.0f) shadowZ = float(b);
      z += 5.0f * TimeFactor;
      spin(pitch, 12.0f * TimeFactor);
      spin(bank, 8.0f * TimeFactor);
      spin(heading, 10.0f * TimeFactor);
    } else {
      heading = pitch = bank = 0;
      collected = false;
      reenter();
      shadowZ = -1.0f;
    }
  } else {
    cell = cellOf(x, y);
    settleOnLand();
    groundZ = static_cast<int32_t>(z);
    shadowZ = float(groundZ);
    spin(heading, 8.0f * TimeFactor);
  }

  // Drawn as a craft is, but the shadow stays on the ground while the pick-up rises.
  float drawX = x, drawY = y;
  if (onGround) {
    lastX = x;
    lastY = y;
  } else {
    drawX = x = lastX;
    drawY = y = lastY;
  }
  draw(drawX, drawY, shadowZ);
}

}  // namespace hxd
