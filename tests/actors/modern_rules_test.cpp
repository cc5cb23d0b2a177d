// The Modern difficulty's rules for the player's craft (grace after an entry, rams that cost
// shield) beside the Classic results of the very same cases, which must stay as they were.
#include <gtest/gtest.h>

#include <memory>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/explosion_system.h"
#include "actors/game_values.h"
#include "actors/modern_rules.h"
#include "actors/ship_record.h"
#include "actors/smart_bomb.h"
#include "common/c_random.h"
#include "common/difficulty.h"
#include "effect_fixture.h"
#include "land_fixture.h"

namespace hxd {
namespace {

// What struck the craft, passed as the first argument of ShipRecord::hit: in the cases below a
// shot adds a small random damage, while a ram destroys the craft or costs a fixed 30.
constexpr int32_t kShot = 10, kCollision = 100;

// Runs ShipRecord::hit and reenter without a GL context or loaded models. The systems involved are
// globals, so SetUp puts them in a known state and the table tests call it again for each case.
class ModernRulesTest : public test::LandFixture {
 protected:
  void SetUp() override {
    LandFixture::SetUp();
    clearEffectTables();
    for (auto& e : explosions.slots) e = Explosion{};
    // No model is loaded here, so the fields are filled by hand. The debris pool must hold groups
    // times perBurst pieces: 6 x 15 = 90.
    explosions.model.data.textureCount = 4;
    debris.perBurst = 15;
    debris.groups = 6;
    debris.capacity = 90;
    debris.pieces = std::make_unique<DebrisPiece[]>(90);
    score = 0;
    playerShield = 100;
    smartBomb.count = 2;
    levelInPlay = 1;
    // A fixed seed gives each case the same random numbers, whichever cases ran before it.
    seedRandom(11);
    gameDifficulty = Difficulty::classic;
  }
  void TearDown() override {
    // The difficulty is a global that outlives the fixture; left on Modern it would change the
    // rules for later tests in the same program.
    gameDifficulty = Difficulty::classic;
    debris.pieces.reset();
    LandFixture::TearDown();
  }
  static void playerInPlay(ShipRecord& r, int32_t damage) {
    r.listId = kPlayerCraftList;
    r.weaponLevel = 2;
    r.x = r.lastX = 600.0f;
    r.y = r.lastY = 500.0f;
    r.z = 20.0f;
    r.damage = damage;
    r.lives = 5;
    r.active = true;
    r.entering = false;
  }
  // What a Classic shot on the player adds at level 1, from the next random number.
  static int32_t classicShotDamage() {
    // Looks ahead without using up the number: the seed is put back, so the hit that follows draws
    // the same one. The result is 3 to 6, which takes a damage of 93 past 95 whatever is drawn.
    const uint32_t s = randomSeed();
    const int32_t d = nextRandom() % 4 + 1 + 2;
    seedRandom(s);
    return d;
  }
};

TEST_F(ModernRulesTest, HitsOnThePlayersCraftByDifficulty) {
  enum Outcome { destroyed, damaged, unharmed };
  struct Case {
    const char* what;
    Difficulty difficulty;
    float grace;
    int32_t damage, kind;
    Outcome outcome;
    int32_t damageAfter;  // -1: the Classic shot's damage added to `damage`
    // Checked only when the craft survives; in the destroyed rows the value has no effect.
    float graceAfter;
  };
  const Difficulty C = Difficulty::classic, M = Difficulty::modern;
  // clang-format off
  const Case cases[] = {
      {"Classic ram at full shield",          C, 0,   0,  kCollision, destroyed, 0,  0},
      {"Classic ignores a grace left behind", C, 100, 0,  kCollision, destroyed, 0,  0},
      {"Classic shot",                        C, 0,   10, kShot,      damaged,   -1, 0},
      {"Classic shot, grace left behind",     C, 100, 10, kShot,      damaged,   -1, 100},
      {"Classic shot past 95",                C, 0,   93, kShot,      destroyed, 0,  0},
      {"Modern ram in grace",                 M, 100, 0,  kCollision, unharmed,  0,  100},
      {"Modern shot in grace",                M, 100, 93, kShot,      unharmed,  93, 100},
      {"Modern ram at full shield",           M, 0,   0,  kCollision, damaged,   30, modern::kRamGrace},
      {"Modern ram at shield 31",             M, 0,   69, kCollision, damaged,   99, modern::kRamGrace},
      {"Modern ram at shield 30",             M, 0,   70, kCollision, destroyed, 0,  0},
      {"Modern shot out of grace",            M, 0,   10, kShot,      damaged,   -1, 0},
      {"Modern shot past 95",                 M, 0,   93, kShot,      destroyed, 0,  0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Must follow SetUp, which sets the difficulty back to Classic.
    gameDifficulty = c.difficulty;
    ShipRecord r;
    playerInPlay(r, c.damage);
    r.graceTimer = c.grace;
    // Has to be worked out before the hit, which moves the random sequence on.
    const int32_t shot = classicShotDamage();
    r.hit(c.kind, 20);
    switch (c.outcome) {
      case destroyed:
        EXPECT_FALSE(r.active);
        EXPECT_EQ(r.lives, 4);
        EXPECT_EQ(r.damage, 0);
        EXPECT_EQ(r.weaponLevel, 1u);
        break;
      case damaged:
      case unharmed:
        EXPECT_TRUE(r.active);
        EXPECT_EQ(r.lives, 5);
        EXPECT_EQ(r.weaponLevel, 2u);
        EXPECT_EQ(r.damage, c.damageAfter < 0 ? c.damage + shot : c.damageAfter);
        break;
    }
    if (c.outcome != destroyed) {
      EXPECT_FLOAT_EQ(r.graceTimer, c.graceAfter);
    }
    if (c.outcome == damaged && c.kind == kCollision) {
      // After a ram the displayed shield must agree with the record's damage: 69 + 30 = 99 leaves
      // a shield of 1, while from 70 the sum reaches 100 and the craft is lost.
      EXPECT_EQ(playerShield, 100 - c.damageAfter);
    }
  }
}

TEST_F(ModernRulesTest, GraceBlocksDamageThenEndsAndTheCraftBlinksMeanwhile) {
  gameDifficulty = Difficulty::modern;
  ShipRecord r;
  playerInPlay(r, 80);
  modern::startGrace(r, modern::kEntryGrace);
  TimeFactor = 2.0f;  // the grace is game time: half as many frames at 25 a second
  int frames = 0, shown = 0;
  while (modern::inGrace(r)) {
    // Hit before the grace is stepped, so that its last frame is tested too. A single ram getting
    // through would destroy the craft, as 80 + 30 is past 100.
    r.hit(kCollision, 0);
    ASSERT_TRUE(r.active) << "frame " << frames;
    shown += modern::graceShows(r) ? 1 : 0;
    modern::stepGrace(r);
    ++frames;
  }
  EXPECT_EQ(frames, int(modern::kEntryGrace / 2.0f));
  EXPECT_EQ(r.damage, 80);
  EXPECT_GT(shown, frames / 4);  // blinking: shown in about half the frames, hidden in the rest
  EXPECT_LT(shown, frames * 3 / 4);
  // Once the grace is over the craft is shown steadily, with no blinking left over.
  EXPECT_TRUE(modern::graceShows(r));
  r.hit(kCollision, 0);  // shield 20: a ram now costs the craft
  EXPECT_FALSE(r.active);
  EXPECT_EQ(r.lives, 4);
}

TEST_F(ModernRulesTest, ARamCostsShieldOnlyWhileEnoughIsLeft) {
  gameDifficulty = Difficulty::modern;
  ShipRecord r;
  playerInPlay(r, 0);
  int survived = 0;
  // The limit of 10 ends the loop even if rams stop costing shield.
  while (r.active && survived < 10) {
    r.hit(kCollision, 0);
    if (r.active) ++survived;
    // A survived ram starts a grace of its own, which would block the next ram and spoil the
    // count.
    r.graceTimer = 0;  // the next ram comes after the short grace
    for (Spark& s : sparks) s.active = false;
  }
  EXPECT_EQ(survived, 3);  // 100 -> 70 -> 40 -> 10, then the craft
  EXPECT_EQ(r.lives, 4);
}

class ModernEntryTest : public ModernRulesTest {
 protected:
  void SetUp() override {
    ModernRulesTest::SetUp();
    setHeight(182, 182, 20);
    setZone(180, 180, 200);
    // Built from the zone map, so it must come after setZone; the base SetUp has just cleared both
    // the map and the spawn points.
    spawnPoints.build(zoneMap);
  }
};

TEST_F(ModernEntryTest, TheCraftEntersWithAGraceOnModernOnly) {
  for (Difficulty d : {Difficulty::classic, Difficulty::modern}) {
    SCOPED_TRACE(difficultyName(d).data());
    SetUp();
    gameDifficulty = d;
    ShipRecord r;
    playerInPlay(r, 0);
    r.reenter();  // taken off the field, as a destruction does
    // Placing the craft may take many calls, so reenter is repeated as the frames of play would,
    // with a limit so that a craft that is never placed fails the test instead of hanging it.
    for (int i = 0; i < 400 && !r.placed; ++i) r.reenter();
    ASSERT_TRUE(r.placed);
    EXPECT_FALSE(r.active);  // waiting for fire
    // The grace must not start while the craft waits, or it could be used up before the player
    // enters. It begins with the reenter call that finds enterNow set and makes the craft active.
    EXPECT_FLOAT_EQ(r.graceTimer, 0.0f);
    r.enterNow = true;
    r.reenter();
    ASSERT_TRUE(r.active);
    EXPECT_FLOAT_EQ(r.graceTimer, d == Difficulty::modern ? modern::kEntryGrace : 0.0f);
  }
}

}  // namespace
}  // namespace hxd
