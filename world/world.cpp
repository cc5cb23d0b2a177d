/*
 * Builds a level into the World and tears it down again. load() first empties the World, then
 * looks up the catalogue entry, resets the per-level globals, reads models and land maps, compiles
 * the scenery, places craft and pick-ups, and last copies the player's carried values from the
 * active profile into the running game. Draw states are set by ListDrawStates objects whose
 * lifetimes enclose the loads they are meant for, so the blocks' braces matter. levelLoaded ties
 * the halves together: it turns true only at the end of a load, and unload() does nothing without
 * it.
 */
#include "world/world.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/engine_effects.h"
#include "actors/explosion_system.h"
#include "actors/modern_rules.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "assets/fatal_report.h"
#include "assets/model_list.h"
#include "assets/texture_names.h"
#include "common/c_random.h"
#include "common/difficulty.h"
#include "common/level_load_inputs.h"
#include "common/options_file.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "world/draw_warmup.h"
#include "world/level_catalogue.h"

namespace hxd {

World world;

namespace {
// Building and ground models are lit by their own face normals.
constexpr bool kGroundUsesFileNormals = true;

// The caller owns the returned image. load() must keep it in a member, because heightMap and
// zoneMap are bare pointers into it.
std::unique_ptr<LandImage> readLandOrExit(const char* path) {
  auto image = std::make_unique<LandImage>();
  // A short image is as unusable as a missing one: the field beyond its end would be undefined.
  std::string why;
  if (!readLandImage(path, *image, {}, &why)) {
    std::fprintf(stderr, "hxd: land image %s: %s\n", path, why.c_str());
    fatalExit("Error", "Fatal error, couldn't load Land image file... exiting", -20);
  }
  return image;
}

void loadModel(GameObj& m, const ModelRef& ref, bool fileNormals) {
  m.load(ref.file, static_cast<uint32_t>(ref.listId), fileNormals);
}
void loadModel(AnimatedModel& m, const ModelRef& ref) {
  m.load(ref.file, static_cast<uint32_t>(ref.listId));
}

// Weapon level has a floor of 1, the other three a floor of 0: ammo of -5 becomes 0, and 100000
// smart bombs become 99999. The profile itself is changed, not just the copies taken from it.
void clampCarriedValues(PlayerProfile& p) {
  p.weaponLevel = std::clamp<int32_t>(p.weaponLevel, 1, int32_t(kMaxWeaponLevel));
  p.ammo = std::clamp<int32_t>(p.ammo, 0, kMaxAmmo);
  p.shield = std::clamp<int32_t>(p.shield, 0, kMaxShield);
  p.smartBombs = std::clamp<int32_t>(p.smartBombs, 0, kMaxCarriedSmartBombs);
}
}  // namespace

World::World() = default;

World::~World() { unload(); }

void World::load(int32_t level) {
  resetFrameClock = 1;
  // Must run before craftCount and the block counts are overwritten below, since unload() uses the
  // old level's counts to decide what to release.
  unload();
  // For an unknown level the old one is already gone and levelLoaded stays false, so frame()
  // merely clears the screen. The globals set below keep their previous values.
  const LevelCatalogueEntry* entry = findLevel(level);
  if (entry == nullptr) return;
  const LevelCatalogueEntry& e = *entry;

  gameDifficulty = levelLoadDifficulty();
  diagonalFireOn = gOptions.getBool(kOptionDiagonalFire, false);
  clearColourEachFrame = e.clearColourEachFrame;
  killsTowardLife = 0;
  showFps = false;
  // The count bounds every loop over ships and e.craft, so it must fit both; ships has kShipSlots
  // (10) entries.
  craftCount = modernRules() ? modern::craftSlots(level, e.craftCount) : e.craftCount;
  cubesLeft = e.cubeQuota;
  TextureNameCounter = 0;
  radarTarget = 0;
  bannerScale = 1.0f;
  bannerScaleDir = 1;
  // Seeded before anything is loaded or placed, so random numbers drawn from here on repeat for an
  // equal seed.
  seedRandom(levelLoadSeed());
  levelInPlay = level;

  clearEffectTables();
  beginListGeneration();

  {
    const ListDrawStates onTop(kDrawnOnTop);
    effectModels.loadSpark(kSparkModel.file, uint32_t(kSparkModel.listId));
    engineEffects.load(craftCount);
  }
  {
    const ListDrawStates lit(kDrawnLit);
    effectModels.loadWarpFlash(kWarpFlashModel.file, uint32_t(kWarpFlashModel.listId));
  }
  {
    const ListDrawStates onTop(kDrawnOnTop);
    effectModels.loadShockWave(kShockWaveModel.file, uint32_t(kShockWaveModel.listId));
    explosions.load();
    projectiles.load();
  }

  heightImage_ = readLandOrExit(e.heightImage);
  heightMap = heightImage_->data();
  zoneImage_ = readLandOrExit(e.zoneImage);
  zoneMap = zoneImage_->data();

  // Reads the zone map, so it has to follow the assignment of zoneMap.
  spawnPoints.build(zoneMap);

  loadModel(land, e.land, kGroundUsesFileNormals);
  loadModel(road, e.road, kGroundUsesFileNormals);
  loadModel(edge, e.edge, kGroundUsesFileNormals);
  lowerBlockCount = e.lowerBlockCount;
  lowerBlocks = std::make_unique<GameObj[]>(size_t(lowerBlockCount));
  for (int i = 0; i < lowerBlockCount; ++i)
    loadModel(lowerBlocks[i], e.lowerBlocks[i], kGroundUsesFileNormals);
  upperBlockCount = e.upperBlockCount;
  upperBlocks = std::make_unique<GameObj[]>(size_t(upperBlockCount));
  for (int i = 0; i < upperBlockCount; ++i)
    loadModel(upperBlocks[i], e.upperBlocks[i], kGroundUsesFileNormals);

  // Not enclosed in braces, so this object lives until load() returns, and the later
  // ListDrawStates are created while it still exists.
  const ListDrawStates flat(kDrawnFlat);
  gameFont.build(kGameFont.model.file, uint32_t(kGameFont.model.listId), kGameFont.glyphTable,
                 kGameFont.glyphTextureOffset);
  hudFont.build(kHudFont.model.file, uint32_t(kHudFont.model.listId), kHudFont.glyphTable,
                kHudFont.glyphTextureOffset);
  loadModel(targetMarker, kTargetMarkerModel);
  loadModel(powerUpMarker, kPowerUpMarkerModel);
  loadModel(respawnBanner, kRespawnBannerModel);
  loadModel(respawnBackdrop, kRespawnBackdropModel, false);

  // Each box shares its block's index, which is how the frame pairs them when culling. The arrays
  // are fixed in size, so the catalogue's counts must not exceed kMaxLowerBlocks and
  // kMaxUpperBlocks.
  for (int i = 0; i < lowerBlockCount; ++i) lowerBounds_[i] = boundsOf(lowerBlocks[i].data);
  for (int i = 0; i < upperBlockCount; ++i) upperBounds_[i] = boundsOf(upperBlocks[i].data);

  // The compile order fixes which texture names each model receives.
  {
    const ListDrawStates scenery(kDrawnInScenery);
    land.compile();
    road.compile();
    edge.compile();
    for (int i = 0; i < upperBlockCount; ++i) upperBlocks[i].compile();
    for (int i = 0; i < lowerBlockCount; ++i) lowerBlocks[i].compile();
  }
  {
    const ListDrawStates onTop(kDrawnOnTop);
    targetMarker.compile();
    respawnBanner.compile();
    respawnBackdrop.compile();
    powerUpMarker.compile();
  }
  // One block that is not opaque makes this false for the whole level, and the ground is then
  // drawn first. With no lower blocks it stays true.
  lowerBlocksOpaque_ = true;
  for (int i = 0; i < lowerBlockCount; ++i)
    lowerBlocksOpaque_ = lowerBlocksOpaque_ && lowerBlocks[i].opaque;
  // Where a block meets the ground, the two reach the same stored depth more often in a 16-bit
  // buffer than the reversed order can settle alike, so the blocks go first only in a deeper one.
  GLint depthBits = 0;
  // depthBits starts at 0, so a query that fails leaves the ground-first order in use. A 24-bit
  // buffer gives true, a 16-bit one false.
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  deepDepthBuffer_ = depthBits >= kBlocksFirstDepthBits;

  const ListDrawStates craftStates(kDrawnLit | kDrawnLitOverGround);
  for (int s = 0; s < craftCount; ++s)
    ships[s].load(e.craft[s].model.file, e.craft[s].model.listId, e.craft[s].tag);
  // The load order differs from the slot order, but each pick-up still gets the catalogue entry of
  // its own slot.
  for (int p : {0, 2, 3, 1})
    pickups[p].load(e.pickups[p].model.file, e.pickups[p].model.listId, e.pickups[p].tag);
  for (int s = 0; s < craftCount; ++s) {
    const RecordStart& r = e.craft[s];
    // Slot 0, the player's craft, keeps its catalogue speed under either set of rules; only the
    // enemies are scaled.
    if (s > 0 && modernRules())
      ships[s].place(r.x, r.y, r.speed * modern::enemySpeedShare(level), r.shadow.listId,
                     r.shadow.file);
    else ships[s].place(r.x, r.y, r.speed, r.shadow.listId, r.shadow.file);
  }
  for (int p = 0; p < 4; ++p) {
    const RecordStart& r = e.pickups[p];
    pickups[p].place(r.x, r.y, r.speed, r.shadow.listId, r.shadow.file);
  }

  {
    const ListDrawStates hudStates(kDrawnFlat);
    radar.load();
  }
  {
    const ListDrawStates lit(kDrawnLit);
    smartBomb.load(kSmartBombCount);
  }
  {
    const ListDrawStates flatStates(kDrawnFlat);
    debris.load(kDebrisGroups, kDebrisPiecesPerGroup);
  }
  // Comes after the placing above, because warmMarkers() draws relative to the positions of
  // ships[0] and the pick-ups.
  if (drawOptions.warmDrawStates) {
    warmDrawStates();
    warmMarkers();
  }

  // A level reached by playing keeps what the player carried into it; continuing a saved game
  // below its last saved level starts those values afresh.
  if (activeProfile.currentLevel != activeProfile.lastSavedLevel && freshStart)
    resetCarriedValues(activeProfile);
  // Clearing the flag therefore lasts for one completed load: a caller that wants the carried
  // values kept must clear it before each such load.
  freshStart = true;

  // A save slot is outside input: what it carries is held to what play can produce, so that a
  // weapon level of 0 or below (the enemies' gun, or none) or a count past a pick-up's cap
  // never reaches the game.
  clampCarriedValues(activeProfile);
  ShipRecord& player = ships[0];
  player.ammo = activeProfile.ammo;
  // The clamp above has to come first: a weapon level of -1 would turn into 4294967295 in this
  // unsigned field.
  player.weaponLevel = static_cast<uint32_t>(activeProfile.weaponLevel);
  player.lives = activeProfile.lives;
  playerShield = activeProfile.shield;
  score = activeProfile.score;
  smartBomb.count = activeProfile.smartBombs;

  levelLoaded = true;
  // The first frame() after a load sees this, sets the sky colour, clears the flag and returns
  // false so that the frame is not shown.
  levelStarting = true;
}

void World::unload() {
  // Makes a repeated call harmless, including the destructor's after an explicit unload.
  if (!levelLoaded) return;
  levelLoaded = false;
  // The shared pointers are cleared before the images they point into are freed, so they never
  // dangle.
  heightMap = nullptr;
  zoneMap = nullptr;
  heightImage_.reset();
  zoneImage_.reset();
  spawnPoints.clear();
  explosions.unload();
  projectiles.unload();
  land.release();
  road.release();
  edge.release();
  // Frees every block along with the array. The count keeps its old value, so levelLoaded, not the
  // count, tells whether the blocks exist.
  if (upperBlockCount != 0 && upperBlocks) upperBlocks.reset();
  if (lowerBlockCount != 0 && lowerBlocks) lowerBlocks.reset();
  targetMarker.release();
  powerUpMarker.release();
  respawnBanner.release();
  respawnBackdrop.release();
  effectModels.release();
  for (int s = 0; s < craftCount; ++s) ships[s].release();
  for (auto& p : pickups) p.release();
  radar.release();
  engineEffects.unload();
  gameFont.release();
  hudFont.release();
  smartBomb.release();
  debris.release();
}

}  // namespace hxd
