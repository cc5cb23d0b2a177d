/*
 * Checks timeFactorFor, which turns the tick counts of one loop pass into a whole frame rate and a
 * motion factor of 50 divided by that rate. Rates below 3 give a factor of 0, so a long pause does
 * not become one big step. The later tests cover the ends of the range: zero ticks, a rate too
 * large for 32 bits and a negative count.
 */
#include "shell/frame_timing.h"

#include <gtest/gtest.h>

#include <limits>

namespace hxd {
namespace {

TEST(FrameTiming, RateAndTimeFactorOfOnePass) {
  const int64_t kTenMHz = 10'000'000;
  const struct {
    const char* what;
    int64_t frequency, start, end;
    int32_t fps;
    float factor;
  } cases[] = {
      {"50 fps is the reference", kTenMHz, 0, 200'000, 50, 1.0f},
      {"40 fps", kTenMHz, 1000, 1000 + 250'000, 40, 1.25f},
      {"100 fps", kTenMHz, 0, 100'000, 100, 0.5f},
      {"3 fps is still motion", kTenMHz, 0, 3'333'333, 3, 50.0f / 3.0f},
      {"just under 3 fps truncates to 2: a pause", kTenMHz, 0, 3'333'334, 2, 0.0f},
      {"2 fps is a pause", kTenMHz, 0, 5'000'000, 2, 0.0f},
      {"under 1 fps", kTenMHz, 0, 30'000'000, 0, 0.0f},
      {"another counter frequency", 3'579'545, 0, 89'488, 40, 1.25f},
      {"only the low 32 bits of the ticks count", kTenMHz, 0, (int64_t(1) << 32) + 200'000, 50,
       1.0f},
      {"a counter that wrapped between the reads", kTenMHz, int64_t(0xffffffff) - 99'999,
       int64_t(0xffffffff) + 100'001, 50, 1.0f},
  };
  for (const auto& c : cases) {
    // No row expects -7, so a call that leaves fps unwritten fails.
    int32_t fps = -7;
    const float f = timeFactorFor(c.frequency, c.start, c.end, fps);
    EXPECT_EQ(fps, c.fps) << c.what;
    EXPECT_NEAR(f, c.factor, 1e-4f) << c.what;
  }
}

TEST(FrameTiming, ZeroTicksCountAsTheFastestRate) {
  int32_t fps = 0;
  const float f = timeFactorFor(10'000'000, 5, 5, fps);
  EXPECT_EQ(fps, std::numeric_limits<int32_t>::max());
  EXPECT_GT(f, 0.0f);
  EXPECT_LT(f, 1e-6f);
}

TEST(FrameTiming, RatesBeyondThe32BitRangeAreClamped) {
  int32_t fps = 0;
  // 2^40 ticks per second over one tick is a rate of 2^40, far above what int32_t holds.
  const float f = timeFactorFor(int64_t(1) << 40, 0, 1, fps);
  EXPECT_EQ(fps, std::numeric_limits<int32_t>::max());
  EXPECT_GT(f, 0.0f);
}

TEST(FrameTiming, ANegativeTickCountIsAPauseNotABackwardStep) {
  // More than 2^31 ticks in one pass read as a negative count.
  int32_t fps = 1;
  // As a signed 32-bit value these ticks are -2,142,483,648.
  const float f = timeFactorFor(10'000'000, 0, int64_t(0x80000000) + 5'000'000, fps);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(fps, 0);
}

}  // namespace
}  // namespace hxd
