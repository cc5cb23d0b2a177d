#include "shell/demo_recorder.h"

#include <cstring>

#include "common/demo_file.h"
#include "common/level_load_inputs.h"
#include "common/process_values.h"
#include "frontend/sequencer.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "shell/demo_state.h"
#include "shell/game_shell.h"
#include "shell/window_proc.h"
#include "world/world.h"

namespace hxd {
namespace {

// Room for 40 minutes at 50 frames per second, taken when armed, so that recording allocates
// nothing inside a frame until then.
constexpr size_t kReservedFrames = 120000;
constexpr size_t kReservedEvents = 240000;

// True for a pass about to run the World's frame (not a sequence, not the menu).
bool worldFrameComing() {
  return !sequencer.active && mainWindow && !menuActive && world.levelLoaded;
}

class DemoRecorder : public LoopObserver {
 public:
  bool arm(const std::filesystem::path& path, std::string* why) {
    if (state_ == DemoRecordingState::armed || state_ == DemoRecordingState::recording) {
      if (why) *why = "a demo is already being recorded";
      return false;
    }
    path_ = path;
    demo_ = DemoFile{};
    demo_.frames.reserve(kReservedFrames);
    demo_.events.reserve(kReservedEvents);
    pendingFirst_ = 0;
    // Armed inside a level, the recorder waits for the next level's load.
    if (!sawWorldFrame_ && world.levelLoaded && !world.levelStarting)
      loadsAtWorldFrame_ = levelLoadCount();
    state_ = DemoRecordingState::armed;
    error_.clear();
    return true;
  }

  void frameBegins() override {
    // A level reached by playing was loaded inside the last frame of the one before, and that
    // frame already cleared levelStarting: a load since the last World frame marks a start too.
    const bool worldFrame = worldFrameComing();
    const bool loadedSince = worldFrame && levelLoadCount() != loadsAtWorldFrame_;
    if (worldFrame) {
      loadsAtWorldFrame_ = levelLoadCount();
      sawWorldFrame_ = true;
    }
    if (state_ == DemoRecordingState::armed && worldFrame && (world.levelStarting || loadedSince)) {
      // The input that came before the first frame is part of the start state.
      captureDemoStart(demo_.header);
      demo_.events.clear();
      pendingFirst_ = 0;
      state_ = DemoRecordingState::recording;
    } else if (state_ == DemoRecordingState::recording && !worldFrameComing()) {
      write();  // left for the menu: the keys that did it belong to no frame of the level
      return;
    }
    if (state_ != DemoRecordingState::recording) return;
    DemoFrame f;
    f.timeFactor = TimeFactor;
    f.framesPerSecond = framesPerSecond;
    f.firstEvent = pendingFirst_;
    f.eventCount = uint16_t(demo_.events.size() - pendingFirst_);
    demo_.frames.push_back(f);
    pendingFirst_ = uint32_t(demo_.events.size());
  }

  void frameEnded() override {
    if (state_ != DemoRecordingState::recording) return;
    // The frame that ended the level has switched to what follows it (the next level's load,
    // a sequence, the menu): its state belongs to no frame of this demo.
    if (!worldFrameComing()) {
      write();
      return;
    }
    DemoFrame& f = demo_.frames.back();
    if (demo_.frames.size() % demo_.header.checksumInterval == 0) {
      f.hasChecksum = true;
      f.checksum = gameStateChecksum();
    }
  }

  bool messageArrives(const Message& m) override {
    if (m.message == kMsgJoy1Move || m.message == kMsgJoy2Move) {
      steerBeforeX_ = steerX;
      steerBeforeY_ = steerY;
    }
    return true;
  }

  void messageHandled(const Message& m) override {
    if (state_ != DemoRecordingState::recording) return;
    // Events past what a frame can hold are dropped: a playback then goes out of step and says so.
    if (demo_.events.size() - pendingFirst_ >= kDemoMaxEventsPerFrame) return;
    DemoEvent e;
    switch (m.message) {
      case kMsgKeyDown:
      case kMsgKeyUp:
        // The frames of a pause are not in the demo, nor the keys that began and ended it.
        if (m.wParam >= 256 || isPauseInput(m)) return;
        e.kind = m.message == kMsgKeyDown ? DemoEventKind::keyDown : DemoEventKind::keyUp;
        e.a = uint32_t(m.wParam);
        // What the key did goes with it: a playback with other bindings does the same.
        e.b = keyMessageForDemo(m);
        break;
      case kMsgJoy1ButtonDown:
      case kMsgJoy2ButtonDown:
      case kMsgJoy1ButtonUp:
      case kMsgJoy2ButtonUp:
        e.kind = (m.message == kMsgJoy1ButtonDown || m.message == kMsgJoy2ButtonDown)
                     ? DemoEventKind::joyButtonDown
                     : DemoEventKind::joyButtonUp;
        e.a = uint32_t(m.wParam);
        break;
      case kMsgJoy1Move:
      case kMsgJoy2Move: {
        // The stick is read live by the window procedure: what is kept is what it steered.
        if (steerX == steerBeforeX_ && steerY == steerBeforeY_) return;
        e.kind = DemoEventKind::steer;
        float x = steerX, y = steerY;
        std::memcpy(&e.a, &x, 4);
        std::memcpy(&e.b, &y, 4);
        break;
      }
      default: return;
    }
    demo_.events.push_back(e);
  }

  bool finish(std::string& why) {
    if (state_ == DemoRecordingState::recording) write();
    if (state_ == DemoRecordingState::armed) {
      state_ = DemoRecordingState::idle;
      why = "no frame of a level was played, nothing recorded";
      return false;
    }
    const bool ok = state_ != DemoRecordingState::failed;
    if (!ok) why = error_;
    return ok;
  }

  DemoRecordingState state_ = DemoRecordingState::idle;
  int frames() const { return int(demo_.frames.size()); }

 private:
  void write() {
    // Input after the last frame belongs to no frame.
    demo_.events.resize(pendingFirst_);
    std::string why;
    if (writeDemoFile(path_, demo_, why)) {
      state_ = DemoRecordingState::written;
    } else {
      error_ = why;
      state_ = DemoRecordingState::failed;
    }
  }

  std::filesystem::path path_;
  DemoFile demo_;
  uint32_t pendingFirst_ = 0;       // the first event of the frame to come
  uint32_t loadsAtWorldFrame_ = 0;  // level loads made when the last World frame began
  bool sawWorldFrame_ = false;
  float steerBeforeX_ = 0, steerBeforeY_ = 0;
  std::string error_;
};

DemoRecorder gRecorder;

}  // namespace

bool armDemoRecording(const std::filesystem::path& path, std::string* why) {
  if (!gRecorder.arm(path, why)) return false;
  setDemoObserver(&gRecorder);
  return true;
}

DemoRecordingState demoRecordingState() { return gRecorder.state_; }
int demoRecordedFrames() { return gRecorder.frames(); }

bool finishDemoRecording(std::string& why) {
  const bool ok = gRecorder.finish(why);
  setDemoObserver(nullptr);
  return ok;
}

}  // namespace hxd
