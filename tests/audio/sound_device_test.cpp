// The sound device's mixer, driven offline so that every output sample can be checked.
#include "platform/sound_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/le_bytes.h"

namespace hxd {
namespace {

constexpr uint32_t kRate = 22050;

SoundFormat pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
  SoundFormat f;
  f.channels = channels;
  f.samplesPerSec = rate;
  f.bitsPerSample = bits;
  f.blockAlign = uint16_t(channels * bits / 8);
  return f;
}

std::string bytes16(const std::vector<int16_t>& v) {
  std::string s;
  for (int16_t x : v) appendU16LE(s, uint16_t(x));
  return s;
}

class SoundDeviceTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(soundDeviceOpenOffline(kRate)); }
  void TearDown() override { soundDeviceClose(); }

  SoundBuffer* make16(const std::vector<int16_t>& samples, uint16_t channels = 1,
                      uint32_t rate = kRate) {
    std::string b = bytes16(samples);
    SoundBuffer* buf = soundBufferCreate(pcm(channels, rate, 16), uint32_t(b.size()));
    EXPECT_NE(buf, nullptr);
    EXPECT_TRUE(soundBufferWrite(buf, 0, b.data(), uint32_t(b.size())));
    return buf;
  }

  // Renders `frames` frames; returns left and right apart.
  struct Stereo {
    std::vector<int> left, right;
  };
  Stereo render(size_t frames) {
    std::vector<int16_t> out(2 * frames, 12345);
    soundDeviceRender(out.data(), frames);
    Stereo s;
    for (size_t i = 0; i < frames; ++i) {
      s.left.push_back(out[2 * i]);
      s.right.push_back(out[2 * i + 1]);
    }
    return s;
  }
};

TEST_F(SoundDeviceTest, PlaysOnceAtFullLevelThenStopsAndRewinds) {
  // Up to the limiter's knee a voice comes out sample for sample.
  SoundBuffer* b = make16({100, -200, 29491, -29491});
  EXPECT_FALSE(soundBufferIsPlaying(b));
  EXPECT_EQ(render(2).left, (std::vector<int>{0, 0}));  // nothing plays before play()

  ASSERT_TRUE(soundBufferPlay(b));
  Stereo s = render(6);
  EXPECT_EQ(s.left, (std::vector<int>{100, -200, 29491, -29491, 0, 0}));
  EXPECT_EQ(s.right, s.left);  // mono goes to both sides
  EXPECT_FALSE(soundBufferIsPlaying(b));
  EXPECT_EQ(soundBufferPosition(b), 0u);

  ASSERT_TRUE(soundBufferPlay(b));  // a finished buffer plays again from the start
  EXPECT_EQ(render(1).left[0], 100);
}

TEST_F(SoundDeviceTest, EightBitAndStereoSamples) {
  const uint8_t eight[] = {0x80, 0xc0, 0x40, 0x81};
  SoundBuffer* b8 = soundBufferCreate(pcm(1, kRate, 8), 4);
  ASSERT_TRUE(soundBufferWrite(b8, 0, eight, 4));
  soundBufferPlay(b8);
  EXPECT_EQ(render(4).left, (std::vector<int>{0, 16384, -16384, 256}));

  SoundBuffer* st = make16({1000, -1000, 2000, -2000}, 2);
  soundBufferPlay(st);
  Stereo s = render(3);
  EXPECT_EQ(s.left, (std::vector<int>{1000, 2000, 0}));
  EXPECT_EQ(s.right, (std::vector<int>{-1000, -2000, 0}));
}

