#include "shell/demo_state.h"

#include <cstdio>
#include <cstring>

#include "actors/game_values.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "audio/snd_class.h"
#include "common/c_random.h"
#include "common/difficulty.h"
#include "common/level_load_inputs.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "frontend/sequencer.h"
#include "platform/window.h"
#include "shell/shell_state.h"
#include "world/world.h"

namespace hxd {
namespace {

// Fields are hashed one by one (never a whole record: padding and pointers differ from run to
// run).
struct Hash {
  uint32_t h = kFnvStart;
  template <typename T>
  void add(const T& v) {
    h = fnvAdd(h, &v, sizeof v);
  }
  void add(bool v) { add(uint8_t(v ? 1 : 0)); }
};

void addRecord(Hash& h, const ShipRecord& r) {
  h.add(r.active), h.add(r.placed), h.add(r.enterNow), h.add(r.entering), h.add(r.collected);
  h.add(r.x), h.add(r.y), h.add(r.z), h.add(r.heading), h.add(r.targetHeading);
  h.add(r.pitch), h.add(r.bank), h.add(r.speed), h.add(r.cell), h.add(r.laneDir);
  h.add(r.damage), h.add(r.ammo), h.add(r.weaponLevel), h.add(r.lives);
  h.add(r.reloadTimer), h.add(r.entryTimer), h.add(r.jumpTimer), h.add(r.scared);
}

ShipRecord& recordAt(int i) {
  return i < kShipSlots ? world.ships[i] : world.pickups[i - kShipSlots];
}

DemoCarriedRecord carried(const ShipRecord& r) {
  DemoCarriedRecord c;
  c.checkX = r.checkX, c.checkY = r.checkY, c.refX = r.refX, c.refY = r.refY;
  c.jumpRefX = r.jumpRefX, c.jumpRefY = r.jumpRefY, c.z = r.z, c.heading = r.heading;
  c.entryTimer = r.entryTimer;
  c.groundZ = r.groundZ, c.entryX = r.entryX, c.entryY = r.entryY, c.refDX = r.refDX;
  c.refDY = r.refDY, c.lives = r.lives;
  c.flags = uint8_t((r.fireArmed ? 1 : 0) | (r.seekingSpawn ? 2 : 0) | (r.aimDriftX ? 4 : 0) |
                    (r.aimDriftY ? 8 : 0) | (r.scared ? 16 : 0) | (r.placed ? 32 : 0));
  return c;
}

void putBack(ShipRecord& r, const DemoCarriedRecord& c) {
  r.checkX = c.checkX, r.checkY = c.checkY, r.refX = c.refX, r.refY = c.refY;
  r.jumpRefX = c.jumpRefX, r.jumpRefY = c.jumpRefY, r.z = c.z, r.heading = c.heading;
  r.entryTimer = c.entryTimer;
  r.groundZ = c.groundZ, r.entryX = c.entryX, r.entryY = c.entryY, r.refDX = c.refDX;
  r.refDY = c.refDY, r.lives = c.lives;
  r.fireArmed = c.flags & 1, r.seekingSpawn = c.flags & 2, r.aimDriftX = c.flags & 4;
  r.aimDriftY = c.flags & 8, r.scared = c.flags & 16, r.placed = c.flags & 32;
}

}  // namespace

uint32_t gameStateChecksum() {
  Hash h;
  h.add(world.levelLoaded);
  if (world.levelLoaded) {
    // Slots beyond this level's craft keep whatever an earlier level left there.
    for (int s = 0; s < craftCount && s < kShipSlots; ++s) addRecord(h, world.ships[s]);
    for (const ShipRecord& p : world.pickups) addRecord(h, p);
    h.add(world.radarTarget);
    if (modernRules()) h.add(world.ships[0].graceTimer);
  }
  for (const Projectile& p : projectiles.slots) {
    h.add(p.active);
    if (!p.active) continue;
    h.add(p.x), h.add(p.y), h.add(p.z), h.add(p.dx), h.add(p.dy), h.add(p.kind), h.add(p.damage);
  }
  h.add(score), h.add(cubesLeft), h.add(playerShield), h.add(killsTowardLife), h.add(craftCount);
  h.add(smartBomb.count), h.add(activeProfile.lives), h.add(cameraDistance);
  h.add(steerX), h.add(steerY), h.add(fireHeld), h.add(smartBombRequest), h.add(radarCycleRequest);
  h.h = fnvAdd(h.h, keyState, sizeof keyState);
  h.add(randomSeed());
  return h.h;
}

void captureDemoStart(DemoHeader& hd) {
  hd = DemoHeader{};
  hd.level = levelInPlay;
  hd.loadSeed = lastLevelLoadInputs().seed;
  hd.loadTimeFactor = lastLevelLoadInputs().timeFactor;
  hd.startRandom = randomSeed();
  hd.startChecksum = gameStateChecksum();
  int w = 0, h = 0;
  if (mainWindow && getClientSize(mainWindow, w, h) && w > 0 && h > 0) {
    hd.width = w;
    hd.height = h;
  } else {
    hd.width = videoSetup.width;
    hd.height = videoSetup.height;
  }
  hd.score = activeProfile.score;
  hd.shield = activeProfile.shield;
  hd.ammo = activeProfile.ammo;
  hd.weaponLevel = activeProfile.weaponLevel;
  hd.smartBombs = activeProfile.smartBombs;
  hd.lives = activeProfile.lives;
  hd.effectsEnabled = sndClass.effectsEnabled ? 1 : 0;
  hd.musicEnabled = sndClass.musicEnabled ? 1 : 0;
  hd.cameraFollowsCraft = cameraFollowsCraft ? 1 : 0;
  hd.joystickEnabled = joystickEnabled;
  DemoInput& in = hd.input;
  in.steerX = steerX;
  in.steerY = steerY;
  in.fireHeld = fireHeld;
  in.smartBombRequest = smartBombRequest;
  in.radarCycleRequest = radarCycleRequest;
  in.craftEnterNow = world.ships[0].enterNow ? 1 : 0;
  in.arrowsHeld =
      uint8_t((leftHeld ? 1 : 0) | (rightHeld ? 2 : 0) | (upHeld ? 4 : 0) | (downHeld ? 8 : 0));
  in.lastLifeWarningArmed = world.lastLifeWarningArmed ? 1 : 0;
  in.cameraDistanceTarget = cameraDistanceTarget;
  in.cameraDistance = cameraDistance;
  std::memcpy(in.keyState, keyState, sizeof in.keyState);
  hd.cameraPitch = cameraPitch;
  hd.cameraYaw = cameraYaw;
  hd.difficulty = uint8_t(gameDifficulty);
  for (int i = 0; i < kDemoRecords; ++i) hd.records[i] = carried(recordAt(i));
}

bool startDemoLevel(const DemoHeader& hd) {
  sequencer.active = false;
  menuActive = 0;
  sndClass.effectsEnabled = hd.effectsEnabled != 0;
  sndClass.musicEnabled = hd.musicEnabled != 0;
  cameraFollowsCraft = hd.cameraFollowsCraft != 0;
  joystickEnabled = hd.joystickEnabled;

  // Not a saved player: the level's end neither saves a slot nor enters the hi-score table.
  activeProfile = PlayerProfile{};
  activeProfile.currentLevel = activeProfile.lastSavedLevel = hd.level;
  activeProfile.score = hd.score;
  activeProfile.shield = hd.shield;
  activeProfile.ammo = hd.ammo;
  activeProfile.weaponLevel = hd.weaponLevel;
  activeProfile.smartBombs = hd.smartBombs;
  activeProfile.lives = uint8_t(hd.lives);
  std::snprintf(activeProfile.name, sizeof activeProfile.name, "DEMO");
  world.freshStart = true;
  // What an earlier level left in the records, before the load reads it; the load itself sets
  // the rest, and the first frame's values of these are those the load leaves alone.
  for (int i = 0; i < kDemoRecords; ++i) putBack(recordAt(i), hd.records[i]);
  fixLevelLoadSeed(hd.loadSeed);
  fixLevelLoadDifficulty(Difficulty(hd.difficulty));
  TimeFactor = hd.loadTimeFactor;
  world.load(hd.level);
  unfixLevelLoadSeed();
  unfixLevelLoadDifficulty();
  if (!world.levelLoaded) return false;

  const DemoInput& in = hd.input;
  steerX = in.steerX;
  steerY = in.steerY;
  fireHeld = in.fireHeld;
  smartBombRequest = in.smartBombRequest;
  radarCycleRequest = in.radarCycleRequest;
  world.ships[0].enterNow = in.craftEnterNow != 0;
  leftHeld = (in.arrowsHeld & 1) ? 1 : 0;
  rightHeld = (in.arrowsHeld & 2) ? 1 : 0;
  upHeld = (in.arrowsHeld & 4) ? 1 : 0;
  downHeld = (in.arrowsHeld & 8) ? 1 : 0;
  world.lastLifeWarningArmed = in.lastLifeWarningArmed != 0;
  cameraDistanceTarget = in.cameraDistanceTarget;
  cameraDistance = in.cameraDistance;
  std::memcpy(keyState, in.keyState, sizeof keyState);
  cameraPitch = hd.cameraPitch;
  cameraYaw = hd.cameraYaw;
  // The fields the load set from these are set again as they were at the first frame.
  for (int i = 0; i < kDemoRecords; ++i) putBack(recordAt(i), hd.records[i]);
  seedRandom(hd.startRandom);
  return true;
}

}  // namespace hxd
