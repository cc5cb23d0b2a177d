// Asynchronous WAV playing, heard through SDL's disk audio driver: a new sound cuts off the one
// that plays, and without a device everything stays silent.
#include "platform/async_wave.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/le_bytes.h"
#include "tests/launcher/support/launcher_fixture.h"

namespace hxd {
namespace {

// A 16-bit PCM WAV holding one constant value: easy to find again in the mixed output.
std::string constantWave(int rate, int channels, int frames, int16_t value) {
  std::string data;
  for (int i = 0; i < frames * channels; ++i) appendU16LE(data, uint16_t(value));
  std::string s = "RIFF";
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
  // data header make 36. For 100 mono frames the data is 200 bytes and the field holds 236.
  appendU32LE(s, uint32_t(36 + data.size()));
  s += "WAVEfmt ";
  appendU32LE(s, 16);
  appendU16LE(s, 1);
  appendU16LE(s, uint16_t(channels));
  appendU32LE(s, uint32_t(rate));
  appendU32LE(s, uint32_t(rate * channels * 2));
  appendU16LE(s, uint16_t(channels * 2));
  appendU16LE(s, 16);
  s += "data";
  appendU32LE(s, uint32_t(data.size()));
  return s + data;
}

// Sets an environment variable for one scope, then restores the old value or removes the variable.
// It keeps the name pointer without copying the text, so the name must outlive the object; the
// tests pass literals.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv(), which may invalidate the pointer from getenv().
    // had_ tells a variable that was set but empty from one that was not set.
    if (const char* old = getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(AsyncWave, NewSoundReplacesThePlayingOne) {
  test::TempDir dir;
  const int kRate = 44100;
  dir.write("long.wav", constantWave(kRate, 2, kRate * 6 / 10, 8000));    // 0.6 s
  dir.write("short.wav", constantWave(22050, 1, 22050 * 2 / 10, -8000));  // 0.2 s, converted
  const std::string raw = (dir.path() / "out.raw").string();
  {
    // Both variables are set before the player is built, and reverse destruction removes the
    // player before they are restored.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", raw);
    AsyncWavePlayer player;
    ASSERT_TRUE(player.deviceOpen());
    ASSERT_TRUE(player.play(dir.path() / "long.wav"));
    EXPECT_TRUE(player.playing());  // returned while the sound plays
    // At 150 ms the 0.6 s sound is well short of its end, so the next play() has something to cut
    // off.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_TRUE(player.play(dir.path() / "short.wav"));
    // Gives up after about 2 s, so a player that stays busy fails the test instead of hanging it.
    for (int i = 0; i < 200 && player.playing(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(player.playing());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 4u);
  size_t longFrames = 0, shortFrames = 0, longAfterShort = 0;
  // 16-bit stereo frames; the resampler leaves the converted sound a little off its value
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    const int16_t left = readI16LE(reinterpret_cast<const uint8_t*>(&bytes[i]));
    // The left sample alone tells the sounds apart; silence falls in neither band.
    if (std::abs(left - 8000) <= 100) {
      ++longFrames;
      if (shortFrames) ++longAfterShort;
    } else if (std::abs(left + 8000) <= 100) {
      ++shortFrames;
    }
  }
  EXPECT_GT(longFrames, 0u);
  EXPECT_LT(longFrames, size_t(kRate) * 6 / 10);                // cut off before its end
  // 0.2 s at the output rate is 8820 frames, twice the 4410 in the file; the tolerance is 441.
  EXPECT_NEAR(double(shortFrames), kRate * 0.2, kRate * 0.01);  // played whole
  EXPECT_EQ(longAfterShort, 0u);
}

TEST(AsyncWave, SilentWithoutDeviceOrReadableFile) {
  test::TempDir dir;
  dir.write("click.wav", constantWave(22050, 1, 100, 1000));
  dir.write("bad.wav", "RIFF but not really a wave file");
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    AsyncWavePlayer player;
    EXPECT_FALSE(player.deviceOpen());
    EXPECT_FALSE(player.play(dir.path() / "click.wav"));
    EXPECT_FALSE(player.playing());
    player.stop();
  }
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AsyncWavePlayer player;
    ASSERT_TRUE(player.deviceOpen());
    // The failing calls come first, to show that they leave the player able to play the good file
    // afterwards.
    EXPECT_FALSE(player.play(dir.path() / "missing.wav"));
    EXPECT_FALSE(player.play(dir.path() / "bad.wav"));
    EXPECT_FALSE(player.playing());
    EXPECT_TRUE(player.play(dir.path() / "click.wav"));
    player.stop();
    EXPECT_FALSE(player.playing());
  }
}

}  // namespace
}  // namespace hxd