TEST_F(SoundDeviceTest, VolumeAndPanInHundredthsOfADecibel) {
  struct Case {
    int32_t volume, pan;
    int left, right;
  } cases[] = {
      {0, 0, 10000, 10000},    {-500, 0, 5623, 5623},  // 5 dB down
      {-600, 0, 5012, 5012},                           // 6 dB: about half
      {-2000, 0, 1000, 1000},                          // 20 dB: a tenth
      {-10000, 0, 0, 0},                               // silence
      {-9999, 0, 0, 0},                                // too quiet to show in 16 bits
      {0, -10000, 10000, 0},                           // full left
      {0, 10000, 0, 10000},                            // full right
      {0, 600, 5012, 10000},                           // toward the right: left attenuated
      {0, -2000, 10000, 1000},                         // toward the left: right attenuated
      {-500, 500, 3162, 5623},                         // both add up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    SoundBuffer* b = make16({10000, 10000});
    ASSERT_TRUE(soundBufferSetVolume(b, c.volume));
    ASSERT_TRUE(soundBufferSetPan(b, c.pan));
    EXPECT_EQ(soundBufferVolume(b), c.volume);
    EXPECT_EQ(soundBufferPan(b), c.pan);
    soundBufferPlay(b);
    Stereo s = render(1);
    EXPECT_NEAR(s.left[0], c.left, 1);
    EXPECT_NEAR(s.right[0], c.right, 1);
    soundBufferRelease(b);
  }
}

TEST_F(SoundDeviceTest, RefusesOutOfRangeValuesAndKeepsThePrevious) {
  SoundBuffer* b = make16({1, 2});
  ASSERT_TRUE(soundBufferSetVolume(b, -700));
  ASSERT_TRUE(soundBufferSetPan(b, 300));
  EXPECT_FALSE(soundBufferSetVolume(b, 1));
  EXPECT_FALSE(soundBufferSetVolume(b, -10001));
  EXPECT_FALSE(soundBufferSetPan(b, 10001));
  EXPECT_FALSE(soundBufferSetPan(b, -10001));
  EXPECT_EQ(soundBufferVolume(b), -700);
  EXPECT_EQ(soundBufferPan(b), 300);
}

TEST_F(SoundDeviceTest, LoudSumsAreLimitedBelowFullScale) {
  // Two voices that add up to nearly twice full scale: bent down under the ceiling, each side
  // keeping its sign, and no wrap-around.
  SoundBuffer* a = make16({30000, -30000, 100});
  SoundBuffer* b = make16({30000, -30000, 100});
  soundBufferPlay(a);
  soundBufferPlay(b);
  std::vector<int> s = render(3).left;
  EXPECT_GT(s[0], int(kSoundLimiterKnee));
  EXPECT_LE(s[0], int(kSoundLimiterCeiling));
  EXPECT_EQ(s[1], -s[0]);
  EXPECT_GT(s[2], 0);  // quiet frames right after are held at the same gain, not let through
  EXPECT_LT(s[2], 200);
}

// Thirty-two voices as loud as a sound can be, some stopping early, on one buffer each: no
// frame may reach full scale, the level must stay high (limited, not gated), and once the
// release is over a quiet voice comes out untouched again.
TEST_F(SoundDeviceTest, LimiterHoldsAnyPileUpUnderFullScaleAndLetsGo) {
  std::vector<int16_t> loud(kRate / 2);
  for (size_t i = 0; i < loud.size(); ++i)
    loud[i] = int16_t(i % 50 < 25 ? 32767 : -32768);  // a full-scale square wave
  std::vector<SoundBuffer*> voices;
  for (int v = 0; v < 32; ++v) {
    voices.push_back(make16(loud));
    soundBufferSetPan(voices.back(), (v * 1237) % 20001 - 10000);
    soundBufferPlay(voices.back());
  }
  Stereo s = render(kRate / 2 + 10);
  int peak = 0;
  for (size_t i = 0; i < s.left.size(); ++i)
    peak = std::max({peak, std::abs(s.left[i]), std::abs(s.right[i])});
  EXPECT_LE(peak, int(kSoundLimiterCeiling));
  EXPECT_GT(peak, int(kSoundLimiterKnee));

  render(kRate / 2);  // the release
  SoundBuffer* quiet = make16({1234, -20000, 29000});
  soundBufferPlay(quiet);
  EXPECT_EQ(render(3).left, (std::vector<int>{1234, -20000, 29000}));
}

