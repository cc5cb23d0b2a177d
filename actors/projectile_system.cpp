#include "actors/projectile_system.h"

namespace hxd {

ProjectileSystem projectiles;

void ProjectileSystem::load() {
  if (loaded) return;
  shotModels.load(kSharedShotFile, kInstanceShotFile, 30, 31);
  flameModel.load(kFlameFile, 54);
  shotModels.compile();
  flameModel.compile();
  for (auto& s : slots) s = Projectile{};
  for (auto& m : muzzleFlashes) m = MuzzleFlash{};
  loaded = true;
}

void ProjectileSystem::unload() {
  if (!loaded) return;
  loaded = false;
  shotModels.release();
  flameModel.release();
}

bool ProjectileSystem::addProjectile(const Projectile&) { return false; }
void ProjectileSystem::updateProjectiles() {}
void ProjectileSystem::drawHit(int) {}

}  // namespace hxd
