/*
 * Loads the numbered effects into device buffers and plays them with a pan and volume worked out
 * from the game's inputs. The device has to be opened with init() or initOffline() before
 * loadEffects() fills the slots; a slot whose file failed stays null and its number is silent. A
 * request goes from the free playSound() to the global object, through a variant choice for two of
 * the numbers, to acquireBuffer(), which picks the copy to use, and then to the device. A record
 * owns its buffers, so resetting its pointer releases them, and shutDown() does that before it
 * closes the device.
 */
#include "audio/snd_class.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "audio/sound_messages.h"
#include "audio/wave_file.h"
#include "common/c_random.h"
#include "common/options_file.h"
#include "common/path_lookup.h"
#include "platform/counter.h"
#include "platform/sound_device.h"

namespace hxd {

SndClass sndClass;

// A sound's number is its position here, so entries cannot be reordered: playVariant() relies on
// 7, 13 and 14 being explosions and 15 to 17 hull hits. The table needs its full 32 entries, as a
// missing one would have a null file name, which loadEffects() would append to a string.
const SoundTableEntry kSoundTable[kSoundCount] = {
    {"weapon2.wav", 5},     {"weapon5.wav", 5},  {"weapon4.wav", 5},
    {"weapon6.wav", 5},     {"weapon7.wav", 5},  {"empty.wav", 1},
    {"emptynuke.wav", 1},   {"expl1.wav", 4},    {"collected.wav", 4},
    {"menymove.wav", 2},    {"menysel.wav", 1},  {"sclick.wav", 2},
    {"game loaded.wav", 1}, {"expln1.wav", 4},   {"expln2.wav", 4},
    {"hullhit1.wav", 4},    {"hullhit2.wav", 4}, {"hullhit3.wav", 4},
    {"teleport.wav", 4},    {"nuke.wav", 2},     {"enemyfire.wav", 5},
    {"game over.wav", 1},   {"go.wav", 1},       {"extralife.wav", 1},
    {"last life.wav", 1},   {"ammo.wav", 1},     {"shield.wav", 1},
    {"power cube.wav", 1},  {"no ammo.wav", 1},  {"nuke holder empty.wav", 1},
    {"extra life.wav", 1},  {"power up.wav", 1},
};

namespace {

constexpr int kExplosion = 7;
constexpr int kHullHit = 15;
constexpr const char* kWaveMissing =
    "SndClass: Couldn't load wave -> file missing of corrupt!\n Please reinstall!";

// Pan and volume inputs become hundredths of a decibel: input x -5, truncated. A pan beyond the
// device's range is held at the nearest end (the device would refuse it outright).
int32_t panFromInput(float panInput) {
  // An input of 120 becomes -600, towards the left, and -60 becomes 300. The tests run on the
  // double because converting a NaN or an out-of-range value to int32_t is undefined.
  const double v = std::trunc(double(panInput) * -5.0);
  if (std::isnan(v)) return kSoundPanCentre;
  if (v < kSoundPanLeft) return kSoundPanLeft;
  if (v > kSoundPanRight) return kSoundPanRight;
  return int32_t(v);
}

// Not below silence. A negative distance input gives a volume above full level, which the
// device refuses, keeping the buffer's previous volume.
int32_t volumeFromDistance(float distanceInput) {
  // A distance of 300 gives -1500, which is 15 dB down.
  const double v = std::trunc(double(distanceInput) * -5.0);
  if (std::isnan(v)) return kSoundVolumeFull;
  if (v < kSoundVolumeSilent) return kSoundVolumeSilent;
  if (v > 0.0) return 1;  // refused by the device, whatever the size
  return int32_t(v);
}

// The message boxes never say which sound failed or why; standard error does.
void reportSoundFile(std::string_view path, const char* why) {
  // A string_view need not be zero-terminated, so the length goes along with the pointer.
  std::fprintf(stderr, "hxd: sound file %.*s: %s\n", int(path.size()), path.data(), why);
}

// Buffers are reused, and one that last played a spatial sound still has that pan and volume, so
// both are set back before it starts.
void playCentred(SoundBuffer* b) {
  soundBufferSetPan(b, kSoundPanCentre);
  soundBufferSetVolume(b, kSoundVolumeFull);
  soundBufferPlay(b);
}

SoundFormat deviceFormat(const WaveFormat& w) {
  SoundFormat f;
  f.formatTag = w.formatTag;
  f.channels = w.channels;
  f.samplesPerSec = w.samplesPerSec;
  f.blockAlign = w.blockAlign;
  f.bitsPerSample = w.bitsPerSample;
  return f;
}

}  // namespace

// The record owns these raw pointers. A copied record would release them a second time, which is
// why copying is deleted.
SoundRecord::~SoundRecord() {
  for (SoundBuffer* b : buffers) {
    soundBufferStop(b);
    soundBufferSetPosition(b, 0);
    soundBufferRelease(b);
  }
}

SndClass::SndClass() = default;

SndClass::~SndClass() { shutDown(); }

void SndClass::shutDown() {
  if (!deviceAvailable) return;
  // The buffers were made by the open device, so they are released before it closes.
  releaseAll();
  soundDeviceClose();
  deviceAvailable = false;
}

void SndClass::releaseAll() {
  for (auto& s : sounds_) releaseSound(s);
  if (modPlayer.musicLoaded) modPlayer.stopMusic();
}

bool SndClass::init(PlatformWindow* mainWindow) {
  // Set before the early return, so a second init() can change the owner of the message boxes
  // without reopening the device.
  mainWindow_ = mainWindow;
  if (deviceAvailable) return true;
  const bool opened = soundDeviceOpen();
  deviceAvailable = effectsEnabled = opened;
  musicEnabled = false;
  applyVolumes(gOptions);
  return opened;
}

float volumeGain(int percent) {
  if (percent <= 0) return 0.0f;
  if (percent >= kVolumeFullPercent) return 1.0f;
  // 50 percent gives 0.25, about 12 dB down. A negative percent would square to a positive gain,
  // hence the test against 0 above.
  const float f = float(percent) / float(kVolumeFullPercent);
  return f * f;
}

// Sets the gain of the two groups and leaves the buffers' own volumes as they are, so the volume a
// sound got from its distance is kept.
void SndClass::applyVolumes(const OptionsFile& options) {
  soundDeviceSetGroupGain(
      kSoundGroupMusic,
      volumeGain(options.getInt(kOptionMusicVolume, kVolumeFullPercent, 0, kVolumeFullPercent)));
  soundDeviceSetGroupGain(
      kSoundGroupEffects,
      volumeGain(options.getInt(kOptionEffectsVolume, kVolumeFullPercent, 0, kVolumeFullPercent)));
}

// Unlike init(), this does not apply the option volumes, so the mix does not depend on the
// player's settings unless applyVolumes() is called.
bool SndClass::initOffline(uint32_t outputRate) {
  if (deviceAvailable) return true;
  const bool opened = soundDeviceOpenOffline(outputRate);
  deviceAvailable = effectsEnabled = opened;
  musicEnabled = false;
  return opened;
}

void SndClass::showMessage(std::string_view text, bool ownedByWindow) {
  if (messageHook) {
    messageHook(text, "Error", ownedByWindow);
    return;
  }
  showSoundMessage(text, "Error", ownedByWindow ? mainWindow_ : nullptr);
}

void SndClass::loadEffects() {
  if (!deviceAvailable) {
    effectsEnabled = false;
    return;
  }
  // All old records go before the first file is loaded, so the old and new sets never hold device
  // buffers at the same time.
  for (auto& s : sounds_) releaseSound(s);
  for (int i = 0; i < kSoundCount; ++i) {
    std::string path = std::string("gamedata\\wav\\") + kSoundTable[i].file;
    sounds_[i] = loadSound(path, kSoundTable[i].copies);
  }
  // Set even when some files failed, since playSound() skips empty slots.
  effectsEnabled = true;
}

bool SndClass::readCounterFrequency(int64_t& ticksPerSecond) const {
  // 0 means that no caller has set a frequency. A negative one still takes precedence over the
  // platform's counter and is reported as no counter.
  if (counterFrequency_ != 0) {
    ticksPerSecond = counterFrequency_;
    return ticksPerSecond > 0;
  }
  return queryCounterFrequency(ticksPerSecond) && ticksPerSecond > 0;
}

const SoundRecord* SndClass::sound(int number) const {
  if (number < 0 || number >= kSoundCount) return nullptr;
  return sounds_[number].get();
}

std::unique_ptr<SoundRecord> SndClass::loadSound(std::string_view path, int copies,
                                                 uint32_t* durationMs) {
  // A file that cannot be opened gets the message box; one that is there but unusable stays
  // silent on the screen, and its reason goes to standard error.
  std::string image;
  std::string why;
  ParsedWave wave;
  const WaveFileRead read = readWaveFile(path, image, wave, &why);
  if (read != WaveFileRead::ok) {
    reportSoundFile(path, why.c_str());
    if (read == WaveFileRead::cannotOpen) showMessage(kWaveMissing, false);
    return nullptr;
  }

  auto record = std::make_unique<SoundRecord>();
  const auto* samples = reinterpret_cast<const uint8_t*>(image.data()) + wave.dataOffset;
  // The file image is gone when this call returns, so the record takes its own copy for
  // restoreIfLost() to write back.
  record->keptData.assign(samples, samples + wave.dataSize);
  record->dataSize = wave.dataSize;
  // At least 1, because acquireBuffer() takes an index modulo copies.
  record->copies = copies < 1 ? 1 : copies;
  record->current = 0;
  if (durationMs) {
    // In 64 bits: a 32-bit product would wrap for sounds longer than about 24 s of CD audio.
    const uint32_t rate = wave.format.avgBytesPerSec;
    *durationMs = rate ? uint32_t(uint64_t(wave.dataSize) * 1000u / rate) : 0;
  }

  SoundBuffer* first = soundBufferCreate(deviceFormat(wave.format), wave.dataSize);
  if (!first) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "the sound device takes no buffer of its format (tag %u, %u channels, %u Hz, "
                  "%u bits, %u bytes)",
                  unsigned(wave.format.formatTag), unsigned(wave.format.channels),
                  unsigned(wave.format.samplesPerSec), unsigned(wave.format.bitsPerSample),
                  unsigned(wave.dataSize));
    reportSoundFile(path, text);
    return nullptr;
  }
  // Stored before it is written, so that a failed write releases it through the record's
  // destructor.
  record->buffers.push_back(first);
  // This comes before the duplicates are made: they are not written themselves and rely on the
  // samples of this first buffer.
  if (!soundBufferWrite(first, 0, record->keptData.data(), record->dataSize)) {
    reportSoundFile(path, "its samples could not be written to the sound device");
    return nullptr;
  }
  for (int i = 1; i < record->copies; ++i) {
    SoundBuffer* b = soundBufferDuplicate(first);
    if (!b) {
      // Without a duplicate, an independent buffer is made and filled instead. If that write
      // fails, it is released here, as the record does not hold it yet.
      b = soundBufferCreate(deviceFormat(wave.format), wave.dataSize);
      if (b && !soundBufferWrite(b, 0, record->keptData.data(), record->dataSize)) {
        soundBufferRelease(b);
        b = nullptr;
      }
    }
    if (!b) {
      reportSoundFile(path, "the sound device takes no further copy of it");
      return nullptr;  // the record's destructor releases what was made
    }
    record->buffers.push_back(b);
  }
  return record;
}