TEST_F(SoundDeviceTest, OneVoiceAtFullScaleLosesLessThanHalfADecibel) {
  const int16_t levels[] = {32767, -32768};
  for (int16_t level : levels) {
    SCOPED_TRACE(level);
    SoundBuffer* b = make16(std::vector<int16_t>(2000, level));
    soundBufferPlay(b);
    for (int v : render(2000).left) {
      EXPECT_LT(std::abs(v), 32767);
      EXPECT_GT(20 * std::log10(std::abs(v) / std::abs(double(level))), -0.5);
    }
    render(kRate);
  }
}

TEST_F(SoundDeviceTest, ResamplesToTheOutputRate) {
  // Half the output rate: every source frame lasts two output frames, the second interpolated.
  SoundBuffer* slow = make16({0, 1000, 2000}, 1, kRate / 2);
  soundBufferPlay(slow);
  EXPECT_EQ(render(7).left, (std::vector<int>{0, 500, 1000, 1500, 2000, 2000, 0}));

  // Twice the output rate: every other source frame.
  SoundBuffer* fast = make16({10, 20, 30, 40, 50, 60}, 1, kRate * 2);
  soundBufferPlay(fast);
  EXPECT_EQ(render(4).left, (std::vector<int>{10, 30, 50, 0}));

  // One second at 44100 becomes one second at 22050, give or take a frame.
  std::vector<int16_t> second(44100, 1000);
  SoundBuffer* full = make16(second, 1, 44100);
  soundBufferPlay(full);
  render(kRate - 1);
  EXPECT_TRUE(soundBufferIsPlaying(full));
  render(2);
  EXPECT_FALSE(soundBufferIsPlaying(full));
}

TEST_F(SoundDeviceTest, PlayStopAndPosition) {
  SoundBuffer* b = make16({1, 2, 3, 4, 5, 6});
  soundBufferPlay(b);
  EXPECT_EQ(render(2).left, (std::vector<int>{1, 2}));
  EXPECT_TRUE(soundBufferPlay(b));  // already playing: carries on where it is
  EXPECT_EQ(render(1).left[0], 3);
  soundBufferStop(b);
  EXPECT_EQ(soundBufferPosition(b), 6u);  // stopping keeps the position (in bytes)
  EXPECT_EQ(render(1).left[0], 0);
  soundBufferPlay(b);
  EXPECT_EQ(render(1).left[0], 4);
  soundBufferStop(b);
  soundBufferSetPosition(b, 0);
  soundBufferPlay(b);
  EXPECT_EQ(render(1).left[0], 1);
  soundBufferSetPosition(b, 9);  // rounded down to frame 4
  EXPECT_EQ(render(1).left[0], 5);
  soundBufferSetPosition(b, 1000);  // past the end: the voice ends at once
  EXPECT_EQ(render(1).left[0], 0);
  EXPECT_FALSE(soundBufferIsPlaying(b));
}

TEST_F(SoundDeviceTest, DuplicatesShareSamplesButNotState) {
  SoundBuffer* a = make16({10, 20, 30});
  ASSERT_TRUE(soundBufferSetVolume(a, -2000));
  SoundBuffer* d = soundBufferDuplicate(a);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(soundBufferVolume(d), -2000);  // starts with the original's settings
  ASSERT_TRUE(soundBufferSetVolume(d, 0));
  EXPECT_EQ(soundBufferVolume(a), -2000);

  const std::string newer = bytes16({1000, 2000, 3000});
  ASSERT_TRUE(soundBufferWrite(a, 0, newer.data(), 6));  // seen through the duplicate
  soundBufferPlay(d);
  EXPECT_EQ(render(1).left[0], 1000);
  EXPECT_FALSE(soundBufferIsPlaying(a));

  soundBufferRelease(a);  // the samples live on in the duplicate
  EXPECT_EQ(render(2).left, (std::vector<int>{2000, 3000}));
  EXPECT_FALSE(soundBufferIsPlaying(a));
}

