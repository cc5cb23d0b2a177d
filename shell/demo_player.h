#pragma once
// Playing a demo back, exactly: each frame gets the recorded TimeFactor (never the measured one)
// and frame rate and only the recorded input; the keyboard, the stick and focus changes of the
// playing window are kept from the game, except Esc, which ends the playback. After every frame
// with a stored checksum the game's state is compared with it; the first difference ends the
// playback as out of step.
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/demo_file.h"

namespace hxd {

enum class DemoPace {
  recorded,  // each frame takes the time its TimeFactor stands for
  fastest,   // every frame at once: the timedemo
};

struct DemoPlayback {
  int32_t frames = 0;      // frames played
  int32_t demoFrames = 0;  // frames in the demo
  bool done = false;       // played through, out of step or ended by Esc
  bool escaped = false;
  bool outOfStep = false;
  int32_t outOfStepFrame = 0;  // 1-based; 0 for the start state
  uint32_t finalChecksum = 0;  // of the state after the last frame played
  double seconds = 0;          // from the first frame's start to the last frame's end
  double medianMs = 0, p99Ms = 0;
};

// After startUp: loads the demo's level as it started (shell/demo_state.h), checks the start
// state and installs the player as the loop's demo observer. The demo must outlive the playback.
// False with the reason when the level did not load or the start state differs (then `result`
// reports frame 0 out of step).
bool startDemoPlayback(const DemoFile& demo, DemoPace pace, std::string& why);
const DemoPlayback& demoPlayback();
// Removes the player from the loop and puts the level's end back as the game has it.
void stopDemoPlayback();

// "demo out of step at frame N" when it was.
void printDemoOutcome(std::FILE* out);
// The timedemo's figures: frames, seconds, frames per second, median and 99th percentile.
void printTimedemo(std::FILE* out);

}  // namespace hxd
