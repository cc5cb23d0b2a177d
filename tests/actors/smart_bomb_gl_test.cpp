// A smart-bomb blast: how its disc grows over the 50 time units and which enemies it reaches.
#include <gtest/gtest.h>

#include <vector>

#include "actors/ship_record.h"
#include "actors/smart_bomb.h"
#include "effect_gl_fixture.h"

namespace hxd {
namespace {

// Plays a blast centred on (768, 768) against a single enemy and notes, frame by frame, whether
// the enemy was hit. Each run() with 20 moves the blast on by one time unit.
class SmartBombBlast : public test::EffectScene {
 protected:
  // blast() calls this before every frame, so damage left from one frame cannot be counted as a
  // hit in the next.
  static void enemyAt(ShipRecord& e, float x, float y) {
    e.listId = 100;
    e.x = e.lastX = x;
    e.y = e.lastY = y;
    e.damage = 0;
    e.active = true;
    e.entering = false;
  }
  // Frames (counted from 1) of the blast in which the enemy took a hit, and the frames drawn.
  struct Timeline {
    std::vector<int> hits;
    int framesDrawn = 0;
  };
  Timeline blast(float enemyX, float enemyY, bool enemyActive = true) {
    Timeline t;
    ShipRecord enemy;
    smartBomb.trigger();
    // Goes on past frame 52, the last one drawn, so the result also shows that hits and drawing
    // stop.
    for (int frame = 1; frame <= 60; ++frame) {
      enemyAt(enemy, enemyX, enemyY);
      enemy.active = enemyActive;
      clear();
      smartBomb.run(768, 768, 20);
      smartBomb.strike(enemy);
      // An enemy taken out of play by the hit counts too; one that was inactive from the start can
      // only show up through its damage.
      if (enemy.damage > 0 || (enemyActive && !enemy.active)) t.hits.push_back(frame);
      if (!isBlack(at(768, 768))) t.framesDrawn = frame;
    }
    return t;
  }
  static std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
  }
  test::SoundLog sounds;
};

TEST_F(SmartBombBlast, TheDiscReachesFurtherAsItGrows) {
  struct Case {
    const char* what;
    float dx, dy;
    bool active;
    std::vector<int> hits;
  };
  // Distance is measured in a straight line, not per axis: 71 on both axes gives about 100.4 and
  // is reached in the same frames as 100 on one.
  const Case cases[] = {
      // 30 x scale passes 100 after 47 time units; the blast ends after 51.
      {"100 units away: only late in the blast", 100, 0, true, range(47, 51)},
      {"about 100 units away diagonally", 71, 71, true, range(47, 51)},
      {"20 units away: every frame of the blast", 0, -20, true, range(1, 51)},
      {"107 units away: never", 107, 0, true, {}},
      {"off the field: never", 0, 10, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const Timeline t = blast(768 + c.dx, 768 + c.dy, c.active);
    EXPECT_EQ(t.hits, c.hits);
    EXPECT_EQ(t.framesDrawn, 52) << "the frame that ends the blast still shows it";
    EXPECT_TRUE(smartBomb.ready);
    EXPECT_FALSE(smartBomb.active);
    EXPECT_EQ(smartBomb.count, 2);
  }
}

TEST_F(SmartBombBlast, TheKeyDuringABlastNeitherRestartsItNorSpendsABomb) {
  smartBomb.trigger();
  for (int frame = 0; frame < 30; ++frame) smartBomb.run(768, 768, 20);
  const float scale = smartBomb.scaleX;
  smartBomb.trigger();
  EXPECT_EQ(smartBomb.count, 2);
  EXPECT_FLOAT_EQ(smartBomb.scaleX, scale);
  EXPECT_EQ(sounds.numbers(), std::vector<int>{19});
  // 30 + 30 frames pass the 52 a blast needs, so the bomb is ready again.
  for (int frame = 0; frame < 30; ++frame) smartBomb.run(768, 768, 20);
  EXPECT_TRUE(smartBomb.ready);
  smartBomb.trigger();  // ready again: a new blast
  EXPECT_EQ(smartBomb.count, 1);
  EXPECT_FLOAT_EQ(smartBomb.scaleX, 1.0f);
}

TEST_F(SmartBombBlast, TheDiscFollowsThePlayerAndSpinsUpWithinATurn) {
  smartBomb.trigger();
  smartBomb.run(700, 760, 20);
  EXPECT_TRUE(!isBlack(at(700, 760)));
  // Without this the disc drawn at (700, 760) would still be in the picture after the move.
  clear();
  smartBomb.run(840, 780, 20);
  EXPECT_TRUE(isBlack(at(700, 760)));
  EXPECT_TRUE(!isBlack(at(840, 780)));
  for (int frame = 0; frame < 45; ++frame) {
    smartBomb.run(768, 768, 20);
    EXPECT_GE(smartBomb.angle, 0.0f);
    EXPECT_LE(smartBomb.angle, 360.0f);
  }
  // 2 + 45 runs have passed, each adding 0.22 to a spin that starts at 1, which gives 11.34.
  EXPECT_FLOAT_EQ(smartBomb.spin, 1.0f + 0.22f * 47);
}

}  // namespace
}  // namespace hxd
