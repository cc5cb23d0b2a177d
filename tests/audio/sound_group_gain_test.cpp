// The player's music and effects volumes: one gain per group of buffers, on top of each buffer's
// own volume and pan, in the mixer's output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/snd_class.h"
#include "common/le_bytes.h"
#include "common/options_file.h"
#include "platform/sound_device.h"

namespace hxd {
namespace {

constexpr uint32_t kRate = 22050;

// Samples are laid down as little-endian 16-bit mono, so a frame is two bytes and four samples
// make an 8-byte buffer.
SoundBuffer* voice(const std::vector<int16_t>& samples) {
  SoundFormat f;
  f.channels = 1;
  f.samplesPerSec = kRate;
  f.bitsPerSample = 16;
  f.blockAlign = 2;
  std::string b;
  for (int16_t x : samples) appendU16LE(b, uint16_t(x));
  SoundBuffer* buf = soundBufferCreate(f, uint32_t(b.size()));
  EXPECT_NE(buf, nullptr);
  EXPECT_TRUE(soundBufferWrite(buf, 0, b.data(), uint32_t(b.size())));
  return buf;
}

// The output is interleaved stereo, so the left sample of frame i is at 2 * i. Each call moves the
// mix on, and the next call continues from the frame where this one stopped.
std::vector<int> left(size_t frames) {
  std::vector<int16_t> out(2 * frames);
  soundDeviceRender(out.data(), frames);
  std::vector<int> l;
  for (size_t i = 0; i < frames; ++i) l.push_back(out[2 * i]);
  return l;
}

class SoundGroupGain : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(soundDeviceOpenOffline(kRate)); }
  void TearDown() override {
    // Both gains go back to 1 here, so a value set by one test cannot carry over into the next one
    // in the same process.
    soundDeviceClose();
    soundDeviceSetGroupGain(kSoundGroupEffects, 1.0f);
    soundDeviceSetGroupGain(kSoundGroupMusic, 1.0f);
  }
};

// The two voices are never non-zero in the same frame: the first three frames show the effects
// gain and the fourth the music gain. With gains 0.5 and 1, 10000 becomes 5000 while 2000 stays
// 2000.
TEST_F(SoundGroupGain, EachGroupIsScaledByItsOwnGain) {
  // This buffer is given no group, so the test also relies on a new buffer belonging to the
  // effects.
  SoundBuffer* effect = voice({10000, -8000, 4000, 0});
  SoundBuffer* music = voice({0, 0, 0, 2000});
  soundBufferSetGroup(music, kSoundGroupMusic);
  const struct {
    float effects, music;
    std::vector<int> want;
  } cases[] = {
      {1.0f, 1.0f, {10000, -8000, 4000, 2000}},  // full: the mix as it always was
      {0.5f, 1.0f, {5000, -4000, 2000, 2000}},
      {1.0f, 0.25f, {10000, -8000, 4000, 500}},
      {0.0f, 0.0f, {0, 0, 0, 0}},
      {2.0f, -1.0f, {10000, -8000, 4000, 0}},  // held inside 0..1
  };
  for (const auto& c : cases) {
    soundDeviceSetGroupGain(kSoundGroupEffects, c.effects);
    soundDeviceSetGroupGain(kSoundGroupMusic, c.music);
    ASSERT_TRUE(soundBufferPlay(effect));
    ASSERT_TRUE(soundBufferPlay(music));
    std::vector<int> want = c.want;
    want.push_back(0);  // both voices end inside the render, ready for the next case
    EXPECT_EQ(left(5), want) << c.effects << " " << c.music;
  }
}

TEST_F(SoundGroupGain, TheGainComesOnTopOfVolumeAndReachesDuplicatesAndPlayingVoices) {
  SoundBuffer* b = voice(std::vector<int16_t>(64, 10000));
  // The volume is in hundredths of a decibel: -600 is -6 dB, a factor of 10^(-6/20) = 0.501, which
  // turns 10000 into 5012. Volume and group are both set before the duplicate is made, because the
  // copy is the one played.
  ASSERT_TRUE(soundBufferSetVolume(b, -600));  // about half
  soundBufferSetGroup(b, kSoundGroupMusic);
  SoundBuffer* copy = soundBufferDuplicate(b);
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(soundBufferPlay(copy));
  const int before = left(1)[0];
  EXPECT_NEAR(before, 5012, 2);
  // Only one of the copy's 64 frames has been rendered, so the new gain meets a voice in mid-play
  // and halves it to about 2506.
  soundDeviceSetGroupGain(kSoundGroupMusic, 0.5f);  // while it plays
  EXPECT_NEAR(left(1)[0], before / 2, 1) << "the duplicate is in its original's group";
}

TEST(SoundVolumes, OptionsGiveTheGainsAndNoOptionsLeaveFullLevel) {
  const struct {
    const char* text;
    float music, effects;
  } cases[] = {
      {"version = 1\n", 1.0f, 1.0f},
      {"version = 1\nsound.music-volume = 50\nsound.effects-volume = 0\n", 0.25f, 0.0f},
      {"version = 1\nsound.music-volume = 10\nsound.effects-volume = 100\n", 0.01f, 1.0f},
      {"version = 1\nsound.music-volume = 150\nsound.effects-volume = loud\n", 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    OptionsFile o;
    ASSERT_TRUE(o.parse(c.text));
    // The gain is the square of the percentage: 50 gives 0.5 * 0.5 = 0.25 and 10 gives 0.01. A
    // value of 150 or one that is not a number ends at full level.
    sndClass.applyVolumes(o);
    EXPECT_FLOAT_EQ(soundDeviceGroupGain(kSoundGroupMusic), c.music) << c.text;
    EXPECT_FLOAT_EQ(soundDeviceGroupGain(kSoundGroupEffects), c.effects) << c.text;
  }
  sndClass.applyVolumes(OptionsFile{});
  EXPECT_EQ(soundDeviceGroupGain(kSoundGroupMusic), 1.0f);
}

}  // namespace
}  // namespace hxd
