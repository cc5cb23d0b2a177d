// The World's progression step: what follows the end of a level.
#include <gtest/gtest.h>

#include <cstring>

#include "actors/game_values.h"
#include "common/process_values.h"
#include "frontend/profile_store.h"
#include "support/front_end_fixture.h"
#include "world/world.h"

namespace hxd {
namespace {

// Puts a player in use on level 3 with three cubes left, so that progression() has nothing to do
// until a test changes the lives or the cubes. The score of 600000 is enough for second place in
// the table, which is where the tests look for Ann.
class Progression : public test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    menuActive = 0;
    world.freshStart = true;
    world.lastLifeWarningArmed = true;
    cubesLeft = 3;
    activeProfile.inUse = 1;
    activeProfile.slot = 1;
    activeProfile.lastSavedLevel = activeProfile.currentLevel = 3;
    resetCarriedValues(activeProfile);
    activeProfile.score = 600000;
    std::strcpy(activeProfile.name, "Ann");
  }
  void TearDown() override {
    world.freshStart = true;
    cubesLeft = 0;
    FrontEndTest::TearDown();
  }
  std::string tableNames() {
    // The table is loaded again before it is read, so the names are those that were stored and not
    // just what is in memory.
    profileStore.loadHiScores();
    std::string names;
    for (const HiScoreEntry& e : profileStore.hiScores) {
      if (!names.empty()) names += ',';
      names += e.name;
    }
    return names;
  }
};

TEST_F(Progression, APlayingLevelGoesOn) {
  for (int i = 0; i < 3; ++i) world.progression();
  EXPECT_TRUE(scenes().empty());
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(menuActive, 0);
  EXPECT_EQ(activeProfile.currentLevel, 3);
}

TEST_F(Progression, TheLastLifeWarningPlaysOnceEachTimeTheLivesComeDownToOne) {
  activeProfile.lives = 1;
  // Five frames with one life give one warning. It is armed again only by a frame that sees more
  // than one life, which is why progression() is called while the lives are 2.
  for (int i = 0; i < 5; ++i) world.progression();
  EXPECT_EQ(soundCount(24), 1);
  activeProfile.lives = 2;  // an extra life ...
  world.progression();
  activeProfile.lives = 1;  // ... and lost again
  world.progression();
  world.progression();
  EXPECT_EQ(soundCount(24), 2);
}

TEST_F(Progression, LosingTheLastLifeEndsTheGameInThatFrame) {
  activeProfile.lives = 0;
  // Both endings are due at once here, and the lost life must win: otherwise the level would go up
  // to 4 behind the game-over screen.
  cubesLeft = 0;  // the last cube went in the same frame
  world.progression();
  EXPECT_EQ(scenes(), (std::vector<std::string>{"sequence 10000 11", "unload"}));
  EXPECT_EQ(menuActive, 1);
  EXPECT_EQ(activeProfile.inUse, 0);
  EXPECT_EQ(activeProfile.currentLevel, 3) << "no next level behind the game-over screen";
  EXPECT_EQ(tableNames(), "Rex Dee,Ann,Iceberg,Vortex,Quark");
  EXPECT_TRUE(world.freshStart);
}

TEST_F(Progression, TheLastCubeOfTheLastLevelCompletesTheGame) {
  // Level 10 is the last, so clearing it leads to the completion sequence instead of a level 11.
  activeProfile.currentLevel = activeProfile.lastSavedLevel = 10;
  cubesLeft = 0;
  world.progression();
  EXPECT_EQ(scenes(), (std::vector<std::string>{"sequence 30000 12", "unload"}));
  EXPECT_EQ(menuActive, 1);
  EXPECT_EQ(activeProfile.inUse, 0) << "the profile is no longer in use";
  EXPECT_EQ(tableNames(), "Rex Dee,Ann,Iceberg,Vortex,Quark");
}

TEST_F(Progression, TheNextLevelSavesTheSlotOnlyWhenItIsANewHighest) {
  const struct {
    int32_t current, lastSaved;
    // The slot is saved when the next level is at least the last saved one. From level 3 the next
    // is 4: below 5 nothing is saved, at 4 or 3 it is, and the last saved level becomes 4.
    int32_t wantLastSaved;
    bool saved;
  } cases[] = {
      {3, 5, 5, false},
      {3, 4, 4, true},  // the last saved level reached again: saved, as at least that high
      {3, 3, 4, true},
      {9, 9, 10, true},
  };
  for (const auto& c : cases) {
    // The files and the store are made anew for each case, so that a slot saved or a score
    // submitted by the case before cannot be taken for this one's.
    std::filesystem::remove_all(dir / "gamedata");
    std::filesystem::create_directories(dir / "gamedata");
    profileStore = ProfileStore{};
    scenes().clear();
    messages().clear();
    world.freshStart = true;
    activeProfile.inUse = 1;
    activeProfile.currentLevel = c.current;
    activeProfile.lastSavedLevel = c.lastSaved;
    cubesLeft = 0;
    world.progression();

    const int32_t next = c.current + 1;
    const std::string n = std::to_string(next);
    // The order matters: the wait screen comes first, then the intro of the next level, and the
    // old level is unloaded before the new one is loaded.
    EXPECT_EQ(scenes(), (std::vector<std::string>{"wait", "sequence 7000 " + n, "unload",
                                                  "load " + n, "wait"}));
    EXPECT_EQ(activeProfile.currentLevel, next);
    EXPECT_EQ(activeProfile.lastSavedLevel, c.wantLastSaved);
    EXPECT_FALSE(world.freshStart) << "the load takes over what the player carries";
    EXPECT_EQ(menuActive, 0);
    EXPECT_EQ(activeProfile.inUse, 1);
    EXPECT_EQ(profileStore.slots[1].inUse, c.saved ? 1 : 0) << "from level " << c.current;
    if (c.saved) {
      EXPECT_EQ(profileStore.slots[1].lastSavedLevel, next);
      // The terminating zero is compared too, so a longer name that begins with Ann would not
      // pass.
      EXPECT_EQ(fileBytes("gamedata/ginfo.sgs").substr(72 + 37, 4), std::string("Ann\0", 4));
    }
    // The score is submitted in every case, also when the slot is not saved. A second submission
    // would show Ann twice.
    EXPECT_EQ(tableNames(), "Rex Dee,Ann,Iceberg,Vortex,Quark") << "submitted once";
  }
}

TEST_F(Progression, AGameWithoutAPlayerInUseNeverSavesNorSubmits) {
  activeProfile.inUse = 0;
  cubesLeft = 0;
  world.progression();
  EXPECT_EQ(activeProfile.currentLevel, 4);
  // The five steps of a level change still run without a player in use; only the saving and the
  // score are left out.
  EXPECT_EQ(scenes().size(), 5u);
  activeProfile.lives = 0;
  // The second call takes the game-over path, which must not write a score either.
  world.progression();
  EXPECT_FALSE(fileExists("gamedata/ginfo.sgs"));
  EXPECT_FALSE(fileExists("gamedata/ghscr.sgs"));
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace hxd
