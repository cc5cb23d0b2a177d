// Contacts between the player's craft and an enemy on both difficulties: Classic as the grid
// always decided them, Modern only hull to hull, with the grace and the shield-costing ram.
#include <gtest/gtest.h>

#include <memory>

#include "actors/effect_tables.h"
#include "actors/game_values.h"
#include "actors/modern_rules.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "common/c_random.h"
#include "common/difficulty.h"
#include "common/process_values.h"
#include "tests/actors/effect_fixture.h"
#include "world/world.h"

namespace hxd {
namespace {

// Puts the player and one enemy at a chosen offset in a fresh World, runs contactPass once per
// case and tells the outcomes apart by the state of the two craft. SetUp runs again for each case
// and replaces the World, so the grace and the enemy's place are set after it.
class ModernContactTest : public ::testing::Test {
 protected:
  static constexpr float kPx = 606, kPy = 606;

  void SetUp() override {
    w = std::make_unique<World>();
    craftCount = 2;
    score = 0;
    cubesLeft = 10;
    levelInPlay = 1;
    smartBomb.count = 3;
    TimeFactor = 1.0f;
    seedRandom(3);
    clearEffectTables();
    for (auto& s : projectiles.slots) s = Projectile{};
    ShipRecord& p = w->ships[0];
    p.listId = kPlayerCraftList;
    p.tag = 1;
    p.lives = 5;
    p.weaponLevel = 1;
    put(p, kPx, kPy);
    w->ships[1].listId = 100;
    w->ships[1].tag = 2;
  }
  void TearDown() override {
    // The difficulty is a global that SetUp leaves alone, so without this a Modern case would
    // carry over into the next test.
    gameDifficulty = Difficulty::classic;
    w.reset();
  }
  static void put(ShipRecord& r, float x, float y) {
    r.x = r.lastX = x;
    r.y = r.lastY = y;
    r.active = true;
    r.entering = false;
    r.placed = true;
    r.refX = kPx, r.refY = kPy;
  }
  std::unique_ptr<World> w;
  test::SoundLog sounds;
};

TEST_F(ModernContactTest, ThePlayerAndAnEnemyMeetByDifficulty) {
  enum Outcome { none, bothDestroyed, shieldLost, enemyTurnedBack };
  struct Case {
    const char* what;
    Difficulty difficulty;
    float dx, dy, grace;
    Outcome outcome;
  };
  // The offset (12, 24) puts the enemy in cell (51, 52), where the marks still overlap, yet Modern
  // sees no contact: being near on one axis is not enough.
  const Difficulty C = Difficulty::classic, M = Difficulty::modern;
  // clang-format off
  const Case cases[] = {
      {"Classic, marks overlap 24 apart",     C, 24, 0,   0,   bothDestroyed},
      {"Classic, 36 apart",                   C, 36, 0,   0,   none},
      {"Classic, a grace left behind",        C, 12, 0,   100, bothDestroyed},
      {"Modern, marks overlap 24 apart",      M, 24, 0,   0,   none},
      {"Modern, 24 apart on one axis only",   M, 12, 24,  0,   none},
      {"Modern, hulls touch 12 apart",        M, 12, -12, 0,   shieldLost},
      {"Modern, hulls touch in the grace",    M, 12, 0,   100, enemyTurnedBack},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gameDifficulty = c.difficulty;
    ShipRecord& p = w->ships[0];
    ShipRecord& e = w->ships[1];
    // The same grace of 100 changes nothing in Classic, while in Modern it spares both the shield
    // and the enemy.
    p.graceTimer = c.grace;
    put(e, kPx + c.dx, kPy + c.dy);
    w->contactPass();
    EXPECT_EQ(p.active, c.outcome != bothDestroyed);
    EXPECT_EQ(p.lives, c.outcome == bothDestroyed ? 4 : 5);
    EXPECT_EQ(e.active, c.outcome == none || c.outcome == enemyTurnedBack);
    EXPECT_EQ(p.damage, c.outcome == shieldLost ? modern::kRamShieldCost : 0);
    // The request is set on a destroyed enemy too, so it tells contact from no contact; active
    // tells whether the enemy survived it.
    EXPECT_EQ(e.reverseRequest, c.outcome != none);
    EXPECT_EQ(score, 0);
  }
}

}  // namespace
}  // namespace hxd
