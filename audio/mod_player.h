#pragma once
// The music part of the sound object: plays a module's pre-rendered chunks one after another
// in the order list's sequence. The main loop's ticks decide which chunk comes next; the chunk
// itself is queued on the sound device's clock to start exactly one step after the one before,
// so the joins neither gap nor overlap whatever the frame rate, and late ticks never make the
// music drift.
#include <cstdint>
#include <memory>
#include <string_view>

#include "audio/sgm_file.h"

namespace hxd {

class SndClass;
class SoundBuffer;
struct SoundRecord;

class ModPlayer {
 public:
  explicit ModPlayer(SndClass& owner);
  ~ModPlayer();
  ModPlayer(const ModPlayer&) = delete;
  ModPlayer& operator=(const ModPlayer&) = delete;

  // Loads "gamedata\music\<fileName>" and its chunks, replacing any module that is loaded.
  void startMusic(std::string_view fileName);
  void stopMusic();
  // Once the chunk queued last has begun, queues the next one a chunk length (less 10 ms)
  // after it on the device clock, cutting the one before on the same frame.
  void musicTick(int64_t counterNow);

  std::unique_ptr<SoundRecord> chunks[kMaxModuleChunks];
  int32_t chunkCount = 0;
  int32_t orderCount = 0;
  SgmOrderEntry orderList[kMaxOrderEntries] = {};
  int32_t orderPosition = 0;
  int32_t repeatStep = 0;  // -1 before the first step
  int64_t counterFrequency = 0;
  int64_t stepInterval = 0;
  int64_t lastStepTime = 0;        // counter value of the tick that queued the last start
  uint32_t lastChunkDuration = 0;  // ms
  bool musicLoaded = false;

  // The schedule on the device clock: start k after `scheduleBase` is due at scheduleBase plus
  // k step intervals in output frames, rounded, so lateness never adds up.
  uint64_t scheduleBase = 0;
  int64_t stepsFromBase = 0;
  bool startQueued = false;  // a start has been queued at `queuedStart` (it may have begun)
  uint64_t queuedStart = 0;

 private:
  struct StepState {
    int32_t orderPosition, repeatStep;
    uint64_t scheduleBase;
    int64_t stepsFromBase;
    bool startQueued;
    uint64_t queuedStart;
  };
  StepState stepState() const;
  void restore(const StepState& s);
  int64_t framesFor(int64_t steps) const;
  SoundRecord* chunkOf(int orderEntry) const;
  void releaseChunks();

  StepState beforeQueued_{};  // what the queued step changed, to take it back

  SndClass& owner_;
};

}  // namespace hxd
