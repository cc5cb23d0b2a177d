#include "actors/lane_navigation.h"

#include <cstdint>
#include <cstdlib>

#include "actors/effect_tables.h"
#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "actors/ship_record.h"
#include "assets/flat_distance.h"
#include "audio/snd_class.h"

namespace hxd {

namespace {
constexpr float kOpenLaneLook = 20.0f;  // how far beside a junction a lane must be open
constexpr int32_t kEnemyProbeStart = 48;
constexpr int32_t kPickupProbeStart = 44;
constexpr int32_t kProbeStride = 8;
constexpr int32_t kHearingRange = 380;
constexpr int kTeleportSound = 18;

uint8_t zoneAt(float x, float y) { return landValue(zoneMap, cellOf(x, y)); }
}  // namespace

int32_t truncatedDistance(float v) {
  // Held at the top of the range: beyond it (or NaN) the conversion itself would be undefined.
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return INT32_MAX;
  const int32_t t = static_cast<int32_t>(v);
  return t < 0 ? -t : t;
}

bool laneDecisionDue(const ShipRecord& r) {
  return zoneAt(r.x, r.y) == kLaneNode && r.laneCooldown < 0;
}

void decideLane(ShipRecord& r, float refX, float refY, LaneRole role) {
  const bool enemy = role == LaneRole::enemy;
  r.laneSign = 1;
  r.laneCooldown = r.laneCooldownLength;
  for (float& s : r.laneScore) s = enemy ? kEnemyClosedLaneScore : 0.0f;

  bool open[4] = {
      zoneAt(r.x, r.y + kOpenLaneLook) < kLaneClosed,
      zoneAt(r.x, r.y - kOpenLaneLook) < kLaneClosed,
      zoneAt(r.x + kOpenLaneLook, r.y) < kLaneClosed,
      zoneAt(r.x - kOpenLaneLook, r.y) < kLaneClosed,
  };
  // Never straight back the way the record came.
  switch (r.laneDir) {
    case 1: open[kLaneMinusY] = false; break;
    case -1: open[kLanePlusY] = false; break;
    case 3: open[kLaneMinusX] = false; break;
    case -3: open[kLanePlusX] = false; break;
    default: break;
  }

  const int32_t start = enemy ? kEnemyProbeStart : kPickupProbeStart;
  for (int lane = 0; lane < 4; ++lane) {
    if (!open[lane]) continue;
    const bool alongY = lane == kLanePlusY || lane == kLaneMinusY;
    const int32_t sign = (lane == kLanePlusY || lane == kLanePlusX) ? 1 : -1;
    // A record off the field probes nothing: its first step already reads as a wall. The
    // coordinate is converted only inside the range where that is defined, and the steps are
    // added in 64 bits, so no position overflows them.
    const float along = alongY ? r.y : r.x;
    const int64_t c0 = (along > -2147483648.0f && along < 2147483648.0f)
                           ? int64_t(static_cast<int32_t>(along))
                           : int64_t(INT32_MAX);
    // The next node or wall along the lane; the field's edge reads as a wall, so every probe ends.
    int32_t l = start;
    for (;; l += kProbeStride) {
      const float c = float(c0 + int64_t(sign) * l);
      const uint8_t v = alongY ? zoneAt(r.x, c) : zoneAt(c, r.y);
      if (v == kLaneNode || v == kLaneWall) break;
    }
    const float nodeX = alongY ? r.x : r.x + float(sign * l);
    const float nodeY = alongY ? r.y + float(sign * l) : r.y;
    r.laneScore[lane] = float(FlatDistanceSquared(refX, refY, nodeX, nodeY));
  }

  r.bestScore = r.laneScore[kLanePlusY];
  for (int lane = kLaneMinusY; lane <= kLaneMinusX; ++lane) {
    const float s = r.laneScore[lane];
    if (enemy ? s < r.bestScore : s > r.bestScore) r.bestScore = s;
  }
}

// Exact comparison works because bestScore is a copy of one of the scores. On a tie the lowest
// index wins, so a freshly loaded record, its scores all equal, heads for +y.
int chosenLane(const ShipRecord& r) {
  for (int lane = 0; lane < 4; ++lane)
    if (r.laneScore[lane] == r.bestScore) return lane;
  return -1;
}

// A sign of -1 reverses the lane: +x with -1 gives the step (-1, 0) and laneDir -3, the same as
// travelling -x.
LaneStep laneStep(int lane, int32_t sign) {
  switch (lane) {
    case kLanePlusY: return {0, sign, sign};
    case kLaneMinusY: return {0, -sign, -sign};
    case kLanePlusX: return {sign, 0, 3 * sign};
    case kLaneMinusX: return {-sign, 0, -3 * sign};
    default: return {};
  }
}

void warpAway(ShipRecord& r) {
  const int32_t pan = truncatedDistance(r.x - r.refX);
  if (pan < kHearingRange && truncatedDistance(r.y - r.refY) < kHearingRange)
    playSound(kTeleportSound, true, float(pan), float(FlatDistance(r.refX, r.refY, r.x, r.y)));
  // The flash marks the place being left, so it starts before reenter() begins the move elsewhere.
  startWarpFlash(static_cast<int32_t>(r.x), static_cast<int32_t>(r.y), static_cast<int32_t>(r.z));
  r.reenter();
}

}  // namespace hxd
