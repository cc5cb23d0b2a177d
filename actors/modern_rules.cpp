/*
 * Applies the milder rules to speed, craft slots, contact and hits. The grace lives in each
 * craft's own graceTimer: startGrace() sets it, stepGrace() runs it down, and playerHit() and
 * graceShows() read it.
 */
#include "actors/modern_rules.h"

#include <algorithm>
#include <cmath>

#include "actors/game_values.h"
#include "actors/ship_record.h"
#include "audio/snd_class.h"
#include "common/process_values.h"

namespace hxd::modern {

namespace {
constexpr int32_t kHitCollision = 100;
constexpr int kSoundCraftHit = 15;
}  // namespace

float enemySpeedShare(int32_t level) {
  if (level <= 1) return 0.75f;
  if (level <= 3) return 0.85f;
  if (level <= 5) return 0.9f;
  return 1.0f;
}

int32_t craftSlots(int32_t level, int32_t catalogueCount) {
  // The player takes one slot, so 4 in the catalogue become 3 with two enemies left, while 3 stay
  // 3.
  if (level > kFewerEnemiesUpTo || catalogueCount - 2 < kFewestEnemies) return catalogueCount;
  return catalogueCount - 1;
}

void startGrace(ShipRecord& craft, float time) {
  craft.graceTimer = std::max(craft.graceTimer, time);
}

void stepGrace(ShipRecord& craft) {
  if (craft.graceTimer <= 0) return;
  craft.graceTimer -= TimeFactor;
  if (craft.graceTimer < 0) craft.graceTimer = 0;
}

bool inGrace(const ShipRecord& craft) { return craft.graceTimer > 0; }

bool graceShows(const ShipRecord& craft) {
  if (craft.graceTimer <= 0) return true;
  // A remainder of 6 shows the craft and one of 3 hides it, so a grace of 150 starts visible.
  return std::fmod(craft.graceTimer, kBlinkPeriod) >= kBlinkPeriod / 2;
}

bool hullsTouch(const ShipRecord& a, const ShipRecord& b) {
  return std::fabs(a.x - b.x) <= kHullReach && std::fabs(a.y - b.y) <= kHullReach;
}

bool playerHit(ShipRecord& craft, int32_t kind, int32_t /*amount*/) {
  if (inGrace(craft)) return true;
  if (kind != kHitCollision) return false;
  // A shield of 31 absorbs the ram and keeps 1; at 30 the hit goes on.
  if (kMaxShield - craft.damage <= kRamShieldCost) return false;
  craft.sparkBurst();
  craft.damage += kRamShieldCost;
  playerShield = kMaxShield - craft.damage;
  playSound(kSoundCraftHit, false, 0, 0);
  startGrace(craft, kRamGrace);
  return true;
}

}  // namespace hxd::modern
