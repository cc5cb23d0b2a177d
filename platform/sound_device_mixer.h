#pragma once
// Inside the sound device: the buffer pool and the mixer, shared by the output driver and the
// offline renderer. Nothing outside platform/ includes this.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound_device.h"

namespace hxd {

class SoundBuffer {
 public:
  bool active = false;
  SoundFormat format;
  uint32_t bytes = 0;
  uint32_t frames = 0;  // whole frames in `bytes`
  std::shared_ptr<std::vector<uint8_t>> samples;
  uint64_t position = 0;  // frames, 32.32 fixed point
  uint64_t step = 0;      // source frames per output frame, 32.32
  bool playing = false;
  bool lost = false;
  int32_t volume = kSoundVolumeFull;
  int32_t pan = kSoundPanCentre;
  int group = kSoundGroupEffects;
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  uint64_t startAt = kNever;  // output frames of the device clock
  uint64_t stopAt = kNever;

  static constexpr uint64_t kNever = ~uint64_t(0);
};

class SoundMixer {
 public:
  SoundMixer(uint32_t outputRate, bool offline) : outputRate(outputRate), offline(offline) {}
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Mixes `frames` stereo frames into `out`; takes the lock.
  void mix(int16_t* out, size_t frames);

  uint32_t outputRate;  // fixed before the first buffer is made
  const bool offline;
  std::mutex lock;  // between the game's calls and the output thread
  SoundBuffer pool[kSoundDeviceMaxBuffers];
  uint64_t clock = 0;  // output frames mixed so far

 private:
  static constexpr size_t kChunkFrames = 512;
  void mixScheduled(SoundBuffer& b, size_t frames);
  void limit(int16_t* out, size_t frames);

  float accum_[2 * kChunkFrames] = {};
  // The limiter: the held and released peak level of the sum, never below the knee.
  float envelope_ = kSoundLimiterKnee;
  uint32_t holdLeft_ = 0;
  uint32_t holdFrames_ = 0;
  float release_ = 0;
  uint32_t limiterRate_ = 0;  // the rate the two above were worked out for
};

// The mixer from open to close; null while the device is closed.
extern SoundMixer* soundMixer;

// Turns hundredths of a decibel into a linear gain; -10000 and below are exact silence.
float soundGainFromHundredthsDb(int32_t hundredthsDb);

}  // namespace hxd
