#pragma once
// Lanes of the zone map: the junction decision shared by enemy craft and pick-ups, the move
// along the chosen lane, and leaving the field by a warp.
#include <cstdint>

namespace hxd {

class ShipRecord;

// Zone-map values as the lane code reads them.
constexpr uint8_t kLaneNode = 200;      // a junction
constexpr uint8_t kLaneClosed = 251;    // this and above close a lane at a junction
constexpr uint8_t kLaneWall = 255;      // ends a lane probe, blocks an enemy's sight
constexpr uint8_t kAimDriftStop = 180;  // above this an enemy's sideways aim drift stops

// Lanes in the order they are scored and tried.
enum LaneIndex : int { kLanePlusY = 0, kLaneMinusY = 1, kLanePlusX = 2, kLaneMinusX = 3 };

// Enemies chase the reference point (the nearest next node wins); pick-ups flee it (the
// farthest wins).
enum class LaneRole { enemy, pickup };

constexpr float kEnemyClosedLaneScore = 5000000.0f;

// A decision is due on a junction once the cooldown since the last one has run out.
bool laneDecisionDue(const ShipRecord& r);

// Scores the open lanes by the distance from (refX, refY) to the next node along each and
// picks the best into bestScore; resets laneSign and the cooldown.
void decideLane(ShipRecord& r, float refX, float refY, LaneRole role);

// The first lane, in the order +y, -y, +x, -x, whose score equals bestScore; -1 when none does.
int chosenLane(const ShipRecord& r);

// The step along a lane travelled with the record's laneSign, and the laneDir that records it.
struct LaneStep {
  int32_t dx = 0, dy = 0;
  int32_t laneDir = 0;
};
LaneStep laneStep(int lane, int32_t sign);

// Takes the record off the field with a warp flash, heard when it is near its reference point;
// it comes back in at a spawn point.
void warpAway(ShipRecord& r);

// |trunc(v)|, the distance test of the lane code.
int32_t truncatedDistance(float v);

}  // namespace hxd
