// Hits on craft: shots on enemies with the doubled hit at 45, hits on the player's craft by level,
// collisions, and what a destruction leaves behind.
#include <gtest/gtest.h>

#include <cstdint>

#include <algorithm>
#include <memory>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/explosion_system.h"
#include "actors/game_values.h"
#include "actors/ship_record.h"
#include "actors/smart_bomb.h"
#include "common/c_random.h"
#include "effect_fixture.h"
#include "land_fixture.h"

namespace hxd {
namespace {

// Drives ShipRecord::hit, and directly sparkBurst and spawnExplosion, then checks the craft's
// record and the global state they change: score, shield, bombs, the spark, shock wave and debris
// tables, the explosion slots and the log of requested sounds. SetUp gives those globals known
// values, inPlay then fills a craft, and the test strikes it and reads the results. Table-driven
// tests call SetUp again for a fresh start in most loops, so values a case needs in a global must
// be set after that call and before the hit.
class DamageTest : public test::LandFixture {
 protected:
  void SetUp() override {
    LandFixture::SetUp();
    clearEffectTables();
    for (auto& e : explosions.slots) e = Explosion{};
    // With base 100 and four pictures, explosion frame names run from 101 to 104, the range the
    // scatter test expects.
    explosions.model.data.textureCount = 4;
    explosions.model.textureBase = 100;
    debris.perBurst = 15;
    debris.groups = 6;
    // Capacity is bursts times pieces, 6 x 15 = 90, and the array below must be at least this long
    // because activeDebris() reads up to capacity.
    debris.capacity = 90;
    debris.pieces = std::make_unique<DebrisPiece[]>(90);
    score = 0;
    killsTowardLife = 0;
    // Neither empty nor full, so a shield left alone (still 40 after an enemy's end) can be told
    // from one refilled to 100 when the player's craft is destroyed.
    playerShield = 40;
    smartBomb.count = 5;
    levelInPlay = 1;
    seedRandom(11);
    // The log is static and outlives a repeated SetUp, so without this the sounds of one case
    // would be counted in the next.
    sounds.clear();
  }
  void TearDown() override {
    debris.pieces.reset();
    LandFixture::TearDown();
  }
  // A craft in play at (600.7, 500.2, 25.9); the player sits 100 units toward -x.
  static void inPlay(ShipRecord& r, bool player, int32_t damage) {
    r.listId = player ? kPlayerCraftList : 100;
    r.weaponLevel = player ? 1 : 0;
    // The fractions show which effects keep them: the explosion stays at 600.7, while the shock
    // wave and sparks cut to whole units, 600 and 25, where rounding would give 601 and 26.
    r.x = r.lastX = 600.7f;
    r.y = r.lastY = 500.2f;
    r.z = 25.9f;
    r.damage = damage;
    r.active = true;
    r.entering = false;
    // Being 100 below x with refY equal to y gives the pan of -100 and distance of 0 expected of
    // an enemy's explosion sound.
    r.refX = 500.7f;
    r.refY = 500.2f;
  }
  // The parity of the random number the next draw gives, without using it up.
  static bool nextRandomIsOdd() {
    const uint32_t s = randomSeed();
    const bool odd = nextRandom() & 1;
    // Putting the seed back makes the hit draw the very number whose parity was read.
    seedRandom(s);
    return odd;
  }
  static int activeExplosions() {
    return int(std::count_if(std::begin(explosions.slots), std::end(explosions.slots),
                             [](const Explosion& e) { return e.active; }));
  }
  static int activeDebris() {
    int n = 0;
    for (int i = 0; i < debris.capacity; ++i) n += debris.pieces[i].active;
    return n;
  }
  static int activeSparks() {
    return int(std::count_if(std::begin(sparks), std::end(sparks),
                             [](const Spark& s) { return s.active; }));
  }
  test::SoundLog sounds;
};

// A hit is added a second time when damage was at most 45 before it and is above 45 after it. 30 +
// 20 = 50 crosses, so 20 more makes 70. 45 + 1 = 46 crosses and becomes 47, the same total that a
// single count gives from 46.
TEST_F(DamageTest, ShotOnAnEnemyCountsTwiceAsItPassesFortyFive) {
  struct Case {
    int32_t before, amount, after;
  };
  const Case cases[] = {
      {30, 20, 70},    // 50 lies in the window: doubled
      {45, 1, 47},     // the window's last step: damage before the hit at most 45
      {46, 1, 47},     // past the window
      {0, 21, 21},     // not there yet
      {100, 21, 121},  // survives: destruction needs more than 21 + 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.amount);
    SetUp();
    ShipRecord r;
    inPlay(r, false, c.before);
    r.hit(10, c.amount);
    EXPECT_EQ(r.damage, c.after);
    EXPECT_TRUE(r.active);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(activeSparks(), 4);
  }
}

TEST_F(DamageTest, TheDoubledHitScaresTheEnemyOnAnOddRandomNumber) {
  // A full spark table leaves the scare decision as the hit's only random draw.
  bool seen[2] = {false, false};
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SetUp();
    for (Spark& s : sparks) s.active = true;
    seedRandom(seed);
    const bool odd = nextRandomIsOdd();
    seen[odd] = true;
    ShipRecord r;
    inPlay(r, false, 30);
    r.scaredJunctions = 0;
    r.hit(10, 20);
    EXPECT_EQ(r.damage, 70);
    EXPECT_EQ(r.scared, odd);
    EXPECT_EQ(r.reverseRequest, odd);
    EXPECT_EQ(r.scaredJunctions, odd ? 2 : 0);
  }
  // Guards the test itself: if seeds 1 to 8 gave one parity only, the loop would pass with half
  // the rule unchecked.
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(DamageTest, DestroyedEnemyScoresAndLeavesAnExplosionShockWaveAndDebris) {
  ShipRecord r;
  inPlay(r, false, 121);
  r.hit(10, 21);
  EXPECT_EQ(r.damage, 0);
  EXPECT_EQ(score, 500);
  EXPECT_EQ(killsTowardLife, 1);
  EXPECT_FALSE(r.active);  // re-entering elsewhere
  EXPECT_TRUE(r.entering);
  EXPECT_EQ(playerShield, 40);

  ASSERT_EQ(activeExplosions(), 1);
  const Explosion& e = explosions.slots[0];
  EXPECT_FLOAT_EQ(e.x, 600.7f);
  // The explosion is lifted 30 above the height it is given, while the shock wave stays at the
  // craft's own height.
  EXPECT_FLOAT_EQ(e.z, 25.9f + 30.0f);
  EXPECT_FLOAT_EQ(e.life, 75.0f);
  ASSERT_TRUE(shockWaves[0].active);
  EXPECT_EQ(shockWaves[0].x, 600);
  EXPECT_EQ(shockWaves[0].y, 500);
  EXPECT_EQ(shockWaves[0].z, 25);
  EXPECT_FLOAT_EQ(shockWaves[0].scale, 1.0f);
  EXPECT_EQ(activeDebris(), 15);

  // An ASSERT, because the checks below index the first entry and an empty log would be read out
  // of bounds.
  ASSERT_EQ(sounds.played().size(), 1u);
  EXPECT_EQ(sounds.played()[0].number, 7);
  EXPECT_TRUE(sounds.played()[0].spatial);
  EXPECT_FLOAT_EQ(sounds.played()[0].pan, -100.0f);
  EXPECT_FLOAT_EQ(sounds.played()[0].distance, 0.0f);
}

// A kill at the top of the score's range holds it there instead of wrapping it negative.
TEST_F(DamageTest, AKillAtTheTopOfTheScoreKeepsItThere) {
  // A kill adds 500: the first start lands exactly on INT32_MAX, the second would pass it by 400
  // and the last by 500.
  for (int32_t before : {INT32_MAX - 500, INT32_MAX - 100, INT32_MAX}) {
    ShipRecord r;
    inPlay(r, false, 121);
    score = before;
    r.hit(10, 21);
    EXPECT_FALSE(r.active);
    EXPECT_EQ(score, INT32_MAX) << before;
  }
}

// One point past the survivor of the table above: destroyed, whatever the shot.
TEST_F(DamageTest, OnePointMoreThanAHundredAboveTheShotDestroysTheEnemy) {
  // The limit moves with the shot: 101 + 1 = 102 is above 1 + 100, and 101 + 36 = 137 is above 36
  // + 100. So the damage before the hit decides, and it must exceed 100.
  for (int32_t amount : {1, 21, 36}) {
    SCOPED_TRACE(amount);
    SetUp();
    ShipRecord r;
    inPlay(r, false, 101);
    r.hit(10, amount);
    EXPECT_EQ(r.damage, 0);
    EXPECT_FALSE(r.active);
    EXPECT_EQ(score, 500);
  }
}

TEST_F(DamageTest, BusyExplosionSlotsStillLeaveSoundShockWaveAndDebris) {
  for (auto& e : explosions.slots) e.active = true;
  // A marker: a new explosion would set this to 75, so an unchanged 9 shows that a busy slot was
  // not taken over.
  explosions.slots[3].life = 9.0f;
  ShipRecord r;
  inPlay(r, false, 200);
  r.hit(10, 20);
  EXPECT_EQ(r.damage, 0);
  EXPECT_FLOAT_EQ(explosions.slots[3].life, 9.0f);
  EXPECT_TRUE(shockWaves[0].active);
  EXPECT_EQ(activeDebris(), 15);
  EXPECT_EQ(sounds.numbers(), std::vector<int>{7});
}

// The loss is the level plus a random 2 to 5, so level 3 costs 5 to 8 and level 10 costs 12 to 15.
// The amount plays no part: 200 and 0 follow the same rule.
TEST_F(DamageTest, ThePlayersCraftLosesByTheLevelWhateverHitsIt) {
  struct Case {
    int32_t level;
    int32_t kind, amount;
    int low, high;
  };
  const Case cases[] = {
      {3, 10, 30, 5, 8}, {1, 10, 200, 3, 6}, {10, 10, 1, 12, 15}, {3, 42, 0, 5, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
    SetUp();
    levelInPlay = c.level;
    int low = 1000, high = -1;
    // With four possible losses, 200 draws are ample to meet both ends of the range, and the fixed
    // seed makes the outcome repeat. A new craft each time keeps r.damage equal to one hit's loss.
    for (int i = 0; i < 200; ++i) {
      ShipRecord r;
      inPlay(r, true, 0);
      r.hit(c.kind, c.amount);
      low = std::min(low, int(r.damage));
      high = std::max(high, int(r.damage));
      EXPECT_TRUE(r.reverseRequest);
      // Each hit takes up to four sparks; freeing them lets every hit start from an empty table.
      for (Spark& s : sparks) s.active = false;
    }
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
  }
}

TEST_F(DamageTest, BumpOnlyTurnsTheCraftAround) {
  ShipRecord r;
  inPlay(r, false, 30);
  // Counted as a shot, 30 + 50 would cross 45 and be doubled, so the unchanged 30 shows that this
  // kind ignores its amount.
  r.hit(666, 50);
  EXPECT_TRUE(r.reverseRequest);
  EXPECT_EQ(r.damage, 30);
  EXPECT_EQ(activeSparks(), 0);
  EXPECT_TRUE(sounds.played().empty());
}

// Level 1 costs 3 to 6, so neither shot depends on the random draw: 80 + 6 = 86 stays within 95,
// and 95 + 3 = 98 is beyond it.
TEST_F(DamageTest, ThePlayersCraftIsDestroyedAboveNinetyFiveOrByACollision) {
  struct Case {
    const char* what;
    int32_t kind, damage;
    bool destroyed;
  };
  const Case cases[] = {
      {"shot from 80 at level 1: at most 86", 10, 80, false},
      {"shot from 95 at level 1: at least 98", 10, 95, true},
      {"collision with no damage", 100, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    sounds.clear();
    ShipRecord r;
    inPlay(r, true, c.damage);
    r.lives = 3;
    r.hit(c.kind, 0);
    EXPECT_EQ(!r.active, c.destroyed);
    // What follows describes re-entry, which a surviving craft does not go through.
    if (!c.destroyed) continue;
    EXPECT_EQ(r.damage, 0);
    EXPECT_EQ(r.lives, 2);
    EXPECT_EQ(playerShield, 100);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(activeExplosions(), 1);
    EXPECT_EQ(sounds.numbers(), std::vector<int>{7});
    EXPECT_FALSE(sounds.played()[0].spatial);
  }
}

TEST_F(DamageTest, ACollisionDestroysTheEnemyTooWithoutScore) {
  ShipRecord r;
  inPlay(r, false, 0);
  r.hit(100, 0);
  EXPECT_FALSE(r.active);
  EXPECT_EQ(r.damage, 0);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(killsTowardLife, 0);
  ASSERT_EQ(sounds.played().size(), 1u);
  EXPECT_TRUE(sounds.played()[0].spatial);
  EXPECT_FLOAT_EQ(sounds.played()[0].pan, -100.0f);
}

// One life and one weapon level are lost, but lives stop at 0 and the weapon at 1. Ammo and bombs
// are raised to at least 200 and 1: 50 and 199 both become 200, while 700 stays.
TEST_F(DamageTest, ADestroyedPlayerReentersWithWhatItNeedsToGoOn) {
  struct Case {
    int32_t lives, ammo, bombs;
    uint32_t weapon;
    int32_t wantLives, wantAmmo, wantBombs;
    uint32_t wantWeapon;
  };
  const Case cases[] = {
      {3, 50, 0, 1, 2, 200, 1, 1},
      {0, 700, 5, 3, 0, 700, 5, 2},
      {1, 199, 1, 5, 0, 200, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lives " << c.lives << " ammo " << c.ammo);
    SetUp();
    ShipRecord r;
    inPlay(r, true, 0);
    r.lives = c.lives;
    r.ammo = c.ammo;
    r.weaponLevel = c.weapon;
    // Must come after SetUp, which puts the count back to 5.
    smartBomb.count = c.bombs;
    r.hit(100, 0);
    EXPECT_EQ(r.lives, c.wantLives);
    EXPECT_EQ(r.ammo, c.wantAmmo);
    EXPECT_EQ(smartBomb.count, c.wantBombs);
    EXPECT_EQ(r.weaponLevel, c.wantWeapon);
    EXPECT_TRUE(r.entering);
    EXPECT_FALSE(r.placed);
  }
}

// The burst takes free records in index order from 0, so with 1 and 3 busy it starts 0, 2, 4 and
// 5. It starts fewer when fewer are free.
TEST_F(DamageTest, SparkBurstTakesUpToFourFreeSparksAroundTheCraft) {
  struct Case {
    const char* what;
    std::vector<int> busy;
    std::vector<int> started;
  };
  std::vector<int> allButTwo;
  // Leaves exactly 7 and 30 free, which needs kSparkCount to stay above 30.
  for (int i = 0; i < kSparkCount; ++i)
    if (i != 7 && i != 30) allButTwo.push_back(i);
  const Case cases[] = {
      {"empty table", {}, {0, 1, 2, 3}},
      {"busy records are passed over", {1, 3}, {0, 2, 4, 5}},
      {"only two free", allButTwo, {7, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (int i : c.busy) sparks[i].active = true;
    ShipRecord r;
    inPlay(r, false, 0);
    r.sparkBurst();
    std::vector<int> started;
    for (int i = 0; i < kSparkCount; ++i) {
      const Spark& s = sparks[i];
      // Records the case marked busy are active too, but the burst did not fill them, so their
      // fields are not checked.
      if (!s.active || std::find(c.busy.begin(), c.busy.end(), i) != c.busy.end()) continue;
      started.push_back(i);
      // Offsets run from -15 to 14 around the craft: 585 to 614 about 600, and 485 to 514 about
      // 500.
      EXPECT_GE(s.x, 585);
      EXPECT_LE(s.x, 614);
      EXPECT_GE(s.y, 485);
      EXPECT_LE(s.y, 514);
      EXPECT_EQ(s.z, 25);
      EXPECT_FLOAT_EQ(s.duration, 25.0f);
      EXPECT_FLOAT_EQ(s.age, 0.0f);
      EXPECT_EQ(s.anim.restart, 1);
    }
    EXPECT_EQ(started, c.started);
  }
}

TEST_F(DamageTest, AnExplosionScattersItsParticlesAroundItsCentre) {
  explosions.spawnExplosion(300, 400, 20, 75);
  const Explosion& e = explosions.slots[0];
  ASSERT_TRUE(e.active);
  EXPECT_FLOAT_EQ(e.z, 50.0f);
  for (int j = 0; j < Explosion::kParticles; ++j) {
    SCOPED_TRACE(j);
    EXPECT_GE(e.frameName[j], 101);
    EXPECT_LE(e.frameName[j], 104);
    EXPECT_GE(e.offsetX[j], -18.0f);
    EXPECT_LE(e.offsetX[j], 17.0f);
    EXPECT_GE(e.scale[j], 1);
    EXPECT_LE(e.scale[j], 4);
    EXPECT_GE(e.lifeSpan[j], 20.0f);
    EXPECT_LE(e.lifeSpan[j], 34.0f);
    EXPECT_FLOAT_EQ(e.lifeLeft[j], e.lifeSpan[j]);
    // The small margin allows for float rounding, since 3.4 has no exact binary value.
    EXPECT_GE(e.frameDuration[j], 2.5f - 1e-5f);
    EXPECT_LE(e.frameDuration[j], 3.4f + 1e-5f);
  }
  // A model without pictures still starts explosions (on its base name).
  explosions.model.data.textureCount = 0;
  // Slot 0 is still active, so this explosion goes to slot 1; with no pictures to choose from, the
  // name is the base plus one, 101.
  explosions.spawnExplosion(300, 400, 20, 75);
  EXPECT_TRUE(explosions.slots[1].active);
  EXPECT_EQ(explosions.slots[1].frameName[0], 101);
}

}  // namespace
}  // namespace hxd
