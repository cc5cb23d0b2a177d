#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "actors/game_values.h"
#include "common/demo_file.h"
#include "common/level_load_inputs.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "frontend/sequencer.h"
#include "platform/window.h"
#include "shell/demo_recorder.h"
#include "shell/game_shell.h"
#include "tests/shell/support/game_window.h"
#include "world/world.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

// Long steps, so the next level's intro sequence is over in a few dozen frames.
class LongSteps : public LoopObserver {
 public:
  void frameBegins() override { TimeFactor = 5.0f; }
  void frameEnded() override { ++frames; }
  int frames = 0;
};

// A level reached by playing is loaded inside the last frame of the level before, and that frame
// also clears levelStarting: a recorder armed between the two levels must still take the second
// level's first frame, and stop at the end of that level, not record nothing.
TEST(DemoRecorder, RecordsTheLevelReachedByPlaying) {
  if (const std::string why = test::gameWindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
  // Nothing here writes into the run directory: the player is not a saved one.
  const fs::path previous = fs::current_path();
  fs::current_path(HXD_GAME_DIR);
  const fs::path dir = fs::temp_directory_path() / ("hxd_recorder_" + std::to_string(::getpid()));
  fs::create_directories(dir);

  VideoSetup setup = test::windowedSetup(160, 120);
  int code = -1;
  ASSERT_TRUE(startUp(code, &setup)) << "exit code " << code;
  test::unsavedPlayerInLevelOne();
  fixLevelLoadSeed(7);
  world.load(1);
  ASSERT_TRUE(world.levelLoaded);
  LongSteps steps;
  setLoopObserver(&steps);

  // Passes until `n` more frames ran. Other windows on a shared display may take the focus, which
  // pauses the game; the focus is not what this test is about.
  auto frames = [&](int n) {
    const int target = steps.frames + n;
    for (int i = 0; i < 5000 && steps.frames < target; ++i) {
      paused = 0;
      if (!runLoopPass(code)) return false;
    }
    return steps.frames >= target;
  };

  ASSERT_TRUE(armDemoRecording(dir / "first.hxdemo"));
  ASSERT_TRUE(frames(5));
  EXPECT_EQ(demoRecordingState(), DemoRecordingState::recording);
  cubesLeft = 0;  // the quota: this frame's progression loads level 2
  ASSERT_TRUE(frames(1));
  EXPECT_EQ(levelInPlay, 2);
  EXPECT_FALSE(world.levelStarting) << "the frame that loaded level 2 cleared it";
  ASSERT_EQ(demoRecordingState(), DemoRecordingState::written);

  ASSERT_TRUE(armDemoRecording(dir / "second.hxdemo"));
  for (int i = 0; i < 2000 && demoRecordingState() == DemoRecordingState::armed; ++i)
    ASSERT_TRUE(frames(1));
  EXPECT_EQ(demoRecordingState(), DemoRecordingState::recording) << "level 2 never started a demo";
  ASSERT_TRUE(frames(5));
  std::string why;
  EXPECT_TRUE(finishDemoRecording(why)) << why;

  DemoFile second;
  ASSERT_TRUE(readDemoFile(dir / "second.hxdemo", second, why)) << why;
  EXPECT_EQ(second.header.level, 2);
  EXPECT_EQ(second.header.loadSeed, 7u);
  EXPECT_GE(second.frames.size(), 5u);

  unfixLevelLoadSeed();
  setLoopObserver(nullptr);
  world.unload();
  test::closeGameWindow(code);
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::current_path(previous, ec);
}

}  // namespace
}  // namespace hxd
