// A demo recorded in the game's own window and played back in the same process: as recorded it
// plays in step to its end; with one stored checksum changed it is out of step at that frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/demo_file.h"
#include "common/level_load_inputs.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "frontend/sequencer.h"
#include "platform/window.h"
#include "shell/demo_player.h"
#include "shell/demo_recorder.h"
#include "shell/game_shell.h"
#include "tests/shell/support/game_window.h"
#include "world/world.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

// Counts finished frames. A pass of the loop need not end a frame, so passes alone would not tell
// how far the game got.
class Frames : public LoopObserver {
 public:
  void frameBegins() override {}
  void frameEnded() override { ++count; }
  int count = 0;
};

// Catches what printDemoOutcome writes by giving it a temporary file. The rewind is needed between
// writing and reading the same stream. Gives the first line with its newline, or an empty string
// if nothing was printed.
std::string outcome() {
  std::FILE* f = std::tmpfile();
  printDemoOutcome(f);
  std::rewind(f);
  char line[100] = {};
  if (!std::fgets(line, sizeof line, f)) line[0] = 0;
  std::fclose(f);
  return line;
}

TEST(DemoPlayback, InStepAsRecordedAndOutOfStepWhereAStoredChecksumDiffers) {
  if (const std::string why = test::gameWindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const fs::path previous = fs::current_path();
  fs::current_path(HXD_GAME_DIR);
  // The process id keeps runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("hxd_playback_" + std::to_string(::getpid()));
  fs::create_directories(dir);

  VideoSetup setup = test::windowedSetup(160, 120);
  int code = -1;
  ASSERT_TRUE(startUp(code, &setup)) << "exit code " << code;
  test::unsavedPlayerInLevelOne();
  fixLevelLoadSeed(11);
  world.load(1);
  // Released right after the load, so the playback below does not run under a seed set by the
  // test.
  unfixLevelLoadSeed();
  ASSERT_TRUE(world.levelLoaded);
  Frames frames;
  setLoopObserver(&frames);
  auto pass = [&](int n) {
    const int target = frames.count + n;
    // The cap ends the wait if frames stop coming; the return value then reports it.
    for (int i = 0; i < 5000 && frames.count < target; ++i) {
      paused = 0;  // another window on a shared display may take the focus
      if (!runLoopPass(code)) return false;
    }
    return frames.count >= target;
  };

  ASSERT_TRUE(armDemoRecording(dir / "flight.hxdemo"));
  steerX = 1.0f;  // the craft moves: its record changes from frame to frame
  ASSERT_TRUE(pass(30));
  std::string why;
  ASSERT_TRUE(finishDemoRecording(why)) << why;
  // Playback does not need the count, and the observer must not outlive `frames`, which is a
  // local.
  setLoopObserver(nullptr);
  DemoFile demo;
  ASSERT_TRUE(readDemoFile(dir / "flight.hxdemo", demo, why)) << why;
  // Fewer than the 30 frames asked for, so the exact frame at which recording starts does not
  // matter.
  ASSERT_GE(demo.frames.size(), 20u);

  auto play = [&](const DemoFile& d) {
    std::string reason;
    const bool started = startDemoPlayback(d, DemoPace::fastest, reason);
    // Not an ASSERT, which cannot be used in a lambda that returns a value. The loop checks
    // `started` itself.
    EXPECT_TRUE(started) << reason;
    for (int i = 0; started && i < 5000 && !demoPlayback().done; ++i)
      if (!runLoopPass(code)) break;
    // State and printed outcome are both taken before stopDemoPlayback ends the playback they
    // describe.
    const DemoPlayback result = demoPlayback();
    const std::string said = outcome();
    stopDemoPlayback();
    return std::make_pair(result, said);
  };

  const auto [asRecorded, saidAsRecorded] = play(demo);
  EXPECT_TRUE(asRecorded.done);
  EXPECT_FALSE(asRecorded.outOfStep);
  EXPECT_EQ(asRecorded.frames, int(demo.frames.size()));
  EXPECT_EQ(saidAsRecorded, "");

  DemoFile changed = demo;
  // A frame in the middle, so there are frames in step before it and frames left after it. Indices
  // start at 0 but reports count from 1: with 30 frames k is 15 and the report says 16.
  const size_t k = changed.frames.size() / 2;
  ASSERT_TRUE(changed.frames[k].hasChecksum);
  // Flipping one bit gives a different checksum whatever the stored one was.
  changed.frames[k].checksum ^= 0x100;
  const auto [drifted, saidDrifted] = play(changed);
  EXPECT_TRUE(drifted.outOfStep);
  EXPECT_EQ(drifted.outOfStepFrame, int(k) + 1);
  EXPECT_EQ(drifted.frames, int(k) + 1) << "the playback ends at the first difference";
  EXPECT_EQ(saidDrifted, "demo out of step at frame " + std::to_string(k + 1) + "\n");

  // The steering value is shared by the whole process, so it is put back for tests that run later.
  steerX = 0;
  world.unload();
  test::closeGameWindow(code);
  // With an error code the cleanup calls report failure without throwing, so a leftover file
  // cannot fail the test.
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::current_path(previous, ec);
}

}  // namespace
}  // namespace hxd
