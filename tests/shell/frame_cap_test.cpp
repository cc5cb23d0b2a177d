// The frame cap waits inside the frame's own time, so the measured frame rate (and with it the
// game's speed) follows the cap; without a cap nothing waits.
#include <gtest/gtest.h>

#include "common/process_values.h"
#include "platform/counter.h"
#include "shell/display_setup.h"
#include "shell/frame_timing.h"

namespace hxd {
namespace {

TEST(FrameCap, ACappedFrameTakesItsShareOfASecondAndTheRateFollows) {
  ASSERT_TRUE(queryCounterFrequency(counterFrequency));
  const DisplayOptions saved = displayOptions();
  for (int cap : {25, 100}) {
    SCOPED_TRACE(cap);
    DisplayOptions d;
    d.frameCap = cap;
    setDisplayOptions(d);
    const int64_t start = queryCounter();
    waitForFrameCap(start);
    const int64_t end = queryCounter();
    EXPECT_GE(end - start, counterFrequency / cap);
    int32_t fps = 0;
    const float timeFactor = timeFactorFor(counterFrequency, start, end, fps);
    EXPECT_LE(fps, cap);
    EXPECT_GT(timeFactor, 0.0f);
  }
  setDisplayOptions(saved);
}

}  // namespace
}  // namespace hxd
