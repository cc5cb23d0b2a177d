// Level load and unload over a miniature copy of a level's data.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/engine_effects.h"
#include "actors/explosion_system.h"
#include "actors/modern_rules.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "common/difficulty.h"
#include "common/options_file.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "support/level_fixture.h"
#include "tests/support/gl_test_context.h"
#include "world/world.h"

namespace hxd {
namespace {

// Each carried value here differs from what a reset gives (score 0, shield 100, ammo 300, weapon
// level 1, 12 smart bombs, 5 lives), so a test can tell a kept value from a reset one.
PlayerProfile savedProfile(int current, int lastSaved) {
  PlayerProfile p;
  p.inUse = 1;
  p.currentLevel = current;
  p.lastSavedLevel = lastSaved;
  p.score = 1234;
  p.shield = 70;
  p.ammo = 450;
  p.weaponLevel = 3;
  p.smartBombs = 4;
  p.lives = 2;
  return p;
}

// Gives each test a fresh World with nothing loaded. The test itself writes the fixture and sets
// activeProfile before it calls load, as load reads both.
class WorldLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reports of missing files must not wait for someone to close a box.
    setenv("HXD_MESSAGEBOX_ANSWER", "ok", 1);
    HXD_REQUIRE_GL(320, 240);
    test::applyGameRenderState();
    w = std::make_unique<World>();
  }
  void TearDown() override {
    w.reset();
    // Returns at once when the test wrote no fixture.
    test::removeLevelFixture();
  }
  std::unique_ptr<World> w;
};

// The triangle counts act as labels: 4, 3 and 5 mark the three named files while every other model
// has 2. Finding them as the faceCount of blocks 6, 7 and 8 proves which file went into which
// place, and the list ids show that the place and the id belong together.
TEST_F(WorldLoadTest, LevelThreeTakesItsAddOnsAsLastLowerBlocks) {
  test::LevelFixtureOptions o;
  o.triangles = {{"du2\\l3bdown9.du2", 3}, {"du2\\l3landaddon.du2", 5}, {"du2\\l3bdown7.du2", 4}};
  test::writeLevelFixture(3, o);
  activeProfile = savedProfile(3, 3);
  w->load(3);
  ASSERT_TRUE(w->levelLoaded);
  EXPECT_TRUE(w->levelStarting);
  ASSERT_EQ(w->lowerBlockCount, 9);
  EXPECT_EQ(w->upperBlockCount, 3);
  EXPECT_EQ(w->lowerBlocks[6].data.faceCount, 4);
  EXPECT_EQ(w->lowerBlocks[7].data.faceCount, 3);
  EXPECT_EQ(w->lowerBlocks[7].listId, 74400u);
  EXPECT_EQ(w->lowerBlocks[8].data.faceCount, 5);
  EXPECT_EQ(w->lowerBlocks[8].listId, 74500u);
  EXPECT_TRUE(w->clearColourEachFrame);
  EXPECT_EQ(craftCount, 5);
  EXPECT_EQ(cubesLeft, 14);
  EXPECT_TRUE(glIsList(74500));
}

