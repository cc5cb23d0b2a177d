/*
 * Collects the file names a level needs by walking its catalogue entry, then adding the fixed
 * names of the shared models, effects, shots and radar; it opens no file itself. Model paths pass
 * through one helper that drops empty names and repeats, so the list keeps the order of first
 * mention.
 */
#include "world/level_files.h"

#include <algorithm>

#include "actors/debris_field.h"
#include "actors/engine_effects.h"
#include "actors/explosion_system.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "world/level_catalogue.h"
#include "world/radar.h"

namespace hxd {

LevelFiles levelFiles(int level) {
  LevelFiles f;
  const LevelCatalogueEntry* e = findLevel(level);
  // An unknown level returns here, with even the shared models and glyph tables left out.
  if (e == nullptr) return f;
  auto add = [&](const char* file) {
    // A record without a shadow has an empty name, which is skipped; two craft with the same model
    // add it once.
    if (file[0] != '\0' && std::find(f.models.begin(), f.models.end(), file) == f.models.end())
      f.models.emplace_back(file);
  };
  add(e->land.file);
  add(e->road.file);
  add(e->edge.file);
  for (int i = 0; i < e->lowerBlockCount; ++i) add(e->lowerBlocks[i].file);
  for (int i = 0; i < e->upperBlockCount; ++i) add(e->upperBlocks[i].file);
  // Only slots in use are read: a craftCount of 3 takes slots 0 to 2.
  for (int s = 0; s < e->craftCount; ++s) {
    add(e->craft[s].model.file);
    add(e->craft[s].shadow.file);
  }
  for (const RecordStart& p : e->pickups) {
    add(p.model.file);
    add(p.shadow.file);
  }
  for (const ModelRef* m : {&kGameFont.model, &kHudFont.model, &kTargetMarkerModel,
                            &kPowerUpMarkerModel, &kRespawnBannerModel, &kRespawnBackdropModel,
                            &kSparkModel, &kWarpFlashModel, &kShockWaveModel})
    add(m->file);
  for (const char* m :
       {EngineEffects::kEnemyFlameFile, EngineEffects::kPlayerFlameFile,
        EngineEffects::kLightSmokeFile, EngineEffects::kHeavySmokeFile, ExplosionSystem::kModelFile,
        ProjectileSystem::kSharedShotFile, ProjectileSystem::kInstanceShotFile,
        ProjectileSystem::kFlameFile, SmartBomb::kModelFile, DebrisField::kPieceFile,
        DebrisField::kSmokeFile, Radar::kLabelsFile, Radar::kDialFile, Radar::kNeedleFile,
        Radar::kButtonsFile})
    add(m);
  f.glyphTables = {kGameFont.glyphTable, kHudFont.glyphTable};
  f.heightImage = e->heightImage;
  f.zoneImage = e->zoneImage;
  return f;
}

}  // namespace hxd
