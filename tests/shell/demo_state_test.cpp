// The demo checksum: every part of the game state a frame leaves behind is in it, so a playback
// that drifts in any of them is found out of step at the first frame it drifts.
#include "shell/demo_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "actors/game_values.h"
#include "actors/projectile_system.h"
#include "common/c_random.h"
#include "common/difficulty.h"
#include "world/world.h"

namespace hxd {
namespace {

// What a frame of play moves and a later frame depends on; a field missing from the checksum
// lets a demo drift in it unnoticed.
const std::set<std::string> kStateAFrameLeaves = {"world.levelLoaded",
                                                  "record.active",
                                                  "record.placed",
                                                  "record.enterNow",
                                                  "record.entering",
                                                  "record.collected",
                                                  "record.x",
                                                  "record.y",
                                                  "record.z",
                                                  "record.heading",
                                                  "record.targetHeading",
                                                  "record.pitch",
                                                  "record.bank",
                                                  "record.speed",
                                                  "record.cell",
                                                  "record.laneDir",
                                                  "record.damage",
                                                  "record.ammo",
                                                  "record.weaponLevel",
                                                  "record.lives",
                                                  "record.reloadTimer",
                                                  "record.entryTimer",
                                                  "record.jumpTimer",
                                                  "record.scared",
                                                  "world.radarTarget",
                                                  "craft.graceTimer",
                                                  "shot.active",
                                                  "shot.x",
                                                  "shot.y",
                                                  "shot.z",
                                                  "shot.dx",
                                                  "shot.dy",
                                                  "shot.kind",
                                                  "shot.damage",
                                                  "score",
                                                  "cubesLeft",
                                                  "playerShield",
                                                  "killsTowardLife",
                                                  "craftCount",
                                                  "smartBomb.count",
                                                  "activeProfile.lives",
                                                  "cameraDistance",
                                                  "steerX",
                                                  "steerY",
                                                  "fireHeld",
                                                  "smartBombRequest",
                                                  "radarCycleRequest",
                                                  "keyState"};

TEST(DemoState, TheChecksumCoversEveryFieldAFrameLeaves) {
  std::set<std::string> listed;
  for (const DemoStateField& f : demoStateFields()) {
    EXPECT_TRUE(listed.insert(f.name).second) << f.name << " listed twice";
    EXPECT_GT(f.size, 0u) << f.name;
  }
  for (const std::string& name : kStateAFrameLeaves)
    EXPECT_TRUE(listed.count(name)) << name << " is not in the checksum";
  for (const std::string& name : listed)
    EXPECT_TRUE(kStateAFrameLeaves.count(name)) << name << " is new: add it to the table above";
}

// A level in play with two craft, the four pick-ups and a shot in flight: a change to any byte of
// any listed field, in any record or shot, changes the checksum; so does the generator.
TEST(DemoState, EveryListedFieldInEveryPlaceChangesTheChecksum) {
  const bool wasLoaded = world.levelLoaded;
  const int32_t wasCraft = craftCount;
  const Difficulty wasDifficulty = gameDifficulty;
  gameDifficulty = Difficulty::modern;  // every field counts then
  world.levelLoaded = true;
  craftCount = 2;
  Projectile& shot = projectiles.slots[3];
  shot = Projectile{};
  shot.active = true;

  const uint32_t before = gameStateChecksum();
  EXPECT_EQ(gameStateChecksum(), before) << "the same state, the same checksum";
  for (const DemoStateField& f : demoStateFields()) {
    int places = 0;
    for (int i = 0; void* at = f.at(i); ++i, ++places) {
      auto* byte = static_cast<unsigned char*>(at);
      const unsigned char kept = byte[0];
      byte[0] ^= 1;  // a bool becomes its opposite; a number its neighbour
      EXPECT_NE(gameStateChecksum(), before) << f.name << " #" << i;
      byte[0] = kept;
      if (f.size == 1) continue;  // a bool must stay 0 or 1
      byte[f.size - 1] ^= 0x40;
      EXPECT_NE(gameStateChecksum(), before) << f.name << " #" << i << ", last byte";
      byte[f.size - 1] ^= 0x40;
    }
    const std::string name = f.name;
    const int expected = name.starts_with("record.") ? 2 + 4  // two craft, four pick-ups
                         : name == "shot.active"     ? int(std::size(projectiles.slots))
                                                     : 1;
    EXPECT_EQ(places, expected) << f.name;
  }
  EXPECT_EQ(gameStateChecksum(), before);
  gameDifficulty = Difficulty::classic;
  const uint32_t classic = gameStateChecksum();
  world.ships[0].graceTimer += 1;
  EXPECT_EQ(gameStateChecksum(), classic) << "a Classic level has no grace to keep";
  world.ships[0].graceTimer -= 1;
  gameDifficulty = Difficulty::modern;
  const uint32_t seed = randomSeed();
  seedRandom(seed + 1);
  EXPECT_NE(gameStateChecksum(), before) << "the random generator";
  seedRandom(seed);

  shot.active = false;
  gameDifficulty = wasDifficulty;
  craftCount = wasCraft;
  world.levelLoaded = wasLoaded;
}

}  // namespace
}  // namespace hxd