// The player's craft is in play as soon as the load returns, while the others are only marked as
// entering and come in during later frames. Tags follow the slot, so slot 5 carries tag 6.
TEST_F(WorldLoadTest, RecordsStartAsTheCatalogueSays) {
  test::writeLevelFixture(6);
  activeProfile = savedProfile(6, 6);
  w->load(6);
  ASSERT_TRUE(w->levelLoaded);
  EXPECT_EQ(craftCount, 6);
  const ShipRecord& player = w->ships[0];
  EXPECT_TRUE(player.active);
  EXPECT_FALSE(player.entering);
  EXPECT_FLOAT_EQ(player.x, 833.0f);
  EXPECT_FLOAT_EQ(player.y, 833.0f);
  EXPECT_FLOAT_EQ(player.speed, 3.7f);
  EXPECT_EQ(player.shadowListId, 1200);
  EXPECT_EQ(player.tag, 1);
  for (int s = 1; s < 6; ++s) {
    SCOPED_TRACE(s);
    EXPECT_FALSE(w->ships[s].active);  // enter later at a spawn point
    EXPECT_TRUE(w->ships[s].entering);
    EXPECT_TRUE(w->ships[s].enterNow);
    EXPECT_EQ(w->ships[s].tag, s + 1);
    EXPECT_EQ(w->ships[s].weaponLevel, 0u);
  }
  // Slot 5 is the last one in use on this level, as craftCount is 6.
  EXPECT_EQ(w->ships[5].shadowListId, 1304);
  EXPECT_EQ(w->ships[5].listId, 110);
  // The tags by pick-up slot, which are not in rising order; the shadow lists are, from 1205 for
  // slot 0 to 1208 for slot 3.
  const int pickupTags[4] = {1, 200, 100, 300};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(w->pickups[p].tag, pickupTags[p]);
    EXPECT_EQ(w->pickups[p].shadowListId, 1205 + p);
    EXPECT_FALSE(w->pickups[p].active);
  }
  EXPECT_TRUE(spawnPoints.built);
  EXPECT_TRUE(projectiles.loaded);
  EXPECT_TRUE(explosions.loaded);
  EXPECT_TRUE(engineEffects.loaded);
  // Matches the six craft of this level.
  EXPECT_EQ(engineEffects.count, 6);
  EXPECT_TRUE(debris.loaded);
  EXPECT_EQ(debris.capacity, 90);
  EXPECT_TRUE(w->radar.loaded);
  EXPECT_FALSE(smartBomb.released);
}

// The difficulty is taken from the options at the load: Modern leaves one enemy out on the first
// levels, slows the rest and starts the craft in its grace; Classic loads as the catalogue says.
TEST_F(WorldLoadTest, TheLoadTakesTheDifficultyOfTheOptions) {
  test::writeLevelFixture(1);
  struct Case {
    const char* option;  // nullptr: none set
    Difficulty want;
    int32_t craft;
    float speedShare, grace;
  };
  // An unknown word such as "hard" must load as Classic, just as a missing option does.
  const Case cases[] = {
      {nullptr, Difficulty::classic, 5, 1.0f, 0.0f},
      {"classic", Difficulty::classic, 5, 1.0f, 0.0f},
      {"hard", Difficulty::classic, 5, 1.0f, 0.0f},
      {"modern", Difficulty::modern, 4, 0.75f, modern::kEntryGrace},
  };
  // Filled by the first case, which sets no option, and then used as the measure for the later
  // ones. A Classic case therefore has to stay first: with Modern in front, its already slowed
  // speed would be taken for the catalogue's.
  float catalogueSpeed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option ? c.option : "no option");
    // Without this the option of the case before would still be set.
    gOptions.clear();
    if (c.option) gOptions.set(kDifficultyKey, c.option);
    activeProfile = savedProfile(1, 1);
    w->load(1);
    ASSERT_TRUE(w->levelLoaded);
    EXPECT_EQ(gameDifficulty, c.want);
    EXPECT_EQ(craftCount, c.craft);
    if (catalogueSpeed == 0) catalogueSpeed = w->ships[1].speed;
    EXPECT_FLOAT_EQ(w->ships[1].speed, catalogueSpeed * c.speedShare);
    EXPECT_FLOAT_EQ(w->ships[0].graceTimer, c.grace);
    w->unload();
  }
  // Options and difficulty are globals that outlive the World; left at Modern they would change
  // the craft count and speeds that other tests expect.
  gOptions.clear();
  gameDifficulty = Difficulty::classic;
}

