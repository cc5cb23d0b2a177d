#pragma once
// A busy fight kept going around the player's craft, for the frame benchmark and the tests that
// compare drawing paths: whatever has ended starts again, so the pools hold 10 explosions with
// their shock waves and debris, 20 shots in flight and the smart bomb, and every enemy is damaged
// enough to trail smoke besides its flame. The player's craft, hit again and again in the
// middle of it, never runs out of lives: the level stays in play for as long as it is measured.
#include <algorithm>
#include <cmath>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/explosion_system.h"
#include "actors/game_values.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "world/world.h"

namespace hxd {

inline void keepFightBusy(World& w, int frame) {
  ShipRecord& p = w.ships[0];
  p.lives = std::max(p.lives, int32_t(3));
  int explosionsActive = 0;
  for (const Explosion& e : explosions.slots) explosionsActive += e.active;
  for (int k = 0; explosionsActive < 10 && k < 10; ++k) {
    const float a = 0.628f * float(k) + 0.05f * float(frame);
    const float x = p.x + 90 * std::cos(a), y = p.y + 90 * std::sin(a);
    explosions.spawnExplosion(x, y, p.z, 75);
    startShockWave(int(x), int(y), int(p.z));
    debris.burst(x, y, p.z);
    ++explosionsActive;
  }
  for (int i = 0; i < ProjectileSystem::kSlots; ++i) {
    if (projectiles.slots[i].active) continue;
    Projectile s;
    const float a = 0.314f * float(i);
    s.x = p.x + 40 * std::cos(a);
    s.y = p.y + 40 * std::sin(a);
    s.z = p.z;
    s.dx = (i % 2) ? 2 : -2;
    s.dirCode = (i % 2) ? 4 : 2;
    s.step = 11;
    s.kind = i % 6;
    s.active = s.fresh = true;
    projectiles.slots[i] = s;
  }
  if (!smartBomb.active) {
    smartBomb.count = 99;
    smartBomb.trigger();
  }
  for (int i = 1; i < craftCount; ++i) w.ships[i].damage = std::max(w.ships[i].damage, 70);
}

}  // namespace hxd
