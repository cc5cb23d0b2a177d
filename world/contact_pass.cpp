// Contacts between craft, shots and pick-ups, decided once a frame on a coarse grid: every active
// craft marks the 3 x 3 cells around its own with its tag, and whatever meets a marked cell has
// touched that craft. The grid is left clear for the next frame.
#include <cstring>

#include "actors/modern_rules.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "audio/snd_class.h"
#include "world/world.h"

namespace hxd {

namespace {
constexpr int32_t kCellUnits = 12;
constexpr uint8_t kPlayerTag = 1;
constexpr int32_t kCollisionHit = 100;
constexpr int32_t kBumpHit = 666;
constexpr int32_t kShotHit = 10;
constexpr int kShotHitSound = 15;

// Grid coordinate of a position: truncated, then divided by 12. A position outside the field
// gives a coordinate off the grid (never an overflow, and never cell 0 for a small negative).
int32_t gridCoord(float v) {
  if (!(v >= 0.0f && v < 1.0e6f)) return -1;
  return static_cast<int32_t>(v) / kCellUnits;
}

bool onGrid(int32_t r, int32_t c) {
  return r >= 0 && r < kContactGridCells && c >= 0 && c < kContactGridCells;
}

// The cell's mark, 0 for cells off the grid (they are neither marked nor read).
uint8_t markAt(const uint8_t (&grid)[kContactGridCells][kContactGridCells], float x, float y) {
  const int32_t r = gridCoord(x), c = gridCoord(y);
  return onGrid(r, c) ? grid[r][c] : 0;
}

// The nine cells a craft marks, its own first.
constexpr int32_t kMarkOrder[9][2] = {{0, 0},   {-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                      {-1, -1}, {1, 1},  {1, -1}, {-1, 1}};
// Under the Modern rules the player's craft and an enemy meet only hull to hull, and a craft in
// its grace turns the enemy back unharmed instead. The enemy marks after the player, so
// `enemy` is the marking craft.
void modernCollision(ShipRecord& player, ShipRecord& enemy) {
  if (!player.active || !enemy.active || !modern::hullsTouch(player, enemy)) return;
  if (modern::inGrace(player)) {
    enemy.hit(kBumpHit, 0);
    return;
  }
  player.hit(kCollisionHit, 0);
  enemy.hit(kCollisionHit, 0);
}
}  // namespace

void World::contactPass() {
  ShipRecord& player = ships[0];
  playerShield = player.repair(0);

  // Craft against craft. The player marks first, so his cells always hold his tag.
  for (int s = 0; s < craftCount; ++s) {
    const ShipRecord& marking = ships[s];
    if (!marking.active) continue;
    const int32_t r = gridCoord(marking.x), c = gridCoord(marking.y);
    const int32_t tag = marking.tag;
    for (const auto& d : kMarkOrder) {
      const int32_t cr = r + d[0], cc = c + d[1];
      if (!onGrid(cr, cc)) continue;
      uint8_t& cell = contactGrid[cr][cc];
      if (cell == 0) {
        cell = static_cast<uint8_t>(tag);
        continue;
      }
      const int32_t v = cell;
      // A touch with the player is a collision for both; two enemies only bump and turn back.
      const int32_t kind = (v == kPlayerTag || tag == kPlayerTag) ? kCollisionHit : kBumpHit;
      if (kind == kCollisionHit && modernRules()) {
        modernCollision(player, ships[s]);
        continue;
      }
      for (int t = 0; t < craftCount; ++t) {
        ShipRecord& other = ships[t];
        if (other.active && (other.tag == v || other.tag == tag)) other.hit(kind, 0);
      }
    }
  }

  // Shots: any shot over the player hurts him; only the player's shots hurt enemies.
  for (int slot = 0; slot < ProjectileSystem::kSlots; ++slot) {
    Projectile& shot = projectiles.slots[slot];
    if (!shot.active) continue;
    const uint8_t v = markAt(contactGrid, shot.x, shot.y);
    if (v == 0) continue;
    if (v == kPlayerTag) {
      player.hit(kShotHit, shot.damage);
      playSound(kShotHitSound, false, 0, 0);
      shot.active = false;
      projectiles.drawHit(slot);
      continue;
    }
    if (shot.kind == 0 || craftCount <= 1) continue;
    for (int e = 1; e < craftCount; ++e) {
      if (ships[e].tag != v) continue;
      addScore(1);
      ships[e].hit(kShotHit, shot.damage);
      playSound(kShotHitSound, true, player.x - shot.x, 0);
      shot.active = false;
      projectiles.drawHit(slot);
      break;
    }
  }

  // Pick-ups within one cell of the player's.
  for (int p = 0; p < 4; ++p) {
    const ShipRecord& pickup = pickups[p];
    if (pickup.active && !pickup.collected && markAt(contactGrid, pickup.x, pickup.y) == kPlayerTag)
      collect(p);
  }

  std::memset(contactGrid, 0, sizeof contactGrid);
}

void World::collect(int index) {
  enum : int32_t { kCube = 1, kShield = 100, kAmmo = 200, kPowerUp = 300 };
  ShipRecord& player = ships[0];
  ShipRecord& pickup = pickups[index];
  playSound(8, false, 0, 0);
  int sound = -1;
  switch (pickup.tag) {
    case kShield:
      playerShield = player.repair(25);
      addScore(200);
      sound = 26;
      break;
    case kCube:
      cubesLeft -= 1;
      addScore(500);
      // The last cube of the quota is announced by the level's end instead.
      if (cubesLeft != 0) sound = 27;
      break;
    case kAmmo:
      player.addAmmo(300);
      smartBomb.count += 1;
      addScore(300);
      sound = 25;
      break;
    case kPowerUp:
      if (player.raiseWeapon()) smartBomb.count += 1;  // already at the top level
      addScore(400);
      sound = 31;
      break;
    default: break;
  }
  pickup.collected = true;
  if (sound >= 0) playSound(sound, false, 0, 0);
}

}  // namespace hxd
