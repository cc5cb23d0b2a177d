// The buffer operations and the mixer. Every operation holds the mixer lock for a few
// instructions only, so the output thread never waits long.
#include "platform/sound_device_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace hxd {

// Keeps a fixed pool of voices and turns them into interleaved 16-bit stereo. A handle is a
// pointer into the open mixer's pool, so operations on a buffer check it with live() first, and
// those that change an entry do so under the lock. mix() works in short chunks: it clears the
// accumulator, adds the voices through mixScheduled() or mixAny(), lets limit() write the output
// and then advances the clock that schedules are measured against. Gains are worked out when
// volume, pan or group changes, so the sample loop only multiplies.
SoundMixer* soundMixer = nullptr;

namespace {

constexpr uint32_t kMinBufferBytes = 4;
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;

bool playableFormat(const SoundFormat& f) {
  if (f.formatTag != 1) return false;
  if (f.channels != 1 && f.channels != 2) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
  // The frame size must match exactly, 4 bytes for 16-bit stereo for example, because mixVoice()
  // strides by its own computed frame size while positions are converted with blockAlign.
  if (f.blockAlign != f.channels * (f.bitsPerSample / 8)) return false;
  return f.samplesPerSec >= kMinRate && f.samplesPerSec <= kMaxRate;
}

// A handle is good when it points at an active entry of the open mixer's pool.
SoundBuffer* live(SoundBuffer* b) {
  if (!soundMixer || !b) return nullptr;
  SoundBuffer* first = soundMixer->pool;
  SoundBuffer* last = first + kSoundDeviceMaxBuffers;
  // std::less orders even pointers that belong to different objects, which the built-in comparison
  // does not promise, so a handle from elsewhere can be tested here before it is dereferenced.
  if (std::less<SoundBuffer*>()(b, first) || !std::less<SoundBuffer*>()(b, last)) return nullptr;
  return b->active ? b : nullptr;
}

// Needs an open mixer and the lock held by the caller; the entry counts as free until the caller
// sets active.
SoundBuffer* freeEntry() {
  for (SoundBuffer& b : soundMixer->pool)
    if (!b.active) return &b;
  return nullptr;
}

// Held outside SoundMixer so the values outlive closing the device.
float gGroupGain[kSoundGroups] = {1.0f, 1.0f};

// Pan only ever lowers the opposite side. Volume -600 gives about 0.501; with pan +2000 the right
// side keeps that and the left gets a tenth of it, 0.0501. Call it with the lock held once the
// buffer can be mixed, and after every change to volume, pan or group.
void updateGains(SoundBuffer& b) {
  const float gain = soundGainFromHundredthsDb(b.volume) * gGroupGain[b.group];
  b.gainLeft = gain * (b.pan > 0 ? soundGainFromHundredthsDb(-b.pan) : 1.0f);
  b.gainRight = gain * (b.pan < 0 ? soundGainFromHundredthsDb(b.pan) : 1.0f);
}

// Brings both widths to 16-bit units: an 8-bit 0 becomes -32768, 128 becomes 0 and 255 becomes
// 32512. 16-bit samples are put together from bytes, low byte first, so the data needs no
// alignment.
inline float sampleAt(const uint8_t* p, int bits) {
  if (bits == 8) return float((int(p[0]) - 128) * 256);
  return float(int16_t(uint16_t(p[0] | (p[1] << 8))));
}

// Adds one voice into the stereo accumulator; ends the voice when its last frame has been used.
template <int Bits, int Channels>
void mixVoice(SoundBuffer& b, float* acc, size_t frames) {
  constexpr int frameBytes = Channels * Bits / 8;
  constexpr int sampleBytes = Bits / 8;
  const uint8_t* data = b.samples->data();
  const uint64_t count = b.frames;
  const float gl = b.gainLeft, gr = b.gainRight;
  uint64_t pos = b.position;
  for (size_t i = 0; i < frames; ++i) {
    const uint64_t index = pos >> 32;
    // The end is noticed only when a frame past the last is asked for. A voice whose last frame
    // closes a block therefore still reports playing until the next mix, which adds nothing and
    // rewinds it.
    if (index >= count) {
      b.playing = false;
      b.position = 0;
      return;
    }
    const uint8_t* a = data + index * frameBytes;
    // The last frame is blended with itself, so nothing is read beyond the samples.
    const uint8_t* n = index + 1 < count ? a + frameBytes : a;
    // The low 32 bits of the position are the fraction between two frames. At 22050 Hz into 44100
    // the step is 0x80000000, so every second output frame lies halfway between neighbours; at
    // equal rates the fraction stays 0 and samples pass unchanged.
    const float t = float(uint32_t(pos)) * (1.0f / 4294967296.0f);
    float l = sampleAt(a, Bits);
    l += (sampleAt(n, Bits) - l) * t;
    float r = l;
    if constexpr (Channels == 2) {
      r = sampleAt(a + sampleBytes, Bits);
      r += (sampleAt(n + sampleBytes, Bits) - r) * t;
    }
    acc[2 * i] += l * gl;
    acc[2 * i + 1] += r * gr;
    pos += b.step;
  }
  b.position = pos;
}

// The format is chosen once per stretch, which keeps these branches out of the per-sample loop.
void mixAny(SoundBuffer& b, float* acc, size_t frames) {
  const bool stereo = b.format.channels == 2;
  if (b.format.bitsPerSample == 8)
    stereo ? mixVoice<8, 2>(b, acc, frames) : mixVoice<8, 1>(b, acc, frames);
  else stereo ? mixVoice<16, 2>(b, acc, frames) : mixVoice<16, 1>(b, acc, frames);
}

}  // namespace

