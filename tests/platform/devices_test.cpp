/*
 * Checks how renderer names are classed, whether the fine counter and the millisecond tick agree,
 * and how joysticks take and give up slots. The joystick test plugs in virtual sticks, whose C++
 * scopes decide when they are unplugged. It is skipped where such a stick cannot be attached.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/counter.h"
#include "platform/gl_context.h"
#include "platform/joystick.h"

namespace hxd {
namespace {

TEST(GenericRenderer, SoftwareRasterizersAreGenericLlvmpipeIsNot) {
  const struct {
    const char* renderer;
    bool generic;
  } cases[] = {
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"GDI Generic", true},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isGenericRenderer(c.renderer), c.generic) << c.renderer;
}

TEST(Counter, FrequencyFitsThe32BitFrameClock) {
  int64_t f = 0;
  ASSERT_TRUE(queryCounterFrequency(f));
  EXPECT_GT(f, 1000);
  // At 10,000,000 counts a second, an unsigned 32-bit difference wraps after about 429 s.
  EXPECT_LE(f, 10'000'000) << "a pass may take minutes before its tick count wraps";
  const int64_t a = queryCounter();
  const uint32_t t0 = tickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const int64_t b = queryCounter();
  const uint32_t t1 = tickCount();
  EXPECT_GT(b, a);
  // Counter and tick agree on the length of the wait (generously: this is not a timing test).
  const double counterMs = double(b - a) * 1000.0 / double(f);
  // The unsigned subtraction stays right even if the tick wraps during the wait.
  EXPECT_NEAR(counterMs, double(t1 - t0), 15.0);
}

TEST(Joystick, SlotsIdsAndUnplugging) {
  EXPECT_EQ(joystickDeviceCount(), kJoystickSlots);
  JoystickPosition p;
  // Ids start at 0, so the slot count itself is the first bad id; an empty slot within range
  // reports Unplugged instead.
  EXPECT_EQ(readJoystick(kJoystickSlots, p), JoystickResult::BadId);
  EXPECT_EQ(readJoystick(1, p), JoystickResult::Unplugged);
  {
    VirtualJoystick stick;
    if (!stick.attached()) GTEST_SKIP() << "no virtual joystick";
    stick.setPosition(0, 65535);
    stick.setButtons(kJoyButton2);
    ASSERT_EQ(readJoystick(0, p), JoystickResult::Ok);
    EXPECT_EQ(p.x, 0u);
    EXPECT_EQ(p.y, 65535u);
    EXPECT_EQ(p.buttons, uint32_t(kJoyButton2));
    EXPECT_FALSE(captureJoystick(nullptr, 0, 0, false)) << "capture needs a window";
    {
      VirtualJoystick second;
      ASSERT_TRUE(second.attached());
      second.setPosition(40000, 20000);
      ASSERT_EQ(readJoystick(1, p), JoystickResult::Ok);
      EXPECT_EQ(p.x, 40000u);
    }
    // The second stick was destroyed at the end of its block, which empties slot 1 and must not
    // shift slot 0.
    EXPECT_EQ(readJoystick(1, p), JoystickResult::Unplugged);
    ASSERT_EQ(readJoystick(0, p), JoystickResult::Ok) << "the first keeps its slot";
    EXPECT_EQ(p.x, 0u);
  }
  EXPECT_EQ(readJoystick(0, p), JoystickResult::Unplugged);
}

}  // namespace
}  // namespace hxd
