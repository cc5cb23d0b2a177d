#pragma once
// The rules of the Modern difficulty, which forgive what a person new to the game cannot yet
// avoid. Classic never reaches them: every call site asks modernRules() first, so a Classic level
// runs the very code and numbers it always did.
//
// - Grace: after every entry of the player's craft (the level's start, each re-entry) it cannot be
//   hurt for kEntryGrace time units and blinks meanwhile; a craft that has just re-entered cannot
//   yet steer clear of what waits at the spawn point.
// - Contact: the player's craft and an enemy meet only when their hulls touch (centres within
//   kHullReach on both axes), not whenever their 3 x 3 marks in the contact grid overlap, which
//   reached about 35 units apart.
// - Rams: while the shield is above kRamShieldCost a ram takes kRamShieldCost of it (and gives a
//   short grace) instead of the craft; the enemy is destroyed as before.
// - Fewer enemies on the first levels: levels 1 to kFewerEnemiesUpTo leave the last enemy slot
//   out (a level keeps at least two enemies), and enemies on the first levels move slower
//   (enemySpeedShare).
#include <cstdint>

#include "common/difficulty.h"

namespace hxd {

class ShipRecord;

namespace modern {

constexpr float kEntryGrace = 150.0f;  // time units: 3 s at 50 frames a second
constexpr float kRamGrace = 50.0f;
constexpr float kBlinkPeriod = 8.0f;  // the craft is hidden for the second half of each period
constexpr float kHullReach = 20.0f;
constexpr int32_t kRamShieldCost = 30;
constexpr int32_t kFewerEnemiesUpTo = 5;
constexpr int32_t kFewestEnemies = 2;

// Enemy speed on a level, as a share of the catalogue's.
float enemySpeedShare(int32_t level);
// Craft slots a level uses (the player's included) with `catalogueCount` in the catalogue.
int32_t craftSlots(int32_t level, int32_t catalogueCount);

void startGrace(ShipRecord& craft, float time);
// Counts the grace down by one frame's TimeFactor.
void stepGrace(ShipRecord& craft);
bool inGrace(const ShipRecord& craft);
// The blink: false for the frames of a grace in which the craft is not drawn.
bool graceShows(const ShipRecord& craft);
bool hullsTouch(const ShipRecord& a, const ShipRecord& b);

// The player's craft's answer to a hit under these rules; false when the hit goes on by the
// Classic rules (a shot, or a ram with the shield too low).
bool playerHit(ShipRecord& craft, int32_t kind, int32_t amount);

}  // namespace modern
}  // namespace hxd
