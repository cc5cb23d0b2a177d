// The contact pass over hand-placed records of a World with no level loaded: craft touching
// craft, shots over craft, the player collecting pick-ups, and what each pick-up gives.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/effect_tables.h"
#include "actors/game_values.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "common/c_random.h"
#include "common/process_values.h"
#include "tests/actors/effect_fixture.h"
#include "world/world.h"

namespace hxd {
namespace {

// Gives each test a fresh World with the player in ship slot 0; the test then hand-places enemies,
// shots or pick-ups, runs contactPass and checks what changed. Results land partly in the World's
// records and partly in globals such as score, cubesLeft and the projectile slots, which outlive a
// World, so SetUp puts them back to known values. The table tests call SetUp again for each case,
// which replaces the World: take references into w->ships or w->pickups only after that call.
class ContactTest : public ::testing::Test {
 protected:
  // A cell is 12 units wide, so 606 / 12 = 50.5 is the middle of cell 50 and an offset of 12 moves
  // exactly one cell.
  static constexpr float kPx = 606, kPy = 606;  // the player, in grid cell (50, 50)

  void SetUp() override {
    w = std::make_unique<World>();
    // The count includes the player, so slots 0 to 2 take part in the pass.
    craftCount = 3;
    score = 0;
    cubesLeft = 10;
    killsTowardLife = 0;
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
    p.ammo = 300;
    p.weaponLevel = 1;
    put(p, kPx, kPy);
    for (int s = 1; s < kShipSlots; ++s) {
      w->ships[s].listId = 100;
      w->ships[s].tag = s + 1;
    }
    // The index picks the kind: 0 is the power cube, 1 ammunition, 2 the shield, 3 the power-up.
    const int32_t tags[4] = {1, 200, 100, 300};
    for (int i = 0; i < 4; ++i) {
      w->pickups[i].listId = 101 + i;
      w->pickups[i].tag = tags[i];
    }
  }
  void TearDown() override { w.reset(); }

  // Makes the last position equal to the current one, so the record shows no movement. It also
  // turns active on, so a case that wants an inactive record must clear the flag afterwards. The
  // reference point stays at (606, 606) even when the player himself is put elsewhere.
  static void put(ShipRecord& r, float x, float y) {
    r.x = r.lastX = x;
    r.y = r.lastY = y;
    r.active = true;
    r.entering = false;
    r.placed = true;
    r.refX = kPx, r.refY = kPy;
  }
  // Uses one fixed slot of the global table: a second call replaces the first shot, and SetUp
  // wipes it, so call this after SetUp.
  Projectile& shotAt(float x, float y, int32_t kind, int32_t damage = 20) {
    Projectile& s = projectiles.slots[7];
    s = Projectile{};
    s.x = x, s.y = y;
    s.kind = kind;
    s.damage = damage;
    s.active = true;
    return s;
  }

