// The smart-bomb key: when it starts a blast, and what it does with no bombs left or during one.
#include <gtest/gtest.h>

#include <vector>

#include "actors/smart_bomb.h"
#include "effect_fixture.h"

namespace hxd {
namespace {

// Readiness counts before the number of bombs: with none left during a blast the key is silent,
// while with none left and no blast it plays 6 and 29.
TEST(SmartBombTrigger, StartsABlastOnlyWhenReadyWithABombLeft) {
  struct Case {
    const char* what;
    int32_t count;
    bool ready;
    std::vector<int> sounds;
    bool starts;
    int32_t countAfter;
  };
  const Case cases[] = {
      {"a bomb left", 3, true, {19}, true, 2},
      {"the last bomb", 1, true, {19}, true, 0},
      {"none left", 0, true, {6, 29}, false, 0},
      {"none left, during the last blast", 0, false, {}, false, 0},
      {"during a blast", 3, false, {}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::SoundLog sounds;
    SmartBomb bomb;
    bomb.count = c.count;
    bomb.ready = c.ready;
    bomb.active = !c.ready;
    // Values as in the middle of a blast, none of them a starting value, so that a start must
    // visibly reset them and a refusal must leave elapsed alone.
    bomb.scaleX = bomb.scaleY = bomb.scaleZ = 2.5f;
    bomb.spin = 4.0f;
    bomb.angle = 90.0f;
    bomb.elapsed = 20.0f;
    bomb.trigger();
    EXPECT_EQ(sounds.numbers(), c.sounds);
    EXPECT_EQ(bomb.count, c.countAfter);
    if (c.starts) {
      EXPECT_TRUE(bomb.active);
      EXPECT_FALSE(bomb.ready);
      EXPECT_FLOAT_EQ(bomb.scaleX, 1.0f);
      EXPECT_FLOAT_EQ(bomb.scaleZ, 1.0f);
      EXPECT_FLOAT_EQ(bomb.spin, 1.0f);
      EXPECT_FLOAT_EQ(bomb.angle, 0.0f);
      EXPECT_FLOAT_EQ(bomb.elapsed, 0.0f);
    } else {
      // A refused key leaves active as it was set above, the opposite of ready.
      EXPECT_EQ(bomb.active, !c.ready);
      EXPECT_FLOAT_EQ(bomb.elapsed, 20.0f);
    }
  }
}

}  // namespace
}  // namespace hxd
