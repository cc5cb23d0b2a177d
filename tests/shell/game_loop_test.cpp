#include <gtest/gtest.h>

#include "common/process_values.h"
#include "frontend/sequencer.h"
#include "platform/window.h"
#include "shell/game_shell.h"

namespace hxd {
namespace {

// Without a window the loop still pumps messages and times its passes.
class Recorder : public LoopObserver {
 public:
  void frameBegins() override {
    ++begun;
    factorSeen = TimeFactor;
  }
  void frameEnded() override { ++ended; }
  int begun = 0, ended = 0;
  float factorSeen = -1;
};

class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mainWindow = nullptr;
    paused = 0;
    // No sequence either: the pass then has no frame to run, only its pumping and timing.
    sequencer.active = false;
    counterFrequency = 10'000'000;
    setLoopObserver(&recorder);
  }
  void TearDown() override {
    setLoopObserver(nullptr);
    paused = 0;
    // Drain a quit a failed test may have left.
    Message m;
    while (peekMessage(m, PeekMode::Remove)) {
    }
  }
  Recorder recorder;
};

TEST_F(GameLoopTest, AClockResetMakesThatFrameRunWithoutMotion) {
  resetFrameClock = 1;
  TimeFactor = 3.0f;
  int code = -1;
  ASSERT_TRUE(runLoopPass(code));
  EXPECT_EQ(recorder.factorSeen, 0.0f);
  EXPECT_EQ(resetFrameClock, 0);
  EXPECT_EQ(recorder.ended, 1);

  TimeFactor = 3.0f;
  ASSERT_TRUE(runLoopPass(code));
  EXPECT_EQ(recorder.factorSeen, 3.0f) << "the next frame uses the measured value";
}

TEST_F(GameLoopTest, WhilePausedNoFrameOrTimingRuns) {
  paused = 1;
  resetFrameClock = 1;
  TimeFactor = 2.0f;
  framesPerSecond = 77;
  int code = -1;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(runLoopPass(code));
  EXPECT_EQ(recorder.begun, 0);
  EXPECT_EQ(recorder.ended, 0);
  EXPECT_EQ(TimeFactor, 2.0f);
  EXPECT_EQ(framesPerSecond, 77);
  EXPECT_EQ(resetFrameClock, 1);
}

TEST_F(GameLoopTest, TheQuitMessageEndsTheLoopWithItsCode) {
  for (int want : {0, 20, -55}) {
    postMessage(nullptr, kMsgUser);  // messages before the quit are handled first
    postQuitMessage(want);
    int code = 12345;
    EXPECT_FALSE(runLoopPass(code));
    EXPECT_EQ(code, want);
    Message m;
    EXPECT_FALSE(peekMessage(m, PeekMode::NoRemove)) << "the quit is taken once";
  }
}

}  // namespace
}  // namespace hxd
