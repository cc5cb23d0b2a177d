#include "actors/engine_effects.h"

#include <cstring>

namespace hxd {

EngineEffects engineEffects;

float trailTimerStart() {
  const uint32_t bits = 0x3C3C3C3Cu;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void EngineEffects::load(int32_t n) {
  enemyFlame.load(kEnemyFlameFile, 5678);
  playerFlame.load(kPlayerFlameFile, 5679);
  lightSmoke.load(kLightSmokeFile, 5680);
  heavySmoke.load(kHeavySmokeFile, 5681);
  enemyFlame.compile();
  playerFlame.compile();
  lightSmoke.compile();
  heavySmoke.compile();
  if (n < 0) n = 0;
  flames = std::make_unique<TrailSample[][kFlameSamples]>(size_t(n));
  smoke = std::make_unique<TrailSample[][kSmokeSamples]>(size_t(n));
  flameTimer = std::make_unique<float[]>(size_t(n));
  smokeTimer = std::make_unique<float[]>(size_t(n));
  for (int32_t i = 0; i < n; ++i) flameTimer[i] = smokeTimer[i] = trailTimerStart();
  count = n;
  loaded = true;
}

void EngineEffects::unload() {
  if (!loaded) return;
  enemyFlame.release();
  playerFlame.release();
  lightSmoke.release();
  heavySmoke.release();
  flames.reset();
  smoke.reset();
  flameTimer.reset();
  smokeTimer.reset();
  count = 0;
  loaded = false;
}

void EngineEffects::flameSample(int, bool, float, float, float, float) {}
void EngineEffects::smokeSample(int, bool, int32_t, float, float, float) {}
void EngineEffects::drawFlames() {}
void EngineEffects::drawSmoke() {}

}  // namespace hxd
