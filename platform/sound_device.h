#pragma once
// The sound device: static buffers of PCM in their own format (8 or 16 bit, mono or stereo,
// any rate from 100 to 200000 Hz), duplicates sharing one buffer's samples, and a mixer that
// plays every started buffer once, resampled to the output rate, summed in floating point and
// held below full scale by a master limiter. The limiter leaves every frame whose level stays
// under kSoundLimiterKnee exactly as the sum made it, so one voice of ordinary level comes out
// bit for bit; above that it bends the level smoothly toward kSoundLimiterCeiling, which the
// output never reaches, and lets go again over a short release.
//
// Starts and stops can also be scheduled on the device's own clock (output frames mixed since
// it opened), so that a sound begins on its exact sample whenever the caller gets to ask:
// the music joins its chunks that way.
//
// Volume and pan are in hundredths of a decibel: volume 0 is full level and -10000 silence;
// pan -10000 is full left, +10000 full right, the other channel attenuated by |pan|. Values
// outside those ranges are refused and the previous value kept.
//
// Calls come from one thread (the game's); mixing happens on the output device's own thread,
// or on the caller's in soundDeviceRender() when the device was opened offline.
#include <cstddef>
#include <cstdint>

namespace hxd {

struct SoundFormat {
  uint16_t formatTag = 1;  // 1 = PCM; nothing else plays
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

constexpr int32_t kSoundVolumeFull = 0;
constexpr int32_t kSoundVolumeSilent = -10000;
constexpr int32_t kSoundPanLeft = -10000;
constexpr int32_t kSoundPanCentre = 0;
constexpr int32_t kSoundPanRight = 10000;
constexpr int kSoundDeviceMaxBuffers = 256;  // buffers and duplicates together
// In 16-bit sample units: 0.9 and 0.97 of full scale (-0.9 and -0.26 dBFS).
constexpr float kSoundLimiterKnee = 29491.0f;
constexpr float kSoundLimiterCeiling = 31785.0f;
// The level the limiter follows jumps to every new peak at once, stays there for the hold (so the
// gain does not flutter between the waves of one loud sound) and then falls back toward the knee
// exponentially, by a factor e every release time constant.
constexpr uint32_t kSoundLimiterHoldMs = 10;
constexpr uint32_t kSoundLimiterReleaseMs = 150;

class SoundBuffer;  // a handle; valid from create/duplicate until release or device close

// Opens the system's default output device (16-bit stereo). False when there is none; the
// caller then runs silent. Which SDL driver is used follows SDL_AUDIODRIVER; no fallback to a
// dummy driver happens here.
bool soundDeviceOpen();
// Opens the mixer without any output, at the given rate; soundDeviceRender() pulls the mix.
bool soundDeviceOpenOffline(uint32_t outputRate);
// Stops output and releases every buffer. Safe to call when nothing is open.
void soundDeviceClose();
bool soundDeviceIsOpen();
uint32_t soundDeviceOutputRate();  // 0 when closed

// Mixes the next `frames` frames of interleaved 16-bit stereo into `out` (offline device only;
// with a real device open it writes silence and advances nothing).
void soundDeviceRender(int16_t* out, size_t frames);

// The device's clock: output frames mixed since it opened, which is also the frame the next
// mix begins with. 0 while closed.
uint64_t soundDeviceClock();

// Makes every buffer report lost, as when another program takes the sound memory: playing
// stops and the samples read as silence until restored and written again. For tests of the
// refill path; nothing here ever loses a buffer on its own.
void soundDeviceLoseBuffers();

// Creates a static buffer of `bytes` bytes (4 up to 0x0FFFFFFF), filled with silence, volume 0,
// pan 0. Null when the format cannot be played, the size is out of range, no device is open or
// all buffers are in use.
SoundBuffer* soundBufferCreate(const SoundFormat& format, uint32_t bytes);
// A second buffer over the same samples with its own position, volume, pan and play state
// (volume and pan start as the original's). Null when out of buffers.
SoundBuffer* soundBufferDuplicate(SoundBuffer* original);
// Stops and forgets the buffer; the samples go when the last buffer sharing them goes.
void soundBufferRelease(SoundBuffer* buffer);

// Copies into the buffer's samples (what a lock, copy and unlock does). False when the range
// does not lie inside the buffer or the buffer is lost.
bool soundBufferWrite(SoundBuffer* buffer, uint32_t offset, const void* data, uint32_t bytes);

// Starts playing once from the current position; playing a buffer that plays changes nothing.
// At the end the buffer stops by itself and its position returns to 0. False when lost.
bool soundBufferPlay(SoundBuffer* buffer);
// Stops where it is; the position stays. Forgets a scheduled start or stop.
void soundBufferStop(SoundBuffer* buffer);

// Schedules a start from position 0 at output frame `frame` of the device clock (on the next
// frame mixed, if that one has gone). A buffer that plays until then is restarted there. It
// replaces a start scheduled before; the buffer reports playing only once it has begun. False
// when lost.
bool soundBufferPlayAt(SoundBuffer* buffer, uint64_t frame);
// Schedules a stop, with the position back at 0, at output frame `frame`. A start scheduled
// for the same frame happens after it, so one buffer can end and begin again on one frame.
void soundBufferStopAt(SoundBuffer* buffer, uint64_t frame);
// Forgets the scheduled start and stop; what plays now goes on.
void soundBufferCancelScheduled(SoundBuffer* buffer);
// The frame of the scheduled start; false when none is waiting.
bool soundBufferScheduledStart(SoundBuffer* buffer, uint64_t& frame);
// Moves the play position (bytes, rounded down to a whole frame, clamped to the size).
void soundBufferSetPosition(SoundBuffer* buffer, uint32_t byteOffset);
uint32_t soundBufferPosition(SoundBuffer* buffer);
bool soundBufferIsPlaying(SoundBuffer* buffer);
bool soundBufferIsLost(SoundBuffer* buffer);
// Gives a lost buffer its memory back (contents undefined until written). Always succeeds here.
bool soundBufferRestore(SoundBuffer* buffer);

bool soundBufferSetVolume(SoundBuffer* buffer, int32_t hundredthsDb);
bool soundBufferSetPan(SoundBuffer* buffer, int32_t hundredthsDb);
int32_t soundBufferVolume(SoundBuffer* buffer);
int32_t soundBufferPan(SoundBuffer* buffer);

// Groups of buffers with one gain each (the player's music and effects volumes), applied on top
// of every buffer's own volume and pan. A gain of 1 leaves the mix exactly as it was. Buffers
// start in the effects group (duplicates in their original's); gains stay across open and close.
enum : int { kSoundGroupEffects = 0, kSoundGroupMusic = 1, kSoundGroups = 2 };
void soundBufferSetGroup(SoundBuffer* buffer, int group);
void soundDeviceSetGroupGain(int group, float gain);  // clamped to 0..1
float soundDeviceGroupGain(int group);

}  // namespace hxd
