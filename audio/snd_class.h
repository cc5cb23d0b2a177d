#pragma once
// The game's sound object: the sound device, the 32 numbered effects and, in its music part,
// the module player. One global instance, `sndClass`; only the main loop's thread calls it.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/mod_player.h"

namespace hxd {

class OptionsFile;
struct PlatformWindow;
class SoundBuffer;

constexpr int kSoundCount = 32;

// One loaded sound: its samples kept aside (to refill a lost buffer) and `copies` play buffers,
// the first made from the file, the others duplicating it. Destroying the record stops,
// rewinds and releases every buffer.
struct SoundRecord {
  std::vector<uint8_t> keptData;
  uint32_t dataSize = 0;
  int copies = 1;
  int current = 0;  // the buffer used last
  std::vector<SoundBuffer*> buffers;

  SoundRecord() = default;
  SoundRecord(const SoundRecord&) = delete;
  SoundRecord& operator=(const SoundRecord&) = delete;
  ~SoundRecord();
};

// The effect files by number, under "gamedata\wav\", with their number of play buffers.
struct SoundTableEntry {
  const char* file;
  int copies;
};
extern const SoundTableEntry kSoundTable[kSoundCount];

// The player's volumes, 0 to 100 %, on top of the on/off switches of the setup (which keep
// their meaning: off is off whatever the volume). 100 % is the level the game always had.
constexpr const char* kOptionMusicVolume = "sound.music-volume";
constexpr const char* kOptionEffectsVolume = "sound.effects-volume";
constexpr int kVolumeFullPercent = 100;
// The gain of a volume: the square of the fraction, so that the steps sound even.
float volumeGain(int percent);

class SndClass {
 public:
  SndClass();
  ~SndClass();
  // Releases every sound and closes the device; the destructor then has nothing left to do.
  void shutDown();
  SndClass(const SndClass&) = delete;
  SndClass& operator=(const SndClass&) = delete;

  // Opens the default sound device. True: effects on, music off until the setup file says so.
  // False: every flag stays clear and the game runs silent. The window owns the music messages.
  bool init(PlatformWindow* mainWindow = nullptr);
  // The same with a device that has no output: soundDeviceRender() pulls the mix (tests, tools).
  bool initOffline(uint32_t outputRate);

  void loadEffects();

  // Gives the music and the effects the player's volumes from the options.
  void applyVolumes(const OptionsFile& options);

  // Number 0..31; the pan and distance inputs count only when `spatial` (pan = input x -5,
  // volume = distance x -5, both in hundredths of a decibel). 7 and 15 pick a variant.
  void playSound(int number, bool spatial, float panInput, float distanceInput);

  // Loads a wave file (a game path) with `copies` play buffers; null when it is missing (with a
  // message) or does not parse or play (silently). `durationMs` receives the sound's length.
  std::unique_ptr<SoundRecord> loadSound(std::string_view path, int copies,
                                         uint32_t* durationMs = nullptr);
  // The buffer to play next, or null when a one-copy sound still plays or a lost buffer cannot
  // be restored.
  SoundBuffer* acquireBuffer(SoundRecord& record);
  // Gives a lost buffer of the record its memory and samples back; null when that fails.
  SoundBuffer* restoreIfLost(SoundRecord& record, SoundBuffer* buffer);
  void releaseSound(std::unique_ptr<SoundRecord>& record);

  // Music (the module player).
  void startMusic(std::string_view fileName) { modPlayer.startMusic(fileName); }
  void stopMusic() { modPlayer.stopMusic(); }
  void musicTick(int64_t counterNow) { modPlayer.musicTick(counterNow); }
  bool musicLoaded() const { return modPlayer.musicLoaded; }
  // Ticks per second of the counter that musicTick() is given, read by every startMusic():
  // the platform's high-resolution counter unless a caller that ticks with its own clock
  // (a test, a tool) sets another. False when there is none.
  void setCounterFrequency(int64_t ticksPerSecond) { counterFrequency_ = ticksPerSecond; }
  bool readCounterFrequency(int64_t& ticksPerSecond) const;

  const SoundRecord* sound(int number) const;

  bool deviceAvailable = false;
  bool effectsEnabled = false;
  bool musicEnabled = false;

  // Where messages go: null shows a message box (and writes standard error). Tests set it.
  using MessageHook = void (*)(std::string_view text, std::string_view caption, bool ownedByWindow);
  MessageHook messageHook = nullptr;
  void showMessage(std::string_view text, bool ownedByWindow);

  ModPlayer modPlayer{*this};

 private:
  void playVariant(int first, bool spatial, float panInput);
  void releaseAll();

  std::unique_ptr<SoundRecord> sounds_[kSoundCount];
  PlatformWindow* mainWindow_ = nullptr;
  int64_t counterFrequency_ = 0;
};

extern SndClass sndClass;

// The form the game code calls: plays through the global sound object.
void playSound(int number, bool spatial, float panInput, float distanceInput);

// Hears every playSound() request before it is played, whether or not sound is on; null by
// default. Lets tests and tools see which effects the game asks for.
using PlaySoundListener = void (*)(int number, bool spatial, float panInput, float distanceInput);
extern PlaySoundListener playSoundListener;

}  // namespace hxd
