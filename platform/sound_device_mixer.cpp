// The buffer operations and the mixer. Every operation holds the mixer lock for a few
// instructions only, so the output thread never waits long.
#include "platform/sound_device_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace hxd {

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
  if (f.blockAlign != f.channels * (f.bitsPerSample / 8)) return false;
  return f.samplesPerSec >= kMinRate && f.samplesPerSec <= kMaxRate;
}

// A handle is good when it points at an active entry of the open mixer's pool.
SoundBuffer* live(SoundBuffer* b) {
  if (!soundMixer || !b) return nullptr;
  SoundBuffer* first = soundMixer->pool;
  SoundBuffer* last = first + kSoundDeviceMaxBuffers;
  if (std::less<SoundBuffer*>()(b, first) || !std::less<SoundBuffer*>()(b, last)) return nullptr;
  return b->active ? b : nullptr;
}

SoundBuffer* freeEntry() {
  for (SoundBuffer& b : soundMixer->pool)
    if (!b.active) return &b;
  return nullptr;
}

void updateGains(SoundBuffer& b) {
  const float gain = soundGainFromHundredthsDb(b.volume);
  b.gainLeft = gain * (b.pan > 0 ? soundGainFromHundredthsDb(-b.pan) : 1.0f);
  b.gainRight = gain * (b.pan < 0 ? soundGainFromHundredthsDb(b.pan) : 1.0f);
}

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
    if (index >= count) {
      b.playing = false;
      b.position = 0;
      return;
    }
    const uint8_t* a = data + index * frameBytes;
    const uint8_t* n = index + 1 < count ? a + frameBytes : a;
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

void mixAny(SoundBuffer& b, float* acc, size_t frames) {
  const bool stereo = b.format.channels == 2;
  if (b.format.bitsPerSample == 8)
    stereo ? mixVoice<8, 2>(b, acc, frames) : mixVoice<8, 1>(b, acc, frames);
  else
    stereo ? mixVoice<16, 2>(b, acc, frames) : mixVoice<16, 1>(b, acc, frames);
}

}  // namespace

float soundGainFromHundredthsDb(int32_t hundredthsDb) {
  if (hundredthsDb <= kSoundVolumeSilent) return 0.0f;
  if (hundredthsDb == 0) return 1.0f;
  return std::pow(10.0f, float(hundredthsDb) / 2000.0f);
}

void SoundMixer::mix(int16_t* out, size_t frames) {
  std::lock_guard<std::mutex> guard(lock);
  while (frames > 0) {
    const size_t n = std::min(frames, kChunkFrames);
    std::fill(accum_, accum_ + 2 * n, 0.0f);
    for (SoundBuffer& b : pool)
      if (b.active && b.playing) mixAny(b, accum_, n);
    for (size_t i = 0; i < 2 * n; ++i) {
      const float v = std::nearbyint(accum_[i]);
      out[i] = int16_t(std::clamp(v, -32768.0f, 32767.0f));
    }
    out += 2 * n;
    frames -= n;
  }
}

bool soundDeviceOpenOffline(uint32_t outputRate) {
  if (soundMixer) return false;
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

void soundDeviceLoseBuffers() {
  if (!soundMixer) return;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  for (SoundBuffer& b : soundMixer->pool) {
    if (!b.active) continue;
    b.lost = true;
    b.playing = false;
    std::fill(b.samples->begin(), b.samples->end(), b.format.bitsPerSample == 8 ? 0x80 : 0);
  }
}

SoundBuffer* soundBufferCreate(const SoundFormat& format, uint32_t bytes) {
  if (!soundMixer || !playableFormat(format)) return nullptr;
  if (bytes < kMinBufferBytes || bytes > kMaxBufferBytes) return nullptr;
  // The samples are made before taking the lock: the output thread never waits on an allocation.
  auto samples = std::make_shared<std::vector<uint8_t>>(bytes, format.bitsPerSample == 8 ? 0x80 : 0);
  std::lock_guard<std::mutex> guard(soundMixer->lock);
  SoundBuffer* b = freeEntry();
  if (!b) return nullptr;
  *b = SoundBuffer{};
  b->format = format;
  b->bytes = bytes;
  b->frames = bytes / format.blockAlign;
  b->samples = std::move(samples);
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
  b->lost = original->lost;
  b->volume = original->volume;
  b->pan = original->pan;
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
  if (offset > b->bytes || bytes > b->bytes - offset) return false;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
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
}

void soundBufferSetPosition(SoundBuffer* buffer, uint32_t byteOffset) {
  SoundBuffer* b = live(buffer);
  if (!b) return;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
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
  return b && b->lost;
}

bool soundBufferRestore(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  if (!b) return false;
  std::lock_guard<std::mutex> guard(soundMixer->lock);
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
  return b ? b->volume : 0;
}

int32_t soundBufferPan(SoundBuffer* buffer) {
  SoundBuffer* b = live(buffer);
  return b ? b->pan : 0;
}

}  // namespace hxd