  std::unique_ptr<World> w;
};

TEST_F(ContactTest, ThePlayerAndATouchingEnemyCollideOnceEach) {
  struct Case {
    const char* what;
    float dx, dy;
    bool wantCollision;
  };
  // Each craft marks its own cell and the eight around it: squares two cells apart overlap.
  const Case cases[] = {
      {"one cell apart", 12, 0, true},
      {"two cells apart", 24, 0, true},
      {"two cells apart diagonally", 24, -24, true},
      {"three cells apart", 36, 0, false},
      {"three cells apart on one axis only", 36, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ShipRecord& p = w->ships[0];
    ShipRecord& e = w->ships[1];
    // At 24 the enemy is in cell 630 / 12 = 52 and marks 51 to 53, sharing column 51 with the
    // player's 49 to 51. At 36 it marks 52 to 54 and shares none.
    put(e, kPx + c.dx, kPy + c.dy);
    w->contactPass();
    EXPECT_EQ(p.active, !c.wantCollision);
    EXPECT_EQ(e.active, !c.wantCollision);
    EXPECT_EQ(p.lives, c.wantCollision ? 4 : 5);  // one collision hit, not one per cell
    EXPECT_EQ(score, 0);
    EXPECT_EQ(killsTowardLife, 0);
  }
}

TEST_F(ContactTest, TouchingEnemiesBumpAndTurnBack) {
  struct Case {
    const char* what;
    float gap;
    bool wantBump;
  };
  // The first enemy marks columns 24 to 26. A gap of 24 marks 26 to 28 and shares column 26; a gap
  // of 36 marks 27 to 29.
  const Case cases[] = {{"overlapping", 24, true}, {"apart", 36, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    w->ships[0].active = false;
    put(w->ships[1], 300, 300);
    put(w->ships[2], 300 + c.gap, 300);
    w->contactPass();
    for (int s : {1, 2}) {
      EXPECT_EQ(w->ships[s].reverseRequest, c.wantBump) << s;
      EXPECT_TRUE(w->ships[s].active) << s;
      EXPECT_EQ(w->ships[s].damage, 0) << s;
    }
  }
}

TEST_F(ContactTest, ShotsHurtThePlayerWhoeverFiredAndEnemiesOnlyFromThePlayer) {
  enum Over { kOverPlayer, kOverEnemy, kOverNothing };
  struct Case {
    const char* what;
    Over over;
    int32_t kind;
    int32_t craft;
    bool wantShotEnds;
    int wantScore;
  };
  const Case cases[] = {
      {"enemy shot over the player", kOverPlayer, 0, 3, true, 0},
      {"the player's own shot over him", kOverPlayer, 1, 3, true, 0},
      {"player's shot over an enemy", kOverEnemy, 3, 3, true, 1},
      {"enemy shot over an enemy passes", kOverEnemy, 0, 3, false, 0},
      {"shot over nothing", kOverNothing, 1, 3, false, 0},
      {"one craft only: nothing else is marked", kOverEnemy, 1, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    test::SoundLog sounds;
    craftCount = c.craft;
    put(w->ships[2], 900, 900);
    // 620 / 12 gives cell 51, the edge of the player's marks, so a hit needs no shot in his own
    // cell. 905 / 12 gives 75, the enemy's own cell.
    const float sx = c.over == kOverPlayer ? kPx + 14 : (c.over == kOverEnemy ? 905 : 300);
    Projectile& shot = shotAt(sx, c.over == kOverPlayer ? kPy : 900, c.kind);
    w->contactPass();
    EXPECT_EQ(shot.active, !c.wantShotEnds);
    EXPECT_EQ(score, c.wantScore);
    EXPECT_EQ(w->ships[0].damage > 0, c.wantShotEnds && c.over == kOverPlayer);
    EXPECT_EQ(w->ships[2].damage, c.wantScore == 1 ? 20 : 0);
    const bool heard = !sounds.played().empty() && sounds.played()[0].number == 15;
    EXPECT_EQ(heard, c.wantShotEnds);
    if (c.wantScore == 1) {
      EXPECT_TRUE(sounds.played()[0].spatial);
      // A hit on an enemy is panned by the player's x minus the shot's: 606 - 905 = -299. A hit on
      // the player is not spatial.
      EXPECT_FLOAT_EQ(sounds.played()[0].pan, kPx - sx);
    } else if (heard) {
      EXPECT_FALSE(sounds.played()[0].spatial);
    }
  }
}

TEST_F(ContactTest, PositionsOffTheFieldAreNeitherMarkedNorRead) {
  // The player in grid cell (0, 0) marks only the four cells on the grid; a shot just off the
  // field beside him is in no cell at all (truncation alone would put it in cell 0).
  ShipRecord& p = w->ships[0];
  put(p, 3, 3);
  Projectile& shot = shotAt(-5, 3, 0);
  // -4 / 12 truncates to 0 as well, so a bare truncated index would let the player collect this
  // one.
  put(w->pickups[1], -4, 8);
  w->pickups[1].collected = false;
  w->contactPass();
  EXPECT_TRUE(shot.active);
  EXPECT_TRUE(p.active);
  EXPECT_FALSE(w->pickups[1].collected);

  put(p, 1535, 1535);
  put(w->pickups[0], 1530, 1524);
  w->contactPass();
  EXPECT_TRUE(w->pickups[0].collected);
  // The pass has to leave the grid blank, or old marks would count as contacts in the next pass.
  for (auto& row : w->contactGrid)
    for (uint8_t cell : row) ASSERT_EQ(cell, 0);
}

TEST_F(ContactTest, PickupsWithinOneCellOfThePlayerAreCollected) {
  struct Case {
    const char* what;
    float dx, dy;
    bool active, collected;
    bool wantCollect;
  };
  // A pick-up is looked up by its own cell alone, so at two cells off (630 / 12 = 52) it misses
  // the player's marks, although two craft that far apart collide.
  const Case cases[] = {
      {"in his cell", 3, -2, true, false, true},
      {"one cell off diagonally", -12, 12, true, false, true},
      {"two cells off", 24, 0, true, false, false},
      {"still rising after being collected", 0, 0, true, true, false},
      {"waiting to re-enter", 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ShipRecord& cube = w->pickups[0];
    put(cube, kPx + c.dx, kPy + c.dy);
    cube.active = c.active;
    cube.collected = c.collected;
    w->contactPass();
    EXPECT_EQ(cubesLeft, c.wantCollect ? 9 : 10);
    EXPECT_EQ(score, c.wantCollect ? 500 : 0);
  }
}

TEST_F(ContactTest, EachPickupGivesItsDue) {
  struct Case {
    const char* what;
    int pickup;
    int32_t damage, ammo, cubes;
    uint32_t weapon;
    int32_t wantDamage, wantAmmo, wantCubes, wantBombs;
    uint32_t wantWeapon;
    int32_t wantScore;
    std::vector<int> wantSounds;
  };
  // The shield takes 25 off the damage but stops at 0, so 10 gives 0. Ammunition adds 300 up to
  // 1000, so 900 gives 1000, and brings a bomb too. The weapon stops at level 5, where a bomb
  // comes instead.
  const Case cases[] = {
      {"shield repairs 25", 2, 40, 300, 10, 1, 15, 300, 10, 3, 1, 200, {8, 26}},
      {"shield never below no damage", 2, 10, 300, 10, 1, 0, 300, 10, 3, 1, 200, {8, 26}},
      {"power cube", 0, 0, 300, 5, 1, 0, 300, 4, 3, 1, 500, {8, 27}},
      {"power cube with damage carried", 0, 40, 300, 5, 1, 40, 300, 4, 3, 1, 500, {8, 27}},
      {"ammunition with damage carried", 1, 40, 300, 10, 1, 40, 600, 10, 4, 1, 300, {8, 25}},
      {"power-up with damage carried", 3, 40, 300, 10, 2, 40, 300, 10, 3, 3, 400, {8, 31}},
      {"the last power cube is not announced", 0, 0, 300, 1, 1, 0, 300, 0, 3, 1, 500, {8}},
      {"ammunition up to 1000 and a bomb", 1, 0, 900, 10, 1, 0, 1000, 10, 4, 1, 300, {8, 25}},
      {"power-up raises the weapon", 3, 0, 300, 10, 3, 0, 300, 10, 3, 4, 400, {8, 31}},
      {"power-up at level 5 gives a bomb", 3, 0, 300, 10, 5, 0, 300, 10, 4, 5, 400, {8, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    test::SoundLog sounds;
    ShipRecord& p = w->ships[0];
    p.damage = c.damage;
    p.ammo = c.ammo;
    p.weaponLevel = c.weapon;
    cubesLeft = c.cubes;
    put(w->pickups[c.pickup], kPx, kPy);
    w->contactPass();
    EXPECT_TRUE(w->pickups[c.pickup].collected);
    EXPECT_EQ(p.damage, c.wantDamage);
    // The global shield follows the damage after every kind of pick-up: 40 carried through a power
    // cube leaves 60.
    EXPECT_EQ(playerShield, 100 - c.wantDamage);
    EXPECT_EQ(p.ammo, c.wantAmmo);
    EXPECT_EQ(cubesLeft, c.wantCubes);
    EXPECT_EQ(smartBomb.count, c.wantBombs);
    EXPECT_EQ(p.weaponLevel, c.wantWeapon);
    EXPECT_EQ(score, c.wantScore);
    // Order counts: 8 comes first, then the pick-up's own number.
    EXPECT_EQ(sounds.numbers(), c.wantSounds);
  }
}

}  // namespace
}  // namespace hxd
