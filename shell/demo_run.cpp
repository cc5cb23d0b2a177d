/*
 * Chooses between a normal game, a recording and a playback from the command line, and turns the
 * outcome into the exit code. A recording wraps the ordinary game run, while a playback opens its
 * own window and drives the loop pass by pass until the player reports that it is done.
 */
#include "shell/demo_run.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/demo_file.h"
#include "common/process_values.h"
#include "platform/window.h"
#include "shell/demo_bounds.h"
#include "shell/demo_player.h"
#include "shell/demo_recorder.h"
#include "shell/game_shell.h"
#include "world/world.h"

namespace hxd {
namespace {

int record(const char* path) {
  std::string why;
  armDemoRecording(path, &why);
  const int exitCode = runGame();
  // Read before finishDemoRecording, which turns an armed recorder idle and would hide that no
  // level was begun.
  const bool begun = demoRecordingState() != DemoRecordingState::armed;
  if (!finishDemoRecording(why)) {
    std::fprintf(stderr, "hxd: %s: %s\n", path, why.c_str());
    // Quitting before any level was played is no failure of the game.
    if (begun && exitCode == 0) return 1;
    return exitCode;
  }
  std::printf("hxd: %s: demo of %d frames written\n", path, demoRecordedFrames());
  return exitCode;
}

int play(const char* path, DemoPace pace) {
  // The player keeps a pointer to this demo, so it has to live until stopDemoPlayback below.
  DemoFile demo;
  std::string why;
  if (!readPlayableDemo(path, demo, why)) {
    std::fprintf(stderr, "hxd: %s: %s\n", path, why.c_str());
    return 2;
  }
  // The recorded window size, in a window: the demo's picture, whatever vsetup.dat says.
  VideoSetup setup;
  setup.width = demo.header.width;
  setup.height = demo.header.height;
  setup.bitsPerPixel = 32;
  setup.fullScreen = 0;
  int exitCode = 0;
  if (!startUp(exitCode, &setup)) {
    shutDownGame();
    return exitCode;
  }
  // Turns false when the loop itself ends, in which case there is no window left to close below.
  bool open = true;
  const bool started = startDemoPlayback(demo, pace, why);
  if (started) {
    while (!demoPlayback().done) {
      if (!runLoopPass(exitCode)) {
        open = false;
        break;
      }
    }
  } else {
    std::fprintf(stderr, "hxd: %s: %s\n", path, why.c_str());
  }
  // Comes before the unload, because it may still take a checksum of the level.
  stopDemoPlayback();
  printDemoOutcome(stderr);
  if (started && pace == DemoPace::fastest) printTimedemo(stdout);
  world.unload();
  if (open) {
    sendMessage(mainWindow, kMsgClose);
    while (runLoopPass(exitCode)) {
    }
  }
  shutDownGame();
  // The result outlives stopDemoPlayback. A failed start or a mismatch replaces the loop's own
  // exit code.
  if (!started || demoPlayback().outOfStep) return 1;
  return exitCode;
}

}  // namespace

int runWithArguments(int argc, char** argv) {
  if (argc <= 1) return runGame();
  const char* option = argv[1];
  const bool known = std::strcmp(option, "--record") == 0 ||
                     std::strcmp(option, "--playdemo") == 0 ||
                     std::strcmp(option, "--timedemo") == 0;
  if (!known) {
    std::fprintf(stderr,
                 "hxd: unknown argument '%s' (hxd takes --record, --playdemo or --timedemo FILE)\n",
                 option);
    return 2;
  }
  // The count is tested first, since argv[2] is null when only the option was given.
  if (argc != 3 || argv[2][0] == '\0') {
    std::fprintf(stderr, "hxd: %s takes one file name\n", option);
    return 2;
  }
  if (std::strcmp(option, "--record") == 0) return record(argv[2]);
  return play(argv[2],
              std::strcmp(option, "--playdemo") == 0 ? DemoPace::recorded : DemoPace::fastest);
}

}  // namespace hxd