TEST_F(SoundDeviceTest, LostBuffersRefuseUntilRestoredAndRefilled) {
  SoundBuffer* a = make16({500, 500});
  SoundBuffer* d = soundBufferDuplicate(a);
  soundBufferPlay(a);
  soundDeviceLoseBuffers();
  EXPECT_TRUE(soundBufferIsLost(a));
  EXPECT_TRUE(soundBufferIsLost(d));
  EXPECT_FALSE(soundBufferIsPlaying(a));
  EXPECT_FALSE(soundBufferPlay(a));
  const std::string data = bytes16({700, 700});
  EXPECT_FALSE(soundBufferWrite(a, 0, data.data(), 4));

  ASSERT_TRUE(soundBufferRestore(a));
  EXPECT_FALSE(soundBufferIsLost(a));
  soundBufferSetPosition(a, 0);
  soundBufferPlay(a);
  EXPECT_EQ(render(1).left[0], 0);  // restored memory holds nothing until written
  ASSERT_TRUE(soundBufferWrite(a, 0, data.data(), 4));
  EXPECT_EQ(render(1).left[0], 700);
}

TEST_F(SoundDeviceTest, WritesMustLieInsideTheBuffer) {
  SoundBuffer* b = make16({0, 0});
  const char four[4] = {};
  EXPECT_TRUE(soundBufferWrite(b, 0, four, 4));
  EXPECT_TRUE(soundBufferWrite(b, 4, four, 0));
  EXPECT_FALSE(soundBufferWrite(b, 2, four, 4));
  EXPECT_FALSE(soundBufferWrite(b, 5, four, 0));
  EXPECT_FALSE(soundBufferWrite(b, 0xffffffffu, four, 2));
}

