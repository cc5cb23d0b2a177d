// Enemy craft: they chase the player (or, while he is off the field, the radar target) along the
// lanes, cut corners when they see him along a row or column, shoot along clear lines, and jump
// about the field by warping when stuck, circling, at random, and when the player camps.
#include <cstdlib>

#include "actors/effect_tables.h"
#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "actors/lane_navigation.h"
#include "actors/ship_record.h"
#include "assets/flat_distance.h"
#include "audio/snd_class.h"
#include "common/c_random.h"
#include "common/process_values.h"

namespace hxd {

namespace {
constexpr int32_t kInLine = 22;       // across-lane distance that counts as lined up
constexpr int32_t kSightStride = 32;  // line-of-sight samples along a row or column
constexpr int32_t kFireRange = 320;
constexpr int32_t kFireWalkStride = 20;
constexpr float kAimDrift = 0.1f;
constexpr float kFireDecisionPeriod = 4.0f;
constexpr int kFireChance = 13;  // 1 in 13 per decision once armed
constexpr int kTurnBackChance = 13;
constexpr int32_t kCircleNear = 6;  // a logged junction this close means circling
constexpr int32_t kJunctionLogReset = 10;
constexpr int32_t kJumpNear = 400;
constexpr int32_t kJumpFar = 800;
constexpr float kStuckSampleAfter = 30.0f;
constexpr float kStuckJudgeAfter = 25.0f;
constexpr int32_t kStuckMove = 5;
constexpr float kCampSampleAfter = 250.0f;
constexpr float kCampJudgeAfter = 230.0f;
constexpr int32_t kCampMove = 22;
constexpr int32_t kCampFar = 130;

bool odd(int r) { return (r & 1) != 0; }
int32_t randomSign() { return odd(nextRandom()) ? -1 : 1; }
int32_t trunc(float v) { return static_cast<int32_t>(v); }

uint8_t zoneAt(float x, float y) { return landValue(zoneMap, cellOf(x, y)); }

// Walks from `from` toward `to` along one axis every 32 units while short of it; true when a
// wall of the zone map lies on one of the samples.
bool sightBlocked(float from, float to, float other, bool alongX) {
  const int32_t step = to > from ? kSightStride : -kSightStride;
  for (int32_t p = trunc(from); step > 0 ? float(p) < to : float(p) > to; p += step) {
    const uint8_t v = alongX ? zoneAt(float(p), other) : zoneAt(other, float(p));
    if (v == kLaneWall) return true;
  }
  return false;
}

// One axis of the aim drift: slides toward the target unless that enters a cell above 180.
void driftToward(float& v, float target, float& last, float otherFixed, bool alongX) {
  if (v < target) v += kAimDrift * TimeFactor;
  else if (v > target) v -= kAimDrift * TimeFactor;
  const uint8_t z = alongX ? zoneAt(v, otherFixed) : zoneAt(otherFixed, v);
  if (z > kAimDriftStop) v = last;
  else last = v;
}
}  // namespace

void ShipRecord::enemyUpdate(float rx, float ry, bool chase, float tx, float ty) {
  refX = rx;
  refY = ry;
  if (entering) {
    reenter();
    return;
  }
  randomJump(tx, ty);
  stuckCheck();
  if (scared) {
    chase = false;
    turnBackRequest = false;
  }

  if (reverseRequest || turnBackRequest) {
    laneSign = -1;
    reverseRequest = turnBackRequest = false;
    laneCooldown = -1.0f;
  } else if (laneDecisionDue(*this)) {
    // Circling: back at one of the first four junctions logged since the last reset.
    const int32_t ix = trunc(x), iy = trunc(y);
    if (junctionCount < 4) {
      junctionLog[junctionCount] = {ix, iy};
      ++junctionCount;
    } else {
      ++junctionCount;
      for (const JunctionPoint& j : junctionLog) {
        if (truncatedDistance(float(j.x) - x) < kCircleNear &&
            truncatedDistance(float(j.y) - y) < kCircleNear) {
          junctionCount = 0;
          if (odd(nextRandom())) reverseRequest = true;
          else warpAway(*this);
        }
      }
      if (junctionCount == kJunctionLogReset) junctionCount = 0;
    }
    decideLane(*this, rx, ry, LaneRole::enemy);
    if (scared && scaredJunctions <= 0) scared = false;
    else scaredJunctions -= 1;
  }

  if (laneCooldown >= 0) laneCooldown -= TimeFactor;

  refDX = truncatedDistance(rx - x);
  refDY = truncatedDistance(ry - y);
  bool mayTurnX = true, mayTurnY = true;

  // Seeing the player straight along a row or column takes the lane toward him at once.
  if (chase) {
    if (refDY < kInLine && refDX > kInLine) {
      if (!sightBlocked(x, rx, y, true)) {
        bestScore = laneScore[rx - x > 0 ? kLanePlusX : kLaneMinusX];
        mayTurnX = false;
      }
    } else if (refDY >= kInLine && refDX < kInLine) {
      if (!sightBlocked(y, ry, x, false)) {
        bestScore = laneScore[ry - y > 0 ? kLanePlusY : kLaneMinusY];
        mayTurnY = false;
      }
    }
  }

  const int lane = chosenLane(*this);
  if (lane < 0) return;  // no lane matches: neither moved nor drawn
  const int32_t s = laneSign;
  // Running away from a target in its own column (or row) sometimes makes it turn back.
  auto leadsAway = [](float c, float next, float target) {
    return truncatedDistance(next - target) > truncatedDistance(c - target);
  };
  switch (lane) {
    case kLanePlusY:
      if (refDX < kInLine && mayTurnY && leadsAway(y, y + float(s), ry) &&
          nextRandom() % kTurnBackChance == 0)
        turnBackRequest = true;
      break;
    case kLaneMinusY:
      if (refDX < kInLine && mayTurnY && leadsAway(y, y - float(s), ry) &&
          nextRandom() % kTurnBackChance == 0)
        turnBackRequest = true;
      break;
    case kLanePlusX:
      if (refDY < kInLine && mayTurnX && leadsAway(x, x + float(s), rx) &&
          nextRandom() % kTurnBackChance == 0)
        turnBackRequest = true;
      break;
    case kLaneMinusX:
      if (refDY < kInLine && mayTurnX && leadsAway(x, x - float(s), rx) &&
          nextRandom() % kTurnBackChance == 0)
        turnBackRequest = true;
      break;
    default: break;
  }
  const LaneStep step = laneStep(lane, s);
  laneDir = step.laneDir;
  if (chase) {
    const bool f = fireDecision(rx, ry, step.dx, step.dy);
    stepAndDraw(float(step.dx), float(step.dy), f);
  } else {
    stepAndDraw(float(step.dx), float(step.dy), false);
  }
}

bool ShipRecord::fireDecision(float rx, float ry, int32_t dx, int32_t dy) {
  aimDriftX = aimDriftY = true;
  int32_t walkX, walkY;
  if (refDX > kInLine) {
    aimDriftX = false;
    walkY = 0;
  } else {
    walkY = dy;
  }
  if (refDY > kInLine) {
    walkX = 0;
    aimDriftY = false;
  } else {
    walkX = dx;
    if (dx != 0) aimDriftX = false;
  }
  if (walkY != 0) aimDriftY = false;

  const int32_t d = FlatDistance(rx, ry, x, y);
  if (d >= kFireRange || (walkX == 0 && walkY == 0)) {
    turnBackRequest = false;
    return false;
  }

  if (d > 0) {
    // Walk the line to the target; the craft drifts sideways onto it meanwhile.
    bool blocked = false;
    int32_t ox = 0, oy = 0;
    for (int32_t w = 0; w < d; w += kFireWalkStride) {
      if (landValue(heightMap, cellOf(float(trunc(x) + ox), float(trunc(y) + oy))) > 251 ||
          truncatedDistance(rx - (x + float(ox))) > refDX ||
          truncatedDistance(ry - (y + float(oy))) > refDY)
        blocked = true;
      if (aimDriftX) driftToward(x, rx, lastX, y, true);
      if (aimDriftY) driftToward(y, ry, lastY, x, false);
      ox += kFireWalkStride * walkX;
      oy += kFireWalkStride * walkY;
    }
    if (blocked) {
      fireArmed = false;
      turnBackRequest = false;
      fireDecisionTimer = -1.0f;
      return false;
    }
  }

  if (fireDecisionTimer < 0) {
    fireDecisionTimer = kFireDecisionPeriod;
    if (nextRandom() % kFireChance == 0 && fireArmed) return true;
    fireArmed = true;
  }
  fireDecisionTimer -= TimeFactor;
  turnBackRequest = false;
  return false;
}

bool ShipRecord::randomJump(float tx, float ty) {
  if (jumpTimer >= 0 || !active) {
    jumpTimer -= TimeFactor;
    return false;
  }
  jumpRefX = tx;
  jumpRefY = ty;
  jumpTimer = float(nextRandom() % 200 + 120);
  if (odd(nextRandom())) return false;

  const int32_t a = truncatedDistance(refX - x);
  const int32_t b = truncatedDistance(refY - y);
  const int32_t sx = randomSign();
  const int32_t sy = randomSign();
  if (a < kJumpNear && b < kJumpNear) return false;  // already close
  if (a > kJumpFar && b > kJumpFar) {
    // Far from everything: come back in near the chased point.
    entryY = trunc(refY + float((nextRandom() % 360 + 180) * sy));
    entryX = trunc(refX + float((nextRandom() % 360 + 180) * sx));
  } else {
    entryX = trunc(jumpRefX + float((nextRandom() % 260 + 130) * sx));
    entryY = trunc(jumpRefY + float((nextRandom() % 260 + 130) * sy));
  }
  placed = false;
  active = false;
  seekingSpawn = true;
  entering = true;
  entryTimer = 100.0f;
  startWarpFlash(trunc(x), trunc(y), trunc(z));
  reenter();
  return true;
}

void ShipRecord::stuckCheck() {
  if (!checkPhase && checkTimer >= kStuckSampleAfter) {
    checkPhase = true;
    checkX = x;
    checkY = y;
    checkTimer = 0;
  }
  if (checkPhase && checkTimer >= kStuckJudgeAfter) {
    checkPhase = false;
    if (truncatedDistance(x - checkX) < kStuckMove && truncatedDistance(y - checkY) < kStuckMove)
      warpAway(*this);
  }
  checkTimer += TimeFactor;
}

bool ShipRecord::campingCheck() {
  if (!isPlayer() || !active) return false;
  if (checkTimer >= kCampSampleAfter && !checkPhase) {
    checkPhase = true;
    checkX = x;
    checkY = y;
    checkTimer = 0;
  } else if (checkPhase && checkTimer >= kCampJudgeAfter) {
    checkPhase = false;
    if (truncatedDistance(x - checkX) < kCampMove && truncatedDistance(y - checkY) < kCampMove)
      return true;
  }
  checkTimer += TimeFactor;
  return false;
}

void ShipRecord::campResponse(bool camping) {
  if (!camping) return;
  if (truncatedDistance(x - refX) < kCampFar && truncatedDistance(y - refY) < kCampFar) return;
  // Come back in somewhere 64 to 255 units from the player on each axis.
  const int32_t sx = randomSign();
  const int32_t sy = randomSign();
  entryX = trunc(refX + float((nextRandom() % 192 + 64) * sx));
  entryY = trunc(refY + float((nextRandom() % 192 + 64) * sy));
  placed = false;
  active = false;
  seekingSpawn = true;
  entering = true;
  entryTimer = 50.0f;
  warpAway(*this);
}

}  // namespace hxd