float soundGainFromHundredthsDb(int32_t hundredthsDb) {
  // Without this case -10000 would still give 0.00001 instead of true silence.
  if (hundredthsDb <= kSoundVolumeSilent) return 0.0f;
  if (hundredthsDb == 0) return 1.0f;
  return std::pow(10.0f, float(hundredthsDb) / 2000.0f);
}

// Mixes one voice over the block that begins at `clock`, splitting it where a scheduled stop or
// start falls, so both land on their exact frame. Whatever is due at the current frame is done
// first; the next stretch is then measured from that frame and is never empty, so the split only
// ever moves forward, whatever the two schedules hold.
void SoundMixer::mixScheduled(SoundBuffer& b, size_t frames) {
  size_t done = 0;
  while (done < frames) {
    const uint64_t at = clock + done;
    // The stop goes before the start, so when both fall on one frame the voice is rewound and then
    // begins again. With clock 1000, a 512-frame block and both set to 1200, the first pass mixes
    // 200 frames, the second does the stop and the start and mixes the other 312.
    if (b.stopAt <= at) {
      b.playing = false;
      b.position = 0;
      b.stopAt = SoundBuffer::kNever;
    }
    if (b.startAt <= at) {
      b.position = 0;
      b.playing = true;
      b.startAt = SoundBuffer::kNever;
    }
    const uint64_t next = std::min(b.startAt, b.stopAt);  // after `at`, or never
    const size_t stretch = size_t(std::min<uint64_t>(next - at, frames - done));
    if (b.playing) mixAny(b, accum_ + 2 * done, stretch);
    done += stretch;
  }
}

