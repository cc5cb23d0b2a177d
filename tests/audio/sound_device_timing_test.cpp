// The mixer's timing, frame by frame: scheduled stops and starts of one voice inside one block,
// and the limiter's hold and release against the times its header states.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/le_bytes.h"
#include "platform/sound_device.h"

namespace hxd {
namespace {

constexpr uint32_t kRate = 22050;

class SoundTimingTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(soundDeviceOpenOffline(kRate)); }
  void TearDown() override { soundDeviceClose(); }

  SoundBuffer* make16(const std::vector<int16_t>& samples) {
    std::string b;
    for (int16_t x : samples) appendU16LE(b, uint16_t(x));
    SoundFormat f;
    f.channels = 1;
    f.samplesPerSec = kRate;
    f.bitsPerSample = 16;
    f.blockAlign = 2;
    SoundBuffer* buf = soundBufferCreate(f, uint32_t(b.size()));
    EXPECT_NE(buf, nullptr);
    EXPECT_TRUE(soundBufferWrite(buf, 0, b.data(), uint32_t(b.size())));
    return buf;
  }

  std::vector<int> left(size_t frames) {
    std::vector<int16_t> out(2 * frames);
    soundDeviceRender(out.data(), frames);
    std::vector<int> l;
    for (size_t i = 0; i < frames; ++i) l.push_back(out[2 * i]);
    return l;
  }
};

std::vector<int16_t> ramp(int n) {
  std::vector<int16_t> v;
  for (int i = 1; i <= n; ++i) v.push_back(int16_t(i));
  return v;
}

// One voice stopped and started again later inside a single block, in either order, and a start
// left behind by the block: each lands on its frame and the block is mixed to its end.
TEST_F(SoundTimingTest, OneVoiceStoppedAndStartedAgainInsideOneBlock) {
  SoundBuffer* b = make16(ramp(100));
  left(37);  // the schedules fall in the middle of a block
  const uint64_t c = soundDeviceClock();

  ASSERT_TRUE(soundBufferPlay(b));
  soundBufferStopAt(b, c + 3);
  ASSERT_TRUE(soundBufferPlayAt(b, c + 6));
  EXPECT_EQ(left(9), (std::vector<int>{1, 2, 3, 0, 0, 0, 1, 2, 3}));

  // A start and then a stop of the same stopped voice.
  soundBufferStop(b);
  const uint64_t d = soundDeviceClock();
  ASSERT_TRUE(soundBufferPlayAt(b, d + 2));
  soundBufferStopAt(b, d + 5);
  EXPECT_EQ(left(7), (std::vector<int>{0, 0, 1, 2, 3, 0, 0}));
  EXPECT_FALSE(soundBufferIsPlaying(b));

  // A stop due long ago and a start later in the block.
  ASSERT_TRUE(soundBufferPlay(b));
  const uint64_t e = soundDeviceClock();
  soundBufferStopAt(b, 1);
  ASSERT_TRUE(soundBufferPlayAt(b, e + 2));
  EXPECT_EQ(left(4), (std::vector<int>{0, 0, 1, 2}));
}

// A sound that ends in a later mixing block than it began (the mixer works 512 frames at a
// time) rewinds as a short one does, so the next play starts it from its first frame.
TEST_F(SoundTimingTest, ASoundEndingInALaterBlockPlaysAgainFromItsStart) {
  SoundBuffer* b = make16(ramp(1000));
  ASSERT_TRUE(soundBufferPlay(b));
  const std::vector<int> first = left(1300);
  EXPECT_EQ(first[999], 1000);
  EXPECT_EQ(first[1000], 0);
  EXPECT_FALSE(soundBufferIsPlaying(b));
  EXPECT_EQ(soundBufferPosition(b), 0u);
  ASSERT_TRUE(soundBufferPlay(b));
  EXPECT_EQ(left(3), (std::vector<int>{1, 2, 3}));
}

// The limiter's level, followed on a steady voice under the knee right after a loud burst: the
// gain stays where the burst left it for exactly the hold, then recovers along the release.
TEST_F(SoundTimingTest, LimiterHoldAndReleaseLastWhatTheHeaderSays) {
  constexpr int kBurst = 100, kTail = kRate;
  std::vector<int16_t> voice(kBurst, 30000);
  voice.resize(kBurst + kTail, 10000);
  soundBufferPlay(make16(voice));
  soundBufferPlay(make16(voice));  // the sum: 60000 for the burst, then 20000
  const std::vector<int> out = left(kBurst + kTail);

  const int held = out[kBurst];
  ASSERT_LT(held, 20000);
  int holdFrames = 0;
  while (out[kBurst + holdFrames] == held) ++holdFrames;
  EXPECT_EQ(holdFrames, int(kRate * kSoundLimiterHoldMs / 1000));

  // The level falls from 60000 by e every release time constant; the voice is let through
  // untouched from the frame it reaches the knee.
  int untouched = kBurst + holdFrames;
  while (untouched < int(out.size()) && out[untouched] != 20000) ++untouched;
  const double expected = double(kSoundLimiterReleaseMs) / 1000.0 * kRate *
                          std::log(60000.0 / double(kSoundLimiterKnee));
  EXPECT_NEAR(untouched - kBurst - holdFrames, expected, expected * 0.02);
  for (int i = kBurst + holdFrames; i + 1 < untouched; ++i)
    ASSERT_LE(out[i], out[i + 1]) << "frame " << i;  // recovering, never pumping
  for (size_t i = untouched; i < out.size(); ++i) ASSERT_EQ(out[i], 20000) << "frame " << i;
}

}  // namespace
}  // namespace hxd