// A reset needs both a fresh start and a level below the last saved one. The third case is below
// it too (2 against 3) but has freshStart cleared, so its values are kept; the first is a fresh
// start at the saved level itself, which also keeps them.
TEST_F(WorldLoadTest, CarriedValuesKeptAtTheLastSavedLevelAndResetBelowIt) {
  struct Case {
    const char* what;
    int current, lastSaved;
    bool freshStart;
    bool reset;
  };
  const Case cases[] = {
      {"continuing at the last saved level", 2, 2, true, false},
      {"starting below the last saved level", 1, 2, true, true},
      {"reached by playing (progression clears freshStart)", 2, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::writeLevelFixture(c.current);
    activeProfile = savedProfile(c.current, c.lastSaved);
    // Set before the load, which reads it to decide on the reset.
    w->freshStart = c.freshStart;
    w->load(c.current);
    ASSERT_TRUE(w->levelLoaded);
    const ShipRecord& player = w->ships[0];
    if (c.reset) {
      EXPECT_EQ(score, 0);
      EXPECT_EQ(player.lives, 5);
      EXPECT_EQ(player.ammo, 300);
      EXPECT_EQ(playerShield, 100);
      EXPECT_EQ(player.weaponLevel, 1u);
      EXPECT_EQ(smartBomb.count, 12);
    } else {
      EXPECT_EQ(score, 1234);
      EXPECT_EQ(player.lives, 2);
      EXPECT_EQ(player.ammo, 450);
      EXPECT_EQ(playerShield, 70);
      EXPECT_EQ(player.weaponLevel, 3u);
      EXPECT_EQ(smartBomb.count, 4);
    }
    // The load puts the flag back to true, so clearing it holds for a single load; the third case
    // shows this, as it went in with false.
    EXPECT_TRUE(w->freshStart);
    EXPECT_EQ(levelInPlay, c.current);
    w->unload();
  }
}

// The limits checked are weapon level 1 to 5, ammo 0 to 1000, shield 0 to 100 and smart bombs 0 to
// 99999. A value outside moves to the nearer end: weapon level -7 becomes 1 and ammo 1001 becomes
// 1000, while the values at the ends themselves stay as they are.
TEST_F(WorldLoadTest, CarriedValuesFromASlotAreHeldToWhatPlayCanProduce) {
  struct Case {
    const char* what;
    int32_t weaponLevel, ammo, shield, smartBombs;
    uint32_t wantWeaponLevel;
    int32_t wantAmmo, wantShield, wantSmartBombs;
  };
  const Case cases[] = {
      {"in range", 3, 450, 70, 4, 3, 450, 70, 4},
      {"at the caps", 5, 1000, 100, 0, 5, 1000, 100, 0},
      {"weapon level 0 (the enemies' gun)", 0, 450, 70, 4, 1, 450, 70, 4},
      {"negative values", -7, -1, -50, -3, 1, 0, 0, 0},
      {"past the caps", 6, 1001, 101, 2000000000, 5, 1000, 100, 99999},
  };
  test::writeLevelFixture(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    activeProfile = savedProfile(2, 2);
    activeProfile.weaponLevel = c.weaponLevel;
    activeProfile.ammo = c.ammo;
    activeProfile.shield = c.shield;
    activeProfile.smartBombs = c.smartBombs;
    w->load(2);
    ASSERT_TRUE(w->levelLoaded);
    const ShipRecord& player = w->ships[0];
    EXPECT_EQ(player.weaponLevel, c.wantWeaponLevel);
    EXPECT_EQ(player.ammo, c.wantAmmo);
    EXPECT_EQ(playerShield, c.wantShield);
    EXPECT_EQ(smartBomb.count, c.wantSmartBombs);
    EXPECT_EQ(activeProfile.weaponLevel, int32_t(c.wantWeaponLevel));  // saved so from now on
    // Score and lives come through unchanged whatever the other values were.
    EXPECT_EQ(score, 1234);
    EXPECT_EQ(player.lives, 2);
    w->unload();
  }
}

// Checks the lists, the land maps, the spawn points and each effect system in turn, since several
// of them are globals shared by all Worlds and would otherwise keep data of a level that is gone.
TEST_F(WorldLoadTest, UnloadFreesOnceAndLeavesTheWorldEmpty) {
  test::writeLevelFixture(1);
  activeProfile = savedProfile(1, 1);
  w->load(1);
  ASSERT_TRUE(w->levelLoaded);
  // Checked while loaded, so that its absence after the unload means something.
  EXPECT_TRUE(glIsList(10));
  w->unload();
  EXPECT_FALSE(w->levelLoaded);
  EXPECT_EQ(heightMap, nullptr);
  EXPECT_EQ(zoneMap, nullptr);
  EXPECT_FALSE(spawnPoints.built);
  EXPECT_FALSE(glIsList(10));
  EXPECT_FALSE(glIsList(4));  // the player's craft
  EXPECT_TRUE(w->ships[0].released);
  EXPECT_TRUE(w->ships[0].model.vertices.empty());
  EXPECT_FALSE(projectiles.loaded);
  EXPECT_FALSE(explosions.loaded);
  EXPECT_FALSE(engineEffects.loaded);
  EXPECT_FALSE(debris.loaded);
  EXPECT_FALSE(w->radar.loaded);
  EXPECT_TRUE(smartBomb.released);
  w->unload();  // nothing left to free
  EXPECT_FALSE(w->levelLoaded);

  // Reloading after an unload works as the first load did.
  w->load(1);
  // The same list ids must be usable again after they were freed.
  EXPECT_TRUE(w->levelLoaded);
  EXPECT_TRUE(glIsList(10));
}

TEST_F(WorldLoadTest, LevelOutsideTheCatalogueLeavesTheWorldEmpty) {
  test::writeLevelFixture(1);
  activeProfile = savedProfile(1, 1);
  for (int level : {0, 11, -3}) {
    SCOPED_TRACE(level);
    // A valid level is loaded first in each round, so that the refused load has something to
    // unload.
    w->load(1);
    ASSERT_TRUE(w->levelLoaded);
    // Cleared here to show that a refused load sets it as well.
    resetFrameClock = 0;
    w->load(level);  // unloads what was there
    EXPECT_FALSE(w->levelLoaded);
    EXPECT_EQ(heightMap, nullptr);
    EXPECT_TRUE(resetFrameClock);
    w->unload();
    EXPECT_FALSE(w->levelLoaded);
  }
}

// A World that never loaded (or was unloaded already) owns nothing: destroying one leaves the
// lists and land maps of the level another World has in play as they were.
TEST_F(WorldLoadTest, DestroyingAnEmptyWorldFreesNothing) {
  test::writeLevelFixture(3);
  activeProfile = savedProfile(3, 3);
  w->load(3);
  ASSERT_TRUE(w->levelLoaded);
  // Holds the ids of craft, pick-ups and lower blocks, taken from the records of the loaded World.
  std::vector<GLuint> lists;
  for (int s = 0; s < craftCount; ++s) lists.push_back(GLuint(w->ships[s].listId));
  for (const ShipRecord& p : w->pickups) lists.push_back(GLuint(p.listId));
  for (int b = 0; b < w->lowerBlockCount; ++b) lists.push_back(w->lowerBlocks[b].listId);
  // Lists that did not exist beforehand would make the check after the destruction worthless.
  for (GLuint l : lists) ASSERT_TRUE(glIsList(l)) << "list " << l;
  // The addresses are compared later: the maps must be the very same ones, not merely present.
  const uint8_t* height = heightMap;
  const uint8_t* zone = zoneMap;
  ASSERT_NE(height, nullptr);

  { World empty; }
  {
    World unloaded;
    // Here unload runs twice on an empty World, once by this call and once through the destructor,
    // whereas the World above meets the destructor alone.
    unloaded.unload();
  }
  for (GLuint l : lists) EXPECT_TRUE(glIsList(l)) << "list " << l;
  EXPECT_EQ(heightMap, height);
  EXPECT_EQ(zoneMap, zone);
  EXPECT_TRUE(w->levelLoaded);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

using WorldLoadDeathTest = WorldLoadTest;

// Googletest runs suites whose name ends in DeathTest before the others, which is why the fixture
// class has a second name for this test.
TEST_F(WorldLoadDeathTest, MissingOrShortLandImageEndsTheGame) {
  // In this style the child process starts the program anew and runs this test from its beginning,
  // instead of going on from a bare fork, which is unreliable once other threads exist. The child
  // has its own process id and so writes a fixture directory of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* what;
    size_t bytes;
  };
  // The full size is 589824 bytes, so the first case lacks just the last one.
  const Case cases[] = {{"one byte short", 589823}, {"empty", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::LevelFixtureOptions o;
    o.heightImageBytes = c.bytes;
    test::writeLevelFixture(2, o);
    activeProfile = savedProfile(2, 2);
    // An exit status of -20 reaches the parent as 236, because only its low eight bits are kept.
    EXPECT_EXIT(w->load(2), testing::ExitedWithCode(256 - 20),
                "Fatal error, couldn't load Land image file... exiting");
  }
  test::writeLevelFixture(2);
  // The fixture was written again at full size, so the missing file is the only thing left to stop
  // the load. The relative path works because the fixture is the working directory.
  std::filesystem::remove("gamedata/ldata/lev2j.lif");
  EXPECT_EXIT(w->load(2), testing::ExitedWithCode(256 - 20), "couldn't load Land image file");
}

}  // namespace
}  // namespace hxd
