/*
 * Captures the state a level starts from, rebuilds it for a playback, and condenses the running
 * game into one checksum that shows whether the two still agree. captureDemoStart fills the header
 * just before the first recorded frame, and startDemoLevel applies that header around a fresh
 * level load. Both sides use the same record order and flag bits, through recordAt, carried and
 * putBack. The checksum walks the kFields table, whose entries hand out addresses by index until
 * they return null. It works on the game's global state, so it has to be taken at the same point
 * of a frame in recording and playback.
 */
#include "shell/demo_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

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

// The records a checksum covers: this level's craft (slots beyond them keep whatever an earlier
// level left there) and the pick-ups; none while no level is loaded.
ShipRecord* coveredRecord(int i) {
  // Indexes run through the craft first and then the pick-ups: with 5 craft, 0 to 4 are ships and
  // 5 is the first pick-up. The null past the last one is what ends the checksum's loop. The clamp
  // keeps an odd craftCount inside the array.
  if (!world.levelLoaded || i < 0) return nullptr;
  const int ships = std::clamp(int(craftCount), 0, kShipSlots);
  if (i < ships) return &world.ships[i];
  i -= ships;
  return i < int(std::size(world.pickups)) ? &world.pickups[i] : nullptr;
}

// The i-th shot in flight.
Projectile* shotInFlight(int i) {
  // i counts down over active slots only: with slots 2 and 7 active, 0 gives slot 2 and 1 gives
  // slot 7. What finished shots left in their slots therefore stays out of the checksum.
  for (Projectile& p : projectiles.slots)
    if (p.active && i-- == 0) return &p;
  return nullptr;
}

// Makes a table entry from a field's name, its size and a function that finds it in the i-th
// covered record, or returns null when there is none.
#define HXD_RECORD_FIELD(f)                                   \
  DemoStateField {                                            \
    "record." #f, sizeof(ShipRecord::f), [](int i) -> void* { \
      ShipRecord* r = coveredRecord(i);                       \
      return r ? &r->f : nullptr;                             \
    }                                                         \
  }
#define HXD_SHOT_FIELD(f)                                   \
  DemoStateField {                                          \
    "shot." #f, sizeof(Projectile::f), [](int i) -> void* { \
      Projectile* p = shotInFlight(i);                      \
      return p ? &p->f : nullptr;                           \
    }                                                       \
  }
// A single value answers to index 0 only, so it is added once. An array such as keyState goes in
// whole.
#define HXD_VALUE(v)                                                             \
  DemoStateField {                                                               \
#v, sizeof(v), [](int i) -> void* { return i == 0 ? (void*)&(v) : nullptr; } \
  }

// The checksum takes the fields in this order. Adding, removing, reordering or resizing an entry
// changes the result, and demos recorded before would then go out of step.
const DemoStateField kFields[] = {
    HXD_VALUE(world.levelLoaded),
    HXD_RECORD_FIELD(active),
    HXD_RECORD_FIELD(placed),
    HXD_RECORD_FIELD(enterNow),
    HXD_RECORD_FIELD(entering),
    HXD_RECORD_FIELD(collected),
    HXD_RECORD_FIELD(x),
    HXD_RECORD_FIELD(y),
    HXD_RECORD_FIELD(z),
    HXD_RECORD_FIELD(heading),
    HXD_RECORD_FIELD(targetHeading),
    HXD_RECORD_FIELD(pitch),
    HXD_RECORD_FIELD(bank),
    HXD_RECORD_FIELD(speed),
    HXD_RECORD_FIELD(cell),
    HXD_RECORD_FIELD(laneDir),
    HXD_RECORD_FIELD(damage),
    HXD_RECORD_FIELD(ammo),
    HXD_RECORD_FIELD(weaponLevel),
    HXD_RECORD_FIELD(lives),
    HXD_RECORD_FIELD(reloadTimer),
    HXD_RECORD_FIELD(entryTimer),
    HXD_RECORD_FIELD(jumpTimer),
    HXD_RECORD_FIELD(scared),
    DemoStateField{
        "world.radarTarget", sizeof world.radarTarget,
        [](int i) -> void* { return i == 0 && world.levelLoaded ? &world.radarTarget : nullptr; }},
    // Kept only where it counts, so a Classic demo's checksums stay what they always were.
    DemoStateField{"craft.graceTimer", sizeof(ShipRecord::graceTimer),
                   [](int i) -> void* {
                     return i == 0 && world.levelLoaded && modernRules()
                                ? &world.ships[0].graceTimer
                                : nullptr;
                   }},
    DemoStateField{"shot.active", sizeof(Projectile::active),
                   [](int i) -> void* {
                     // Covers every slot, in flight or not, so the checksum also tells which slots
                     // the shots below occupy.
                     return i >= 0 && i < int(std::size(projectiles.slots))
                                ? &projectiles.slots[i].active
                                : nullptr;
                   }},
    HXD_SHOT_FIELD(x),
    HXD_SHOT_FIELD(y),
    HXD_SHOT_FIELD(z),
    HXD_SHOT_FIELD(dx),
    HXD_SHOT_FIELD(dy),
    HXD_SHOT_FIELD(kind),
    HXD_SHOT_FIELD(damage),
    HXD_VALUE(score),
    HXD_VALUE(cubesLeft),
    HXD_VALUE(playerShield),
    HXD_VALUE(killsTowardLife),
    HXD_VALUE(craftCount),
    HXD_VALUE(smartBomb.count),
    HXD_VALUE(activeProfile.lives),
    HXD_VALUE(cameraDistance),
    HXD_VALUE(steerX),
    HXD_VALUE(steerY),
    HXD_VALUE(fireHeld),
    HXD_VALUE(smartBombRequest),
    HXD_VALUE(radarCycleRequest),
    HXD_VALUE(keyState),
};

