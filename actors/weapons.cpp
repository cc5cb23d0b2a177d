// Firing: the weapon table by weapon level, ammunition cost and reload.
#include <cstdint>

#include "actors/game_values.h"
#include "actors/projectile_system.h"
#include "actors/ship_record.h"
#include "assets/flat_distance.h"
#include "audio/snd_class.h"
#include "common/c_random.h"
#include "common/process_values.h"

namespace hxd {

bool diagonalFireOn = false;

namespace {
constexpr int kSoundEmpty = 5;
constexpr int kSoundNoAmmo = 28;

struct WeaponRow {
  float reload;        // time units between shots; -1: none
  int32_t damageBase;  // enemies add the level in play
  int32_t damageSpread;
};

// By weapon level: 0 the enemies' gun, 1 to 5 the player's.
constexpr WeaponRow kWeapons[] = {
    {-1.0f, 4, 6}, {11.0f, 20, 3}, {9.0f, 24, 3}, {7.0f, 27, 3}, {5.0f, 29, 3}, {2.0f, 33, 3},
};
constexpr uint32_t kTopWeaponLevel = 5;

// The shot's start and direction for a craft facing along an axis; false while it turns
// between two axes.
bool aimShot(float heading, float x, float y, Projectile& p) {
  auto sideways = [] { return float(nextRandom() % 10 - 5); };
  switch (axisOfHeading(heading)) {
    case 1:
      p.x = x + sideways(), p.y = y + 5.0f;
      p.dx = 0, p.dy = 2, p.dirCode = 1;
      break;
    case 2:
      p.y = y + sideways(), p.x = x - 5.0f;
      p.dx = -2, p.dy = 0, p.dirCode = 2;
      break;
    case 3:
      p.x = x + sideways(), p.y = y - 5.0f;
      p.dx = 0, p.dy = -2, p.dirCode = 3;
      break;
    case 4:
      p.y = y + sideways(), p.x = x + 5.0f;
      p.dx = 2, p.dy = 0, p.dirCode = 4;
      break;
    default: return false;
  }
  return true;
}

// With diagonal fire on, the player's gun keeps shooting along the axis the craft last faced
// while it flies or turns between two axes, where the gun would otherwise stay silent.
bool aimAlongLastAxis(const ShipRecord& r, Projectile& p) {
  if (!r.isPlayer() || r.straightHeading < 0) return false;
  if (!diagonalFireOn) return false;
  return aimShot(r.straightHeading, r.x, r.y, p);
}
}  // namespace

int axisOfHeading(float heading) {
  if ((heading >= 335.0f && heading < 360.0f) || heading < 25.0f) return 1;
  if (heading >= 65.0f && heading < 115.0f) return 2;
  if (heading >= 155.0f && heading < 205.0f) return 3;
  if (heading >= 245.0f && heading < 295.0f) return 4;
  return 0;
}

void ShipRecord::fire() {
  // Compared unsigned: a negative count reads as plenty.
  if (static_cast<uint32_t>(ammo) <= weaponLevel) {
    reloadTimer = -1.0f;
    playSound(kSoundEmpty, false, 0, 0);
    playSound(kSoundNoAmmo, false, 0, 0);
    return;
  }

  Projectile shot;
  if (!aimShot(heading, x, y, shot) && !aimAlongLastAxis(*this, shot)) return;
  shot.z = z;

  // A level beyond the table (a damaged profile) fires the top weapon.
  const uint32_t level = weaponLevel > kTopWeaponLevel ? kTopWeaponLevel : weaponLevel;
  const WeaponRow& w = kWeapons[level];
  shot.kind = static_cast<int32_t>(level);
  shot.damage = nextRandom() % w.damageSpread + w.damageBase + (level == 0 ? levelInPlay : 0);
  shot.step = 11.0f;
  shot.active = true;
  shot.fresh = true;
  if (level == 0) reloadTimer = -1.0f;

  if (reloadTimer >= 0) {
    reloadTimer -= TimeFactor;
    return;
  }

  if (isPlayer()) {
    shot.pan = 0;
  } else {
    shot.pan = refX - x;
    const float d = float(FlatDistance(refX, refY, x, y));
    shot.distance = d - 0.4f * d;
    if (shot.distance < 0) shot.distance = 0;
  }

  if (!projectiles.addProjectile(shot)) return;  // nothing spent: ready again next frame

  if (isPlayer()) ammo = static_cast<int32_t>(double(ammo) - double(weaponLevel) * 1.35);
  reloadTimer = w.reload;
}

}  // namespace hxd