// The master limiter, linked across both sides. The level it follows is the sum's peak, taken
// at once when it rises (so no frame can pass above the ceiling), held for kSoundLimiterHoldMs
// after the last frame that reached it and then let go exponentially (kSoundLimiterReleaseMs).
// While that level stays at the knee the frames pass untouched; above it the output level is bent
// along a tanh curve that meets the knee with slope 1 and flattens toward the ceiling.
void SoundMixer::limit(int16_t* out, size_t frames) {
  // Worked out on the first block, as limiterRate_ begins at 0. At 44100 Hz the hold is 441 frames
  // and the release factor about 0.99985 a frame.
  if (limiterRate_ != outputRate) {
    limiterRate_ = outputRate;
    holdFrames_ = uint32_t(uint64_t(outputRate) * kSoundLimiterHoldMs / 1000);
    release_ = std::exp(-1000.0f / (float(kSoundLimiterReleaseMs) * float(outputRate)));
  }
  constexpr float kWidth = kSoundLimiterCeiling - kSoundLimiterKnee;
  for (size_t i = 0; i < frames; ++i) {
    float l = accum_[2 * i], r = accum_[2 * i + 1];
    const float peak = std::max(std::abs(l), std::abs(r));
    if (peak >= envelope_) {  // the hold runs from the last frame at the level
      envelope_ = peak;
      holdLeft_ = holdFrames_;
    } else if (holdLeft_ > 0) {
      --holdLeft_;
    } else if (envelope_ > kSoundLimiterKnee) {
      // Taking the frame's own peak as a lower bound keeps the level from falling below what is
      // being output, and the knee is the floor where limiting ends. From 40000 the fall to the
      // knee takes about 46 ms after the hold.
      envelope_ = std::max({kSoundLimiterKnee, peak, envelope_ * release_});
    }
    if (envelope_ > kSoundLimiterKnee) {
      // A level of 32768 is 3277 above the knee; divided by the width of 2294 that is about 1.43,
      // whose tanh is 0.891, so the output level is near 31536 and the gain 0.962. Both sides get
      // the same gain, which keeps the stereo balance.
      const float level =
          kSoundLimiterKnee + kWidth * std::tanh((envelope_ - kSoundLimiterKnee) / kWidth);
      const float gain = level / envelope_;
      l *= gain;
      r *= gain;
    }
    // Rounds before narrowing, and clamps because converting an out-of-range float to an integer
    // is undefined.
    out[2 * i] = int16_t(std::clamp(std::nearbyint(l), -32768.0f, 32767.0f));
    out[2 * i + 1] = int16_t(std::clamp(std::nearbyint(r), -32768.0f, 32767.0f));
  }
}

void SoundMixer::mix(int16_t* out, size_t frames) {
  // One lock covers all chunks of the call, so changes made by the game's calls take effect
  // between calls to mix(), not inside one.
  std::lock_guard<std::mutex> guard(lock);
  while (frames > 0) {
    const size_t n = std::min(frames, kChunkFrames);
    std::fill(accum_, accum_ + 2 * n, 0.0f);
    for (SoundBuffer& b : pool) {
      if (!b.active) continue;
      // A voice with a schedule is visited even when it is not playing; otherwise its start would
      // never come due.
      if (b.startAt != SoundBuffer::kNever || b.stopAt != SoundBuffer::kNever) mixScheduled(b, n);
      else if (b.playing) mixAny(b, accum_, n);
    }
    limit(out, n);
    // Moves only after all voices are mixed, since mixScheduled() takes it as the first frame of
    // the chunk.
    clock += n;
    out += 2 * n;
    frames -= n;
  }
}

bool soundDeviceOpenOffline(uint32_t outputRate) {
  if (soundMixer) return false;
  // The lower bound also keeps the rate from being zero, which soundBufferCreate() divides by.
  if (outputRate < kMinRate || outputRate > kMaxRate) return false;
  soundMixer = new SoundMixer(outputRate, true);
  return true;
}

bool soundDeviceIsOpen() { return soundMixer != nullptr; }
uint32_t soundDeviceOutputRate() { return soundMixer ? soundMixer->outputRate : 0; }

void soundDeviceRender(int16_t* out, size_t frames) {
  if (soundMixer && soundMixer->offline) {
    soundMixer->mix(out, frames);
    return;
  }
  std::fill(out, out + 2 * frames, int16_t(0));
}

