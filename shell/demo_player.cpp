/*
 * Plays a recorded demo through the game loop by standing in for the clock and the input devices.
 * startDemoPlayback rebuilds the demo's start state, compares its checksum, and only then hands
 * the single gPlayer object to the loop. From there frameBegins sets the frame's time values and
 * delivers its events, the game runs the frame, and frameEnded times it and compares checksums.
 * The end of the demo, a mismatch or Esc leads to finish, which fixes the result that demoPlayback
 * returns. stopDemoPlayback must follow, to give the loop, pausing and scene changes back to the
 * game.
 */
#include "shell/demo_player.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "common/process_values.h"
#include "frontend/scene_switch.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "shell/demo_bounds.h"
#include "shell/demo_state.h"
#include "shell/game_shell.h"
#include "shell/shell_state.h"

namespace hxd {
namespace {

using Clock = std::chrono::steady_clock;

bool isInput(uint32_t m) {
  switch (m) {
    case kMsgKeyDown:
    case kMsgKeyUp:
    case kMsgSysKeyDown:
    case kMsgSysKeyUp:
    case kMsgJoy1Move:
    case kMsgJoy2Move:
    case kMsgJoy1ButtonDown:
    case kMsgJoy2ButtonDown:
    case kMsgJoy1ButtonUp:
    case kMsgJoy2ButtonUp:
    // Losing the focus would pause the game: a playback goes on behind other windows.
    case kMsgKillFocus: return true;
    default: return false;
  }
}

// Reinterprets the bits rather than converting the number: 0x3f800000 becomes 1.0. The recorder
// stores steering the same way, so the value comes back exactly.
float asFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

class DemoPlayer : public LoopObserver {
 public:
  void start(const DemoFile& demo, DemoPace pace) {
    demo_ = &demo;
    pace_ = pace;
    result_ = DemoPlayback{};
    result_.demoFrames = int32_t(demo.frames.size());
    frameMs_.clear();
    frameMs_.reserve(demo.frames.size());
    gameTime_ = 0;
    if (demo.frames.empty()) finish();
  }

  void frameBegins() override {
    if (result_.done) {
      // A pass after the end (the window is closing): nothing moves.
      TimeFactor = 0;
      return;
    }
    // result_.frames counts finished frames, so it is also the index of the one beginning; it
    // moves on only in frameEnded.
    const DemoFrame& f = demo_->frames[size_t(result_.frames)];
    const Clock::time_point now = Clock::now();
    if (result_.frames == 0) first_ = now;
    if (pace_ == DemoPace::recorded) {
      // The wait is measured from the first frame, not from the previous one, so small delays do
      // not add up and a late frame is caught up. At 50 time units a second, frames with a
      // TimeFactor of 1 begin at 0, 20 and 40 ms.
      std::this_thread::sleep_until(first_ + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(gameTime_ / 50.0)));
      gameTime_ += f.timeFactor;
    }
    // Read again after the sleep, so that the frame times leave out the wait.
    begun_ = Clock::now();
    TimeFactor = f.timeFactor;
    framesPerSecond = f.framesPerSecond;
    for (uint32_t i = 0; i < f.eventCount; ++i) deliver(demo_->events[f.firstEvent + i]);
  }

  void frameEnded() override {
    if (result_.done) return;
    const Clock::time_point now = Clock::now();
    frameMs_.push_back(std::chrono::duration<double, std::milli>(now - begun_).count());
    const DemoFrame& f = demo_->frames[size_t(result_.frames)];
    ++result_.frames;
    result_.seconds = std::chrono::duration<double>(now - first_).count();
    // Tested before the end of the demo, so a mismatch in the last frame still counts as out of
    // step. The count has already gone up, which makes outOfStepFrame 1-based.
    if (f.hasChecksum && gameStateChecksum() != f.checksum) {
      result_.outOfStep = true;
      result_.outOfStepFrame = result_.frames;
      finish();
    } else if (result_.frames == result_.demoFrames) {
      finish();
    }
  }

  // Esc is noted before the filter turns it away with the other input. If it comes while a frame
  // is running, frameEnded returns early and that frame is not counted.
  bool messageArrives(const Message& m) override {
    if (m.message == kMsgKeyDown && m.wParam == kKeyEscape && !result_.done) {
      result_.escaped = true;
      finish();
    }
    return !isInput(m.message);
  }

