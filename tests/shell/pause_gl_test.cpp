// The player's pause in the running game: the World's frames stop (nothing of the level moves or
// counts down), the picture stays with its label, and a demo recorded across the pause holds
// only the frames that were played, so that it plays back in step (a pad's pause button is kept
// in it with the other buttons, and pauses nothing in the playback).
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "actors/game_values.h"
#include "common/demo_file.h"
#include "common/level_load_inputs.h"
#include "common/process_values.h"
#include "frontend/input_bindings.h"
#include "frontend/player_profile.h"
#include "frontend/sequencer.h"
#include "platform/gl_context.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "shell/demo_player.h"
#include "shell/demo_recorder.h"
#include "shell/demo_state.h"
#include "shell/game_shell.h"
#include "shell/screenshot.h"
#include "shell/shell_state.h"
#include "tests/shell/support/game_window.h"
#include "world/world.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

class Steps : public LoopObserver {
 public:
  void frameBegins() override { TimeFactor = 1.0f; }
  void frameEnded() override { ++frames; }
  int frames = 0;
};

struct Shot {
  fs::path path;
  bool wanted = false;
  bool taken = false;
  uint8_t centre[4] = {};
};

void keepPicture(void* user) {
  auto* s = static_cast<Shot*>(user);
  if (!s->wanted) return;
  s->wanted = false;
  s->taken = writeScreenshot(s->path);
  GLint v[4];
  glGetIntegerv(GL_VIEWPORT, v);
  glReadBuffer(GL_BACK);
  glReadPixels(v[2] / 2, v[3] / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, s->centre);
}

void key(uint32_t message, int code, const char* place) {
  postMessage(mainWindow, message, uintptr_t(code), keyPositionFromName(place));
}

TEST(Pause, StopsTheWorldsClockAndADemoAcrossItStaysInStep) {
  if (const std::string why = test::gameWindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const fs::path previous = fs::current_path();
  fs::current_path(HXD_GAME_DIR);
  const fs::path dir = fs::temp_directory_path() / ("hxd_pause_" + std::to_string(::getpid()));
  fs::create_directories(dir);

  VideoSetup setup = test::windowedSetup(320, 240);
  int code = -1;
  ASSERT_TRUE(startUp(code, &setup)) << "exit code " << code;
  test::unsavedPlayerInLevelOne();
  fixLevelLoadSeed(11);
  world.load(1);
  ASSERT_TRUE(world.levelLoaded);
  Steps steps;
  setLoopObserver(&steps);
  Shot shot;
  setSwapObserver(keepPicture, &shot);

  // Other windows on a shared display may take the focus; that pause is not this one.
  auto pass = [&] {
    paused = 0;
    return runLoopPass(code);
  };
  auto frames = [&](int n) {
    const int target = steps.frames + n;
    for (int i = 0; i < 5000 && steps.frames < target; ++i)
      if (!pass()) return false;
    return steps.frames >= target;
  };

  ASSERT_TRUE(armDemoRecording(dir / "paused.hxdemo"));
  ASSERT_TRUE(frames(30));
  ASSERT_EQ(demoRecordingState(), DemoRecordingState::recording);
  key(kMsgKeyDown, kKeyLeft, "Left");
  ASSERT_TRUE(frames(20));
  const int recordedBefore = demoRecordedFrames();

  key(kMsgKeyDown, 'P', "P");
  key(kMsgKeyUp, 'P', "P");
  ASSERT_TRUE(frames(1)) << "the pause begins after the frame of the press";
  ASSERT_EQ(gamePaused, 1);
  EXPECT_EQ(demoRecordedFrames(), recordedBefore + 1);
  const uint32_t atPause = gameStateChecksum();
  const int framesAtPause = steps.frames;
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(pass());
  EXPECT_EQ(steps.frames, framesAtPause) << "no frame ran while paused";
  EXPECT_EQ(gameStateChecksum(), atPause) << "nothing of the game moved";
  EXPECT_EQ(demoRecordedFrames(), recordedBefore + 1);
  shot.path = fs::path(HXD_ARTIFACT_DIR) / "pause_paused.png";
  shot.wanted = true;
  ASSERT_TRUE(pass());
  EXPECT_TRUE(shot.taken);
  EXPECT_EQ(gamePaused, 1);

  // Input given during the pause counts from the first frame after it, in the demo too.
  key(kMsgKeyUp, kKeyLeft, "Left");
  key(kMsgKeyDown, kKeyRight, "Right");
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(pass());
  EXPECT_EQ(steps.frames, framesAtPause);
  key(kMsgKeyDown, kKeyPause, "Pause");
  key(kMsgKeyUp, kKeyPause, "Pause");
  ASSERT_TRUE(frames(40));
  EXPECT_EQ(gamePaused, 0);

  // The pad's Start button pauses too; its messages stay in the demo, where they pause nothing.
  auto pad = [](uint32_t message, uint32_t held) {
    postMessage(mainWindow, message,
                (held & 0xfu) | (uintptr_t(held) << kJoyPadButtonsShift) | kJoyPadButtonsPresent,
                0);
  };
  pad(kMsgJoy1ButtonDown, 1u << kPadStart);
  pad(kMsgJoy1ButtonUp, 0);
  ASSERT_TRUE(frames(1));
  ASSERT_EQ(gamePaused, 1);
  const int framesAtPadPause = steps.frames;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(pass());
  EXPECT_EQ(steps.frames, framesAtPadPause);
  pad(kMsgJoy1ButtonDown, 1u << kPadStart);
  pad(kMsgJoy1ButtonUp, 0);
  ASSERT_TRUE(frames(20));
  EXPECT_EQ(gamePaused, 0);
  std::string why;
  const uint32_t recordedEnd = gameStateChecksum();
  ASSERT_TRUE(finishDemoRecording(why)) << why;
  setSwapObserver(nullptr, nullptr);
  setLoopObserver(nullptr);

  DemoFile demo;
  ASSERT_TRUE(readDemoFile(dir / "paused.hxdemo", demo, why)) << why;
  EXPECT_EQ(int(demo.frames.size()), recordedBefore + 1 + 40 + 1 + 20);
  for (const DemoEvent& e : demo.events)
    EXPECT_FALSE(e.kind == DemoEventKind::keyDown && (e.a == 'P' || e.a == uint32_t(kKeyPause)))
        << "the pause keys are not in the demo";

  // The keys did what they did when they were played, whatever is bound now.
  inputBindings.rebind(kActionLeft, Binding{Binding::Key, int16_t(keyPositionFromName("J"))});
  inputBindings.rebind(kActionRight, Binding{Binding::Key, int16_t(keyPositionFromName("L"))});
  ASSERT_TRUE(startDemoPlayback(demo, DemoPace::fastest, why)) << why;
  for (int i = 0; i < 5000 && !demoPlayback().done; ++i) ASSERT_TRUE(pass());
  const DemoPlayback& r = demoPlayback();
  EXPECT_TRUE(r.done);
  EXPECT_FALSE(r.outOfStep) << "out of step at frame " << r.outOfStepFrame;
  EXPECT_EQ(r.frames, r.demoFrames);
  EXPECT_EQ(r.finalChecksum, recordedEnd);
  EXPECT_EQ(gamePaused, 0) << "the playback was never paused";
  stopDemoPlayback();
  inputBindings.setDefaults();

  unfixLevelLoadSeed();
  world.unload();
  test::closeGameWindow(code);
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::current_path(previous, ec);
}

}  // namespace
}  // namespace hxd