uint64_t soundDeviceClock() {
  if (!soundMixer) return 0;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  return soundMixer->clock;
}

void soundDeviceLoseBuffers() {
  if (!soundMixer) return;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  for (SoundBuffer& b : soundMixer->pool) {
    if (!b.active) continue;
    // The position is left alone, so a buffer restored and played again goes on from where it was.
    b.lost = true;
    b.playing = false;
    b.startAt = b.stopAt = SoundBuffer::kNever;
    std::fill(b.samples->begin(), b.samples->end(), b.format.bitsPerSample == 8 ? 0x80 : 0);
  }
}

SoundBuffer* soundBufferCreate(const SoundFormat& format, uint32_t bytes) {
  if (!soundMixer || !playableFormat(format)) return nullptr;
  if (bytes < kMinBufferBytes || bytes > kMaxBufferBytes) return nullptr;
  // The samples are made before taking the lock: the output thread never waits on an allocation.
  auto samples =
      std::make_shared<std::vector<uint8_t>>(bytes, format.bitsPerSample == 8 ? 0x80 : 0);
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  SoundBuffer* b = freeEntry();
  if (!b) return nullptr;
  *b = SoundBuffer{};
  b->format = format;
  b->bytes = bytes;
  // Bytes that do not fill a whole frame are never played: 10 bytes of 16-bit stereo give 2
  // frames. The 4-byte minimum guarantees at least one frame in every playable format.
  b->frames = bytes / format.blockAlign;
  b->samples = std::move(samples);
  // The rate is shifted up before dividing to keep 32 fraction bits; with the rate limits above
  // this fits easily in 64 bits.
  b->step = (uint64_t(format.samplesPerSec) << 32) / soundMixer->outputRate;
  updateGains(*b);
  b->active = true;
  return b;
}

SoundBuffer* soundBufferDuplicate(SoundBuffer* original) {
  if (!live(original)) return nullptr;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  SoundBuffer* b = freeEntry();
  if (!b) return nullptr;
  *b = SoundBuffer{};
  b->format = original->format;
  b->bytes = original->bytes;
  b->frames = original->frames;
  b->samples = original->samples;
  b->step = original->step;
  // The flag is copied, not shared: soundBufferRestore() clears it only for the handle it is
  // given, so each buffer over the same samples has to be restored itself. Position, play state
  // and schedules are not copied.
  b->lost = original->lost;
  b->volume = original->volume;
  b->pan = original->pan;
  b->group = original->group;
  updateGains(*b);
  b->active = true;
  return b;
}

void soundBufferRelease(SoundBuffer* buffer) {
  if (!live(buffer)) return;
  std::shared_ptr<std::vector<uint8_t>> last;
  {
    std::lock_guard<std::mutex> guard(soundMixer->lock);
    buffer->active = false;
    buffer->playing = false;
    last = std::move(buffer->samples);  // freed after the lock, if this was the last user
  }
}

bool soundBufferWrite(SoundBuffer* buffer, uint32_t offset, const void* data, uint32_t bytes) {
  SoundBuffer* b = live(buffer);
  if (!b || b->lost) return false;
  // Subtracting instead of adding offset and bytes avoids 32-bit wraparound. In a buffer of 100
  // bytes, 20 at offset 90 are refused because only 10 remain; zero bytes at offset 100 are
  // accepted.
  if (offset > b->bytes || bytes > b->bytes - offset) return false;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  // The copy is heard through every buffer sharing these samples, including ones already playing.
  if (bytes) std::memcpy(b->samples->data() + offset, data, bytes);
  return true;
}

bool soundBufferPlay(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  if (!b || b->lost) return false;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  b->playing = true;
  return true;
}

void soundBufferStop(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  if (!b) return;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  b->playing = false;
  b->startAt = b->stopAt = SoundBuffer::kNever;
}