// Takes the copy used last if it has finished, otherwise the next one in turn: with 5 copies, 4 is
// followed by (4 + 1) % 5 = 0. Taken in turn, that next copy is the one started longest ago, so it
// is the one cut short when it still plays too. The number of buffers has to equal copies, which
// loadSound() ensures for the records it returns.
SoundBuffer* SndClass::acquireBuffer(SoundRecord& record) {
  if (record.buffers.empty()) return nullptr;
  SoundBuffer* b = record.buffers[record.current];
  if (soundBufferIsPlaying(b)) {
    if (record.copies == 1) return nullptr;
    record.current = (record.current + 1) % record.copies;
    b = record.buffers[record.current];
    if (soundBufferIsPlaying(b)) {
      soundBufferStop(b);
      soundBufferSetPosition(b, 0);
    }
  }
  return restoreIfLost(record, b);
}

SoundBuffer* SndClass::restoreIfLost(SoundRecord& record, SoundBuffer* buffer) {
  if (buffer && soundBufferIsLost(buffer)) {
    if (!soundBufferRestore(buffer)) return nullptr;
    // The whole sound is refilled from the kept samples, so the file is not read again.
    soundBufferWrite(buffer, 0, record.keptData.data(), record.dataSize);
  }
  return buffer;
}

void SndClass::releaseSound(std::unique_ptr<SoundRecord>& record) { record.reset(); }

