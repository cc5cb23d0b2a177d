// One trip through a real SDL output driver: the disk driver writes the mixed stream to a file,
// which is kept as an artefact (raw 16-bit stereo at the device rate).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/sgm_file.h"
#include "audio/snd_class.h"
#include "audio/wave_file.h"
#include "platform/sound_device.h"
#include "tests/audio/support/audio_fixture.h"

namespace hxd {
namespace {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// Plays a quarter second of a 441 Hz tone at amplitude 12000 through the disk driver with the
// given pan input; returns the energy per frame of each side and the rate.
struct SideEnergy {
  double left = 0, right = 0;
  uint32_t rate = 0;
};

SideEnergy playThroughDisk(const std::string& raw, float panInput) {
  SideEnergy e;
  std::remove(raw.c_str());
  testing_audio::ScratchGameDir dir;
  std::vector<int16_t> tone(22050 / 4);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = int16_t(12000 * std::sin(2 * M_PI * 441.0 * double(i) / 22050.0));
  dir.write("gamedata/wav/ammo.wav", writePcm16Wave(1, 22050, tone));
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", raw);
    SndClass snd;
    snd.messageHook = [](std::string_view, std::string_view, bool) {};
    if (!snd.init()) {
      ADD_FAILURE() << "the disk driver did not open";
      return e;
    }
    e.rate = soundDeviceOutputRate();
    snd.loadEffects();
    if (!snd.sound(25)) {
      ADD_FAILURE() << "the tone did not load";
      return e;
    }
    snd.playSound(25, true, panInput, 0);
    // The disk driver runs at the pace of a real device.
    SoundBuffer* b = snd.sound(25)->buffers[0];
    for (int i = 0; i < 100 && soundBufferIsPlaying(b); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(soundBufferIsPlaying(b));
  }
  EXPECT_FALSE(soundDeviceIsOpen());

  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t frames = bytes.size() / 4;
  EXPECT_GE(frames, size_t(e.rate / 4)) << "the whole sound was written";
  for (size_t i = 0; i < frames; ++i) {
    int16_t l, r;
    std::memcpy(&l, &bytes[4 * i], 2);
    std::memcpy(&r, &bytes[4 * i + 2], 2);
    e.left += double(l) * l;
    e.right += double(r) * r;
  }
  // Per frame of the quarter second the tone lasts.
  e.left /= double(e.rate) / 4;
  e.right /= double(e.rate) / 4;
  return e;
}

TEST(SoundDeviceDisk, PannedSoundReachesTheOutputOnItsSide) {
  const double full = 12000.0 * 12000.0 / 2;  // a sine's mean square
  const double fiveDbDown = full * std::pow(10.0, -0.5);
  struct Case {
    const char* name;
    float panInput;
    double left, right;
  } cases[] = {
      {"right", -2000, 0, full},
      {"left_5db", 100, full, fiveDbDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SideEnergy e = playThroughDisk(
        std::string(HXD_ARTIFACT_DIR) + "/sound_device_disk_" + c.name + ".raw", c.panInput);
    EXPECT_NEAR(e.left, c.left, full / 20);
    EXPECT_NEAR(e.right, c.right, full / 20);
    if (c.left == 0) {
      EXPECT_EQ(e.left, 0.0);  // not just quiet: nothing at all
    }
    if (c.right == 0) {
      EXPECT_EQ(e.right, 0.0);
    }
  }
}

// The music through the real output thread, whose clock runs on its own: ticks at an uneven
// 20 to 60 ms, chunks of 300 ms with 10 ms of silent tail. The recording may hold no silence
// from the first chunk to the last.
TEST(SoundDeviceDisk, MusicJoinsWithoutSilenceOnTheOutputThread) {
  const std::string raw = std::string(HXD_ARTIFACT_DIR) + "/sound_device_disk_music.raw";
  std::remove(raw.c_str());
  testing_audio::ScratchGameDir dir;
  for (int c = 0; c < 2; ++c) {
    std::vector<int16_t> chunk(size_t(22050 * 0.310) + 1, 0);
    for (size_t i = 0; i < size_t(22050 * 0.300); ++i)
      chunk[i] = int16_t(3000 + 1000 * c + int(i % 100) * 10);
    dir.write("gamedata/music/m" + std::to_string(c) + ".wav", writePcm16Wave(1, 22050, chunk));
  }
  dir.write("gamedata/music/m.SGM",
            writeSgm(testing_audio::makeModule({"m0.wav", "m1.wav"}, {{0, 1}, {1, 1}})));
  uint32_t rate = 0;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", raw);
    SndClass snd;
    snd.messageHook = [](std::string_view text, std::string_view, bool) { ADD_FAILURE() << text; };
    ASSERT_TRUE(snd.init());
    rate = soundDeviceOutputRate();
    snd.setCounterFrequency(1'000'000'000);  // the ticks below are in nanoseconds
    snd.musicEnabled = true;
    snd.startMusic("m.SGM");
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500);
         ++i) {
      snd.musicTick(std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + (i * 17) % 41));
    }
    snd.stopMusic();
  }
  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> left(bytes.size() / 4);
  for (size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], &bytes[4 * i], 2);
  size_t first = 0, last = left.size();
  while (first < last && left[first] == 0) ++first;
  while (last > first && left[last - 1] == 0) --last;
  ASSERT_GT(last - first, size_t(rate)) << "a second of music at least";
  size_t run = 0, longest = 0;
  for (size_t i = first; i < last; ++i) {
    run = left[i] == 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_EQ(longest, 0u) << "silent frames in a row";
}

}  // namespace
}  // namespace hxd