bool soundBufferPlayAt(SoundBuffer* buffer, uint64_t frame) {
  SoundBuffer* b = live(buffer);
  if (!b || b->lost) return false;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  // The cap keeps kNever free to mean that nothing is scheduled.
  b->startAt = std::min(frame, SoundBuffer::kNever - 1);
  return true;
}

void soundBufferStopAt(SoundBuffer* buffer, uint64_t frame) {
  SoundBuffer* b = live(buffer);
  if (!b) return;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  b->stopAt = std::min(frame, SoundBuffer::kNever - 1);
}

void soundBufferCancelScheduled(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  if (!b) return;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  b->startAt = b->stopAt = SoundBuffer::kNever;
}

bool soundBufferScheduledStart(SoundBuffer* buffer, uint64_t& frame) {
  SoundBuffer* b = live(buffer);
  if (!b) return false;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  // Written even when no start is waiting, in which case the caller gets kNever; with a bad handle
  // it is left untouched.
  frame = b->startAt;
  return b->startAt != SoundBuffer::kNever;
}

void soundBufferSetPosition(SoundBuffer* buffer, uint32_t byteOffset) {
  SoundBuffer* b = live(buffer);
  if (!b) return;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  // Byte 10 of 16-bit stereo becomes frame 2. Setting the position to the very end is allowed; a
  // playing buffer then stops and rewinds at the next mix.
  const uint64_t frame = std::min<uint64_t>(byteOffset / b->format.blockAlign, b->frames);
  b->position = frame << 32;
}

uint32_t soundBufferPosition(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  if (!b) return 0;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  return uint32_t((b->position >> 32) * b->format.blockAlign);
}

bool soundBufferIsPlaying(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  if (!b) return false;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  return b->playing;
}

bool soundBufferIsLost(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  // Read without the lock, as mixing never changes this flag.
  return b && b->lost;
}

bool soundBufferRestore(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  if (!b) return false;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  // Only the flag changes: the buffer stays stopped, with its schedules gone, until it is started
  // again.
  b->lost = false;
  return true;
}

bool soundBufferSetVolume(SoundBuffer* buffer, int32_t hundredthsDb) {
  SoundBuffer* b = live(buffer);
  if (!b || hundredthsDb > kSoundVolumeFull || hundredthsDb < kSoundVolumeSilent) return false;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  b->volume = hundredthsDb;
  updateGains(*b);
  return true;
}

bool soundBufferSetPan(SoundBuffer* buffer, int32_t hundredthsDb) {
  SoundBuffer* b = live(buffer);
  if (!b || hundredthsDb < kSoundPanLeft || hundredthsDb > kSoundPanRight) return false;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  b->pan = hundredthsDb;
  updateGains(*b);
  return true;
}

int32_t soundBufferVolume(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  // A bad handle gives 0, the same value as full volume.
  return b ? b->volume : 0;
}

int32_t soundBufferPan(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  return b ? b->pan : 0;
}

void soundBufferSetGroup(SoundBuffer* buffer, int group) {
  SoundBuffer* b = live(buffer);
  if (!b || group < 0 || group >= kSoundGroups || b->group == group) return;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  b->group = group;
  updateGains(*b);
}

void soundDeviceSetGroupGain(int group, float gain) {
  if (group < 0 || group >= kSoundGroups) return;
  gain = gain < 0.0f ? 0.0f : (gain > 1.0f ? 1.0f : gain);
  // With no mixer there are no buffers to update; those created later pick the value up through
  // updateGains().
  if (!soundMixer) {
    gGroupGain[group] = gain;
    return;
  }
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  gGroupGain[group] = gain;
  // Each buffer carries the group gain already multiplied in, so a change has to be worked into
  // every active member: 0.5 over a volume of -600 gives about 0.25.
  for (SoundBuffer& b : soundMixer->pool)
    if (b.active && b.group == group) updateGains(b);
}

float soundDeviceGroupGain(int group) {
  return group >= 0 && group < kSoundGroups ? gGroupGain[group] : 0.0f;
}

}  // namespace hxd