void SndClass::playVariant(int first, bool spatial, float panInput) {
  static constexpr int kExplosions[3] = {kExplosion, 13, 14};
  static constexpr int kHullHits[3] = {kHullHit, 16, 17};
  // nextRandom() must not be negative here, as the remainder indexes the tables.
  const int pick = nextRandom() % 3;
  const int v = first == kExplosion ? kExplosions[pick] : kHullHits[pick];
  SoundRecord* s = sounds_[v].get();
  if (!s) return;
  SoundBuffer* b = acquireBuffer(*s);
  if (!b) return;
  if (spatial) {
    soundBufferSetPan(b, panFromInput(panInput));
    soundBufferPlay(b);
  } else {
    playCentred(b);
  }
}

void SndClass::playSound(int number, bool spatial, float panInput, float distanceInput) {
  if (!effectsEnabled) return;
  if (number < 0 || number >= kSoundCount) return;
  // A hull hit is replaced by its variant, so one sound is heard: 15, 16 or 17.
  if (number == kHullHit) {
    playVariant(kHullHit, spatial, panInput);
    return;
  }
  // An explosion goes on after its variant, so two sounds are started: with pick 2, sounds 14 and
  // 7. With pick 0 both are sound 7, and the second takes another copy while the first plays.
  if (number == kExplosion) playVariant(kExplosion, spatial, panInput);

  SoundRecord* s = sounds_[number].get();
  if (!s) return;
  SoundBuffer* b = acquireBuffer(*s);
  if (!b) return;
  if (!spatial) {
    playCentred(b);
    return;
  }
  soundBufferSetPan(b, panFromInput(panInput));
  if (distanceInput != 0.0f) soundBufferSetVolume(b, volumeFromDistance(distanceInput));
  soundBufferPlay(b);
}

PlaySoundListener playSoundListener = nullptr;

// The listener gets the request as made, before the range check and the variant choice: for a hull
// hit it hears 15, even when 16 or 17 is played.
void playSound(int number, bool spatial, float panInput, float distanceInput) {
  if (playSoundListener) playSoundListener(number, spatial, panInput, distanceInput);
  sndClass.playSound(number, spatial, panInput, distanceInput);
}

}  // namespace hxd