TEST_F(SoundDeviceTest, RejectsFormatsItCannotPlay) {
  struct Case {
    const char* what;
    SoundFormat format;
    uint32_t bytes;
  } cases[] = {
      {"24-bit", pcm(1, kRate, 24), 6},
      {"3 channels", pcm(3, kRate, 16), 6},
      {"0 channels", pcm(0, kRate, 16), 6},
      {"rate 99", pcm(1, 99, 16), 6},
      {"rate 200001", pcm(1, 200001, 16), 6},
      {"3-byte buffer", pcm(1, kRate, 8), 3},
      {"float tag",
       [] {
         SoundFormat f = pcm(1, kRate, 16);
         f.formatTag = 3;
         return f;
       }(),
       6},
      {"wrong block align",
       [] {
         SoundFormat f = pcm(2, kRate, 16);
         f.blockAlign = 2;
         return f;
       }(),
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(soundBufferCreate(c.format, c.bytes), nullptr);
  }
  EXPECT_NE(soundBufferCreate(pcm(1, 100, 8), 4), nullptr);
  EXPECT_NE(soundBufferCreate(pcm(2, 200000, 16), 4), nullptr);
}

TEST_F(SoundDeviceTest, PoolRunsOutAndRefills) {
  std::vector<SoundBuffer*> all;
  for (int i = 0; i < kSoundDeviceMaxBuffers; ++i) {
    all.push_back(soundBufferCreate(pcm(1, kRate, 16), 4));
    ASSERT_NE(all.back(), nullptr);
  }
  EXPECT_EQ(soundBufferCreate(pcm(1, kRate, 16), 4), nullptr);
  EXPECT_EQ(soundBufferDuplicate(all[0]), nullptr);
  soundBufferRelease(all[7]);
  soundBufferRelease(all[7]);  // twice is harmless
  EXPECT_NE(soundBufferDuplicate(all[0]), nullptr);
}

TEST_F(SoundDeviceTest, ScheduledStartsAndStopsLandOnTheirFrame) {
  EXPECT_EQ(soundDeviceClock(), 0u);
  render(1000);  // more than one mixing block: the frame counts from the open
  EXPECT_EQ(soundDeviceClock(), 1000u);
  SoundBuffer* a = make16(std::vector<int16_t>(2000, 1000));
  SoundBuffer* b = make16({7, 8, 9, 10});
  ASSERT_TRUE(soundBufferPlayAt(a, 1003));
  uint64_t at = 0;
  ASSERT_TRUE(soundBufferScheduledStart(a, at));
  EXPECT_EQ(at, 1003u);
  EXPECT_FALSE(soundBufferIsPlaying(a));  // not before it has begun
  EXPECT_EQ(render(5).left, (std::vector<int>{0, 0, 0, 1000, 1000}));
  EXPECT_TRUE(soundBufferIsPlaying(a));
  EXPECT_FALSE(soundBufferScheduledStart(a, at));

  // A stop and the next start on one frame, far inside a later block.
  soundBufferStopAt(a, 1600);
  soundBufferPlayAt(b, 1600);
  Stereo s = render(600);
  EXPECT_EQ(s.left[594], 1000);
  EXPECT_EQ(std::vector<int>(s.left.begin() + 595, s.left.end()),
            (std::vector<int>{7, 8, 9, 10, 0}));
  EXPECT_FALSE(soundBufferIsPlaying(a));
  EXPECT_EQ(soundBufferPosition(a), 0u);

  // The same buffer ending and beginning again on one frame: it restarts.
  ASSERT_TRUE(soundBufferPlay(b));
  render(1);
  soundBufferStopAt(b, soundDeviceClock() + 1);
  soundBufferPlayAt(b, soundDeviceClock() + 1);
  EXPECT_EQ(render(5).left, (std::vector<int>{8, 7, 8, 9, 10}));

  // A frame that has already gone: the next frame mixed.
  soundBufferPlayAt(b, 3);
  EXPECT_EQ(render(2).left, (std::vector<int>{7, 8}));
}

TEST_F(SoundDeviceTest, ScheduledStartsCanBeTakenBack) {
  SoundBuffer* a = make16(std::vector<int16_t>(100, 500));
  soundBufferPlay(a);
  render(10);
  soundBufferStopAt(a, 20);
  soundBufferPlayAt(a, 30);
  soundBufferCancelScheduled(a);  // what plays goes on, nothing stops or restarts
  Stereo s = render(95);          // frames 10 to 104; the voice ends at 100
  EXPECT_EQ(s.left[10], 500);
  EXPECT_EQ(s.left[89], 500);
  EXPECT_EQ(s.left[90], 0);

  soundBufferPlayAt(a, 200);
  soundBufferStop(a);  // a stop forgets the schedule too
  uint64_t at = 0;
  EXPECT_FALSE(soundBufferScheduledStart(a, at));
  render(200);
  EXPECT_FALSE(soundBufferIsPlaying(a));

  soundBufferPlayAt(a, 1000);
  soundDeviceLoseBuffers();  // and so does losing the memory
  EXPECT_FALSE(soundBufferScheduledStart(a, at));
  EXPECT_FALSE(soundBufferPlayAt(a, 1000));
}

TEST(SoundDeviceClosed, EverythingIsAHarmlessNoOp) {
  EXPECT_FALSE(soundDeviceIsOpen());
  EXPECT_EQ(soundBufferCreate(pcm(1, kRate, 16), 4), nullptr);
  int16_t out[4] = {1, 2, 3, 4};
  soundDeviceRender(out, 2);
  EXPECT_EQ(out[3], 0);

  ASSERT_TRUE(soundDeviceOpenOffline(kRate));
  EXPECT_FALSE(soundDeviceOpenOffline(kRate));  // one device at a time
  SoundBuffer* b = soundBufferCreate(pcm(1, kRate, 16), 4);
  soundDeviceClose();
  soundDeviceClose();
  EXPECT_FALSE(soundBufferPlay(b));  // a handle from a closed device is dead
  EXPECT_FALSE(soundBufferPlayAt(b, 0));
  EXPECT_FALSE(soundBufferIsPlaying(b));
  EXPECT_EQ(soundDeviceClock(), 0u);
  soundBufferRelease(b);
}

}  // namespace
}  // namespace hxd
