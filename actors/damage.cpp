// Hits on a craft: what a shot, a collision or the smart bomb does, and the destruction of a craft
// with its explosion, shock wave and debris.
#include <cstdint>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/explosion_system.h"
#include "actors/game_values.h"
#include "actors/modern_rules.h"
#include "actors/ship_record.h"
#include "actors/smart_bomb.h"
#include "audio/snd_class.h"
#include "common/c_random.h"

namespace hxd {

namespace {
constexpr int32_t kHitBump = 666;
constexpr int32_t kHitShot = 10;
constexpr int32_t kHitCollision = 100;
constexpr int kSoundExplosion = 7;
constexpr float kExplosionLife = 75.0f;
constexpr int32_t kKillScore = 500;
constexpr int32_t kRespawnAmmo = 200;
constexpr int kSparksPerBurst = 4;

// What every destruction leaves behind where the craft was.
void blastAt(float x, float y, float z) {
  explosions.spawnExplosion(x, y, z, kExplosionLife);
  startShockWave(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(z));
  debris.burst(x, y, z);
}
}  // namespace

void ShipRecord::hit(int32_t kind, int32_t amount) {
  if (isPlayer() && modernRules() && modern::playerHit(*this, kind, amount)) return;
  if (kind == kHitBump) {
    reverseRequest = true;
    return;
  }

  if (kind == kHitShot && !isPlayer()) {
    sparkBurst();
    damage += amount;
    // The first hit that takes an enemy past 45 counts twice and may send it fleeing.
    if (damage >= 45 && damage <= amount + 45) {
      if (nextRandom() & 1) {
        reverseRequest = true;
        scared = true;
        scaredJunctions = 2;
      }
      damage += amount;
    }
    if (damage > amount + 100) {
      playSound(kSoundExplosion, true, refX - x, 0);
      blastAt(x, y, z);
      reenter();
      damage = 0;
      addScore(kKillScore);
      killsTowardLife += 1;
    }
    return;
  }

  // Collisions, and anything that hits the player's craft: the damage depends on the level only.
  sparkBurst();
  reverseRequest = true;
  damage += nextRandom() % 4 + levelInPlay + 2;
  if (damage > 95 || kind == kHitCollision) {
    if (isPlayer()) playSound(kSoundExplosion, false, 0, 0);
    else playSound(kSoundExplosion, true, refX - x, 0);
    blastAt(x, y, z);
    damage = 0;
    playerShield = 100;
    if (isPlayer()) {
      if (lives > 0) lives -= 1;
      if (smartBomb.count < 1) smartBomb.count = 1;
      if (ammo < kRespawnAmmo) ammo = kRespawnAmmo;
    }
    if (weaponLevel > 1) weaponLevel -= 1;
    reenter();
  }
}

void ShipRecord::sparkBurst() {
  int started = 0;
  for (Spark& s : sparks) {
    if (started == kSparksPerBurst) break;
    if (s.active) continue;
    const int32_t sx = static_cast<int32_t>(float(nextRandom() % 30) + x - 15.0f);
    const int32_t sy = static_cast<int32_t>(float(nextRandom() % 30) + y - 15.0f);
    startSparkIn(s, sx, sy, static_cast<int32_t>(z));
    ++started;
  }
}

}  // namespace hxd