#undef HXD_RECORD_FIELD
#undef HXD_SHOT_FIELD
#undef HXD_VALUE

// Counts through all the ship slots whatever craftCount says, unlike coveredRecord, so an index
// means the same record before and after a load. There is no range check: callers stay below
// kDemoRecords.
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
  // One bit for each flag, and putBack must read the same ones. A record that is fireArmed, scared
  // and placed gives 1 + 16 + 32 = 49; all six give 63, the largest value the bounds check
  // accepts.
  c.flags = uint8_t((r.fireArmed ? 1 : 0) | (r.seekingSpawn ? 2 : 0) | (r.aimDriftX ? 4 : 0) |
                    (r.aimDriftY ? 8 : 0) | (r.scared ? 16 : 0) | (r.placed ? 32 : 0));
  return c;
}

// The reverse of carried: it writes just the fields kept in the header and leaves the rest of the
// record alone.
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

std::span<const DemoStateField> demoStateFields() { return kFields; }

uint32_t gameStateChecksum() {
  // Field by field, never a whole record: padding and pointers differ from run to run.
  uint32_t h = kFnvStart;
  // Each field is asked for index 0, 1, 2 and so on until it returns null; one that returns null
  // at once adds nothing.
  for (const DemoStateField& f : kFields)
    for (int i = 0; void* at = f.at(i); ++i) h = fnvAdd(h, at, f.size);
  // With the random state included, one draw too many or too few shows up even before it has moved
  // anything.
  const uint32_t seed = randomSeed();
  return fnvAdd(h, &seed, sizeof seed);
}

void captureDemoStart(DemoHeader& hd) {
  hd = DemoHeader{};
  hd.level = levelInPlay;
  // Two random states are kept: the seed the load began with, which rebuilds the level, and the
  // state now, after the load has drawn from it.
  hd.loadSeed = lastLevelLoadInputs().seed;
  hd.loadTimeFactor = lastLevelLoadInputs().timeFactor;
  hd.startRandom = randomSeed();
  hd.startChecksum = gameStateChecksum();
  int w = 0, h = 0;
  // Without a window, or with an empty client area, the configured size is used, since a playback
  // refuses a width or height below 1.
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
  // Left, right, up and down are bits 1, 2, 4 and 8, so left and up together give 5.
  // startDemoLevel unpacks the same bits.
  in.arrowsHeld =
      uint8_t((leftHeld ? 1 : 0) | (rightHeld ? 2 : 0) | (upHeld ? 4 : 0) | (downHeld ? 8 : 0));
  in.lastLifeWarningArmed = world.lastLifeWarningArmed ? 1 : 0;
  in.cameraDistanceTarget = cameraDistanceTarget;
  in.cameraDistance = cameraDistance;
  std::memcpy(in.keyState, keyState, sizeof in.keyState);
  hd.cameraPitch = cameraPitch;
  hd.cameraYaw = cameraYaw;
  hd.difficulty = uint8_t(gameDifficulty);
  hd.diagonalFire = diagonalFireOn ? 1 : 0;
  for (int i = 0; i < kDemoRecords; ++i) hd.records[i] = carried(recordAt(i));
}

// Works in three steps: what the load reads is set first, then the level is loaded, then the state
// at the first frame is laid over the result. When the load fails it returns false with the
// options and the active profile already replaced.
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
  // The bounds check holds lives to 0..255, so the narrowing loses nothing.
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
  // Released before the result is looked at, so that a failed load does not leave the seed and
  // difficulty fixed for later levels.
  unfixLevelLoadSeed();
  unfixLevelLoadDifficulty();
  if (!world.levelLoaded) return false;
  diagonalFireOn = hd.diagonalFire != 0;  // the demo's, whatever the options say now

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
  // Comes after the load, whose own random draws would otherwise shift the numbers the first frame
  // gets.
  seedRandom(hd.startRandom);
  return true;
}

}  // namespace hxd
