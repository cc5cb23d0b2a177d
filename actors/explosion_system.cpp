#include "actors/explosion_system.h"

namespace hxd {

ExplosionSystem explosions;

void ExplosionSystem::load() {
  if (loaded) return;
  model.load(kModelFile, 728);
  model.compile();
  for (auto& s : slots) s = Explosion{};
  particleCount = 10;
  baseFrameDuration = 3.0f;
  baseLife = 20.0f;
  loaded = true;
}

void ExplosionSystem::unload() {
  if (!loaded) return;
  loaded = false;
  model.release();
}

void ExplosionSystem::spawnExplosion(float, float, float, float) {}
void ExplosionSystem::relaunch(int) {}
void ExplosionSystem::updateExplosions() {}

}  // namespace hxd