  DemoPlayback result_;

 private:
  void deliver(const DemoEvent& e) {
    switch (e.kind) {
      case DemoEventKind::keyDown: sendMessage(mainWindow, kMsgKeyDown, e.a, intptr_t(e.b)); break;
      case DemoEventKind::keyUp: sendMessage(mainWindow, kMsgKeyUp, e.a, intptr_t(e.b)); break;
      case DemoEventKind::joyButtonDown: sendMessage(mainWindow, kMsgJoy1ButtonDown, e.a, 0); break;
      case DemoEventKind::joyButtonUp: sendMessage(mainWindow, kMsgJoy1ButtonUp, e.a, 0); break;
      case DemoEventKind::steer:
        // Set directly, because the window procedure would read the real stick instead of the
        // recorded one.
        steerX = asFloat(e.a);
        steerY = asFloat(e.b);
        break;
    }
  }

  void finish() {
    result_.done = true;
    result_.finalChecksum = gameStateChecksum();
    if (!frameMs_.empty()) {
      std::vector<double> sorted = frameMs_;
      std::sort(sorted.begin(), sorted.end());
      result_.medianMs = sorted[sorted.size() / 2];
      // With 250 frames the median is entry 125 of the sorted times and the 99th percentile entry
      // 247; a single frame gives entry 0 for both.
      result_.p99Ms = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    }
  }

  const DemoFile* demo_ = nullptr;
  DemoPace pace_ = DemoPace::fastest;
  std::vector<double> frameMs_;
  Clock::time_point first_, begun_;
  double gameTime_ = 0;  // time units of the frames begun
};

DemoPlayer gPlayer;

// The level's end is noted, not done: the World stays as the last frame left it (for the final
// checksum and picture), and nothing is loaded, unloaded or saved behind the playback.
void keepLevelAtItsEnd() {
  sceneSwitch.showWaitScreen = [] {};
  sceneSwitch.startSequence = [](int32_t, int32_t) {};
  sceneSwitch.unloadWorld = [] {};
  sceneSwitch.loadLevel = [](int32_t) {};
}

}  // namespace

bool startDemoPlayback(const DemoFile& demo, DemoPace pace, std::string& why) {
  // Cleared before the first check, so a refused demo does not show the result of an earlier
  // playback.
  gPlayer.result_ = DemoPlayback{};
  // Callers read demos with readPlayableDemo; this keeps any other way in to the same bounds.
  if (!demoWithinGame(demo, why)) return false;
  if (!startDemoLevel(demo.header)) {
    why = "level did not load";
    return false;
  }
  if (gameStateChecksum() != demo.header.startChecksum) {
    gPlayer.result_.done = gPlayer.result_.outOfStep = true;
    why = "demo out of step at frame 0";
    return false;
  }
  keepLevelAtItsEnd();
  // A pad's pause button is in the demo with the other buttons; it pauses nothing here.
  pauseBlocked = 1;
  // Must come before the observer is installed, since frameBegins reads the demo set here.
  gPlayer.start(demo, pace);
  setDemoObserver(&gPlayer);
  return true;
}

const DemoPlayback& demoPlayback() { return gPlayer.result_; }

void stopDemoPlayback() {
  // Still running means that the loop ended first; the checksum has to be taken while the level is
  // loaded.
  if (!gPlayer.result_.done) gPlayer.result_.finalChecksum = gameStateChecksum();
  setDemoObserver(nullptr);
  pauseBlocked = 0;
  sceneSwitch = kGameSceneSwitch;
}

void printDemoOutcome(std::FILE* out) {
  const DemoPlayback& r = gPlayer.result_;
  if (r.outOfStep) std::fprintf(out, "demo out of step at frame %d\n", int(r.outOfStepFrame));
}

void printTimedemo(std::FILE* out) {
  const DemoPlayback& r = gPlayer.result_;
  std::fprintf(out,
               "timedemo: %d frames, %.3f seconds, %.1f frames per second, median %.3f ms, "
               "p99 %.3f ms\n",
               int(r.frames), r.seconds, r.seconds > 0 ? r.frames / r.seconds : 0.0, r.medianMs,
               r.p99Ms);
}

}  // namespace hxd
