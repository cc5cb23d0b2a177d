// Firing: the weapon table, ammunition, reload cadence, directions and the cases where no shot
// leaves.
#include <gtest/gtest.h>

#include <vector>

#include "actors/game_values.h"
#include "actors/projectile_system.h"
#include "actors/ship_record.h"
#include "common/c_random.h"
#include "common/options_file.h"
#include "effect_fixture.h"
#include "land_fixture.h"

namespace hxd {
namespace {

// Drives ShipRecord::fire() directly and reads the outcome from the shared projectile table, the
// craft's own ammunition and reload timer, and a log of played sounds. Most tests walk a table of
// cases: SetUp() empties the slots and restarts the random sequence, arm() makes a craft ready,
// then one or more fire() calls stand for frames with the button held. No projectile is moved in
// between, so a shot stays in its slot exactly as it was launched. The loops call SetUp() again by
// hand, because the test framework runs it once per test and not once per case.
class WeaponsTest : public test::LandFixture {
 protected:
  void SetUp() override {
    LandFixture::SetUp();
    for (auto& s : projectiles.slots) s = Projectile{};
    seedRandom(7);
    levelInPlay = 1;
  }
  // A craft in play at (700, 700) facing `heading`, ready to fire.
  static void arm(ShipRecord& r, bool player, uint32_t level, int32_t ammo, float heading = 0) {
    // The list id is what makes this the player's craft; an enemy gets an id from outside that
    // list.
    r.listId = player ? kPlayerCraftList : 100;
    r.weaponLevel = level;
    r.ammo = ammo;
    r.heading = heading;
    r.x = r.lastX = 700;
    r.y = r.lastY = 700;
    r.z = 15;
    r.active = true;
    // A timer below zero means ready. Zero is not enough: a call that finds 0 still counts down to
    // -1 and fires nothing.
    r.reloadTimer = -1.0f;
  }
  void wallRow(int row, uint8_t value) {
    for (int column = 0; column < kMapColumns; ++column) setHeight(column, row, value);
  }
  static int activeShots() {
    int n = 0;
    for (const Projectile& p : projectiles.slots) n += p.active;
    return n;
  }
  test::SoundLog sounds;
};

TEST_F(WeaponsTest, EachWeaponLevelSpendsItsCostAndPlaysItsSound) {
  struct Case {
    uint32_t level;
    int32_t ammoLeft;  // from 500
    float reload;
    int damageLow;
  };
  // The ammunition costs follow from the second column: 500 - 498 = 2 for level 1, then 3, 5, 6
  // and 7. Damage has a random part of 0 to 2 above the low value.
  const Case cases[] = {
      {1, 498, 11, 20}, {2, 497, 9, 24}, {3, 495, 7, 27}, {4, 494, 5, 29}, {5, 493, 2, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SetUp();
    sounds.clear();
    ShipRecord r;
    arm(r, true, c.level, 500);
    r.fire();
    ASSERT_EQ(activeShots(), 1);
    // The table was emptied for this case, so the one shot sits in the first slot.
    const Projectile& p = projectiles.slots[0];
    EXPECT_EQ(r.ammo, c.ammoLeft);
    EXPECT_FLOAT_EQ(r.reloadTimer, c.reload);
    EXPECT_EQ(p.kind, int32_t(c.level));
    EXPECT_GE(p.damage, c.damageLow);
    EXPECT_LE(p.damage, c.damageLow + 2);
    EXPECT_FLOAT_EQ(p.step, 11.0f);
    EXPECT_TRUE(p.fresh);
    EXPECT_FLOAT_EQ(p.z, 15.0f);
    ASSERT_EQ(sounds.played().size(), 1u);
    // Sound numbers start at 0 while weapon levels start at 1, so level 3 plays sound 2.
    EXPECT_EQ(sounds.played()[0].number, int(c.level) - 1);
    EXPECT_FALSE(sounds.played()[0].spatial);
  }
}

// A weapon level past the table (from a damaged profile) fires the top weapon, never what lies
// beyond the table.
TEST_F(WeaponsTest, ALevelPastTheTopFiresTheTopWeapon) {
  for (uint32_t level : {6u, 9u, 200u}) {
    SCOPED_TRACE(level);
    SetUp();
    ShipRecord r;
    // 900 rounds exceed even level 200, so the rule that ammunition must be above the weapon level
    // cannot be what decides these cases.
    arm(r, true, level, 900);
    r.fire();
    ASSERT_EQ(activeShots(), 1);
    const Projectile& p = projectiles.slots[0];
    EXPECT_EQ(p.kind, 5);
    EXPECT_FLOAT_EQ(r.reloadTimer, 2.0f);
    EXPECT_GE(p.damage, 33);
    EXPECT_LE(p.damage, 35);
  }
}

TEST_F(WeaponsTest, TooLittleAmmunitionClicksEveryFrameFireIsHeld) {
  struct Case {
    uint32_t level;
    int32_t ammo;
    bool fires;
  };
  // The count must exceed the weapon level.
  const Case cases[] = {{5, 5, false}, {5, 6, true}, {1, 1, false}, {1, 0, false}, {1, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " ammo " << c.ammo);
    SetUp();
    sounds.clear();
    ShipRecord r;
    arm(r, true, c.level, c.ammo);
    // The timer starts mid-reload to tell the two paths apart. With enough ammunition the calls
    // count 3, 2, 1, 0, -1 and the fifth one fires; with too little, the click comes at once
    // without waiting.
    r.reloadTimer = 3.0f;
    if (c.fires) {
      for (int frame = 0; frame < 5; ++frame) r.fire();  // the reload runs out on the fourth
      EXPECT_EQ(activeShots(), 1);
      continue;
    }
    for (int frame = 0; frame < 3; ++frame) r.fire();
    EXPECT_EQ(activeShots(), 0);
    EXPECT_EQ(r.ammo, c.ammo);
    // Three frames of countdown would have left 0, so -1 shows that the click itself resets the
    // timer. That is why it repeats on the very next frame.
    EXPECT_FLOAT_EQ(r.reloadTimer, -1.0f);
    EXPECT_EQ(sounds.numbers(), (std::vector<int>{5, 28, 5, 28, 5, 28}));
    for (const auto& s : sounds.played()) EXPECT_FALSE(s.spatial);
  }
}

TEST_F(WeaponsTest, ShotsLeaveAlongTheAxisTheCraftFaces) {
  struct Case {
    float heading;
    int dirCode;  // 0: no shot
    int dx, dy;
  };
  // Each axis owns the headings from 25 degrees below it up to, but not including, 25 above: 65
  // fires along -x while 115 does not. Around heading 0 the range wraps, so 335 to 360 and 0 to
  // just under 25 belong together.
  const Case cases[] = {
      {0, 1, 0, 2},   {340, 1, 0, 2},  {20, 1, 0, 2},      {335, 1, 0, 2}, {24.9f, 1, 0, 2},
      {25, 0, 0, 0},  {30, 0, 0, 0},   {334.9f, 0, 0, 0},  {65, 2, -2, 0}, {90, 2, -2, 0},
      {115, 0, 0, 0}, {155, 3, 0, -2}, {204.9f, 3, 0, -2}, {205, 0, 0, 0}, {245, 4, 2, 0},
      {270, 4, 2, 0}, {295, 0, 0, 0},  {135, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    SetUp();
    sounds.clear();
    ShipRecord r;
    arm(r, true, 1, 500, c.heading);
    r.reloadTimer = -1.0f;
    r.fire();
    if (c.dirCode == 0) {
      EXPECT_EQ(activeShots(), 0);
      EXPECT_FLOAT_EQ(r.reloadTimer, -1.0f);
      EXPECT_EQ(r.ammo, 500);
      EXPECT_TRUE(sounds.played().empty());
      // Turning between axes does not run the reload down either.
      r.reloadTimer = 5.0f;
      r.fire();
      EXPECT_FLOAT_EQ(r.reloadTimer, 5.0f);
      continue;
    }
    ASSERT_EQ(activeShots(), 1);
    const Projectile& p = projectiles.slots[0];
    EXPECT_EQ(p.dirCode, c.dirCode);
    EXPECT_EQ(p.dx, c.dx);
    EXPECT_EQ(p.dy, c.dy);
    // 5 units ahead of the craft, up to 5 units to one side.
    const float ahead = c.dx != 0 ? (p.x - 700) * float(c.dx / 2) : (p.y - 700) * float(c.dy / 2);
    // The sideways offset is random in whole units, hence the uneven bounds of -5 and 4.
    const float side = c.dx != 0 ? p.y - 700 : p.x - 700;
    EXPECT_FLOAT_EQ(ahead, 5.0f);
    EXPECT_GE(side, -5.0f);
    EXPECT_LE(side, 4.0f);
  }
}

// Diagonal fire: off, a craft between two axes fires nothing whatever it faced before; on, the
// player's craft fires along the last axis it faced, and only the player's.
TEST_F(WeaponsTest, DiagonalFireUsesTheLastAxisOnlyWhenSwitchedOn) {
  struct Case {
    const char* what;
    const char* option;  // nullptr: not in the options
    bool player;
    float heading, straightHeading;
    int dirCode;  // 0: no shot
  };
  const Case cases[] = {
      {"no option", nullptr, true, 45, 0, 0},
      {"off", "off", true, 45, 0, 0},
      {"on, up-left after up", "on", true, 45, 0, 1},
      {"on, turning after -x", "on", true, 140, 90, 2},
      {"on, down-right after +x", "on", true, 225, 270, 4},
      {"on, no axis faced yet", "on", true, 45, -1, 0},
      {"on, an enemy stays silent", "on", false, 45, 0, 0},
      {"on, along an axis the heading wins", "on", true, 180, 0, 3},
      {"off, along an axis as always", "off", true, 90, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gOptions.clear();
    if (c.option) gOptions.set(kOptionDiagonalFire, c.option);
    // The flag is a copy of the option, so setting the option alone would not change how the craft
    // fires.
    diagonalFireOn = gOptions.getBool(kOptionDiagonalFire, false);  // as a level load takes it
    ShipRecord r;
    arm(r, c.player, c.player ? 1 : 0, 500, c.heading);
    // Holds the last axis heading faced; -1 stands for none yet, in which case a diagonal heading
    // has nothing to fall back on.
    r.straightHeading = c.straightHeading;
    const uint32_t before = randomSeed();
    r.fire();
    if (c.dirCode == 0) {
      EXPECT_EQ(activeShots(), 0);
      EXPECT_EQ(r.ammo, 500);
      EXPECT_FLOAT_EQ(r.reloadTimer, -1.0f);
      // A refused shot must not draw a random number either, or it would shift everything later
      // taken from the same sequence.
      EXPECT_EQ(randomSeed(), before);
      continue;
    }
    ASSERT_EQ(activeShots(), 1);
    EXPECT_EQ(projectiles.slots[0].dirCode, c.dirCode);
  }
  // The option and its flag are put back so that later tests start with diagonal fire off.
  gOptions.clear();
  diagonalFireOn = false;
}

TEST_F(WeaponsTest, HeldFireShootsOnceEveryReloadPlusTwoFrames) {
  struct Case {
    uint32_t level;
    std::vector<int> frames;
  };
  // Level 1 reloads from 11: the shot on frame 0 sets 11, frames 1 to 12 count it down to -1, and
  // frame 13 fires. Level 5 reloads from 2 and so fires every 4 frames.
  const Case cases[] = {{1, {0, 13, 26, 39}}, {5, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SetUp();
    ShipRecord r;
    arm(r, true, c.level, 1000);
    std::vector<int> fired;
    for (int frame = 0; frame < 40; ++frame) {
      const int before = activeShots();
      r.fire();
      if (activeShots() > before) fired.push_back(frame);
      for (auto& s : projectiles.slots) s.active = false;  // keep slots free
    }
    EXPECT_EQ(fired, c.frames);
  }
}

TEST_F(WeaponsTest, NoShotAndNothingSpentWhenTheShotCannotStart) {
  struct Case {
    const char* what;
    bool wallAhead;
    bool slotsFull;
    bool outsideField;
  };
  const Case cases[] = {
      {"muzzle against a wall", true, false, false},
      {"every slot in use", false, true, false},
      {"first step would leave the field", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    sounds.clear();
    ShipRecord r;
    arm(r, true, 1, 500);
    // Heading 0 fires toward +y. The muzzle is at 700 + 5 = 705 and the first step is dy 2 times
    // 11, ending at 727, which lies in row 181 at 4 units per row.
    if (c.wallAhead) wallRow(181, 251);  // y 724..727: the first 22-unit step from 705 ends there
    if (c.slotsFull)
      for (auto& s : projectiles.slots) s.active = true;
    // From 1520 the muzzle is at 1525 and the first step would end at 1547.
    if (c.outsideField) r.y = r.lastY = 1520;
    r.fire();
    EXPECT_EQ(r.ammo, 500);
    EXPECT_FLOAT_EQ(r.reloadTimer, -1.0f);
    EXPECT_TRUE(sounds.played().empty());
    // With the table full the count must stay at its size: no running shot is replaced to make
    // room.
    EXPECT_EQ(activeShots(), c.slotsFull ? ProjectileSystem::kSlots : 0);
  }
  // One cell lower is still open ground for a shot.
  SetUp();
  wallRow(181, 250);
  ShipRecord r;
  arm(r, true, 1, 500);
  r.fire();
  EXPECT_EQ(activeShots(), 1);
}

TEST_F(WeaponsTest, EnemyShotsGrowWithTheLevelAndSoundWhereTheyAre) {
  struct Case {
    int32_t level;
    int low, high;
  };
  // The range moves up one point per level: level + 4 to level + 9, so level 10 gives 14 to 19.
  const Case cases[] = {{1, 5, 10}, {10, 14, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SetUp();
    levelInPlay = c.level;
    ShipRecord r;
    arm(r, false, 0, 500, 270);
    r.refX = 400;  // the player, 300 units toward -x
    r.refY = 700;
    // Starting values outside the possible range, so the first shot replaces both. The 200 shots
    // are there to reach both ends, since the checks below ask for the exact lowest and highest
    // damage.
    int low = 1000, high = -1;
    for (int i = 0; i < 200; ++i) {
      sounds.clear();
      r.fire();  // no reload: every call fires
      const Projectile& p = projectiles.slots[0];
      ASSERT_TRUE(p.active);
      EXPECT_EQ(p.kind, 0);
      low = std::min(low, int(p.damage));
      high = std::max(high, int(p.damage));
      ASSERT_EQ(sounds.played().size(), 1u);
      const test::PlayedSound& s = sounds.played()[0];
      EXPECT_EQ(s.number, 20);
      EXPECT_TRUE(s.spatial);
      // Pan is the player's x minus the shooter's, 400 - 700 = -300. The distance is scaled: 300
      // units apart is reported as 180.
      EXPECT_FLOAT_EQ(s.pan, -300.0f);
      EXPECT_FLOAT_EQ(s.distance, 180.0f);
      // Frees the slot so the next shot lands in slot 0 again.
      projectiles.slots[0].active = false;
    }
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
    EXPECT_EQ(r.ammo, 500);
    EXPECT_FLOAT_EQ(r.reloadTimer, -1.0f);
  }
}

}  // namespace
}  // namespace hxd
