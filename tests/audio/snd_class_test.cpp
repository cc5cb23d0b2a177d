// The sound object's effects, mixed offline so that what is heard can be checked exactly.
#include "audio/snd_class.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/wave_file.h"
#include "common/c_random.h"
#include "platform/sound_device.h"
#include "tests/audio/support/audio_fixture.h"

namespace hxd {
namespace {

using testing_audio::constantWave;
using testing_audio::ScratchGameDir;

// The mixer runs at the same rate as the test waves, so one source frame gives one output frame
// and positions can be counted exactly.
constexpr uint32_t kRate = 22050;
constexpr uint32_t kFrames = 2000;  // every test effect is this long

// Lives outside the fixture because the hook is a plain function. It outlasts each test, so SetUp
// must clear it.
std::vector<std::string> messages;
// Caption and text are joined with a bar so that one comparison checks both.
void recordMessage(std::string_view text, std::string_view caption, bool) {
  messages.push_back(std::string(caption) + "|" + std::string(text));
}

// Sound n holds the constant level 100 * (n + 1), so the mix tells which sounds play.
int16_t levelOf(int n) { return int16_t(100 * (n + 1)); }

// Starts every test with a set of generated effect files, an offline device and all sounds loaded.
// Time passes only when a test renders, so each render call also moves every playing voice on.
class SndClassTest : public testing::Test {
 protected:
  // The order matters: loadEffects needs the files on disk and the device open, and the hook must
  // be in place to catch a message about a missing file.
  void SetUp() override {
    messages.clear();
    // With skip_ at -1 no file is left out. A derived fixture sets it in its constructor, which
    // runs before SetUp.
    for (int n = 0; n < kSoundCount; ++n)
      if (n != skip_)
        dir_.write(std::string("gamedata/wav/") + kSoundTable[n].file,
                   constantWave(levelOf(n), kFrames));
    snd_.messageHook = &recordMessage;
    ASSERT_TRUE(snd_.initOffline(kRate));
    snd_.loadEffects();
  }

  // Renders this many frames and returns the left sample of the last one: for 100 frames that is
  // index 198 of the interleaved output. Callers that ignore the result use it to let time pass.
  // The count must be at least 1, or the index wraps below zero.
  int left(size_t frames = 1) {
    std::vector<int16_t> out(2 * frames);
    soundDeviceRender(out.data(), frames);
    return out[2 * (frames - 1)];
  }
  // Takes both sides from a single frame; calling left() twice would compare different frames.
  std::pair<int, int> both() {
    int16_t out[2];
    soundDeviceRender(out, 1);
    return {out[0], out[1]};
  }
  // Sound n must have loaded, since its record is used without a null check.
  int playingBuffers(int n) const {
    int count = 0;
    for (SoundBuffer* b : snd_.sound(n)->buffers) count += soundBufferIsPlaying(b);
    return count;
  }

  int skip_ = -1;  // a sound whose file a derived fixture leaves out
  // Declared before snd_, so the folder is destroyed after the sound object.
  ScratchGameDir dir_;
  SndClass snd_;
};

TEST_F(SndClassTest, InitAndLoadSetTheFlagsAndEveryBufferCount) {
  EXPECT_TRUE(snd_.deviceAvailable);
  EXPECT_TRUE(snd_.effectsEnabled);
  EXPECT_FALSE(snd_.musicEnabled);
  EXPECT_TRUE(messages.empty());
  for (int n = 0; n < kSoundCount; ++n) {
    SCOPED_TRACE(n);
    const SoundRecord* s = snd_.sound(n);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->copies, kSoundTable[n].copies);
    EXPECT_EQ(int(s->buffers.size()), kSoundTable[n].copies);
    EXPECT_EQ(s->current, 0);
    // The size is in bytes: 2000 mono frames of 16 bits make 4000.
    EXPECT_EQ(s->dataSize, kFrames * 2);
  }
  EXPECT_EQ(snd_.sound(-1), nullptr);
  EXPECT_EQ(snd_.sound(32), nullptr);
}

TEST_F(SndClassTest, PlainPlayIsCentredAtFullLevel) {
  snd_.playSound(9, false, 0, 0);
  EXPECT_EQ(both(), std::make_pair(1000, 1000));
}

// The sound has one buffer, so a second play during the first must change nothing. The position
// proves it: 100 frames and then 1 make 101 frames, or 202 bytes, where a restart would show 2.
TEST_F(SndClassTest, OneCopySoundIsNotRestartedWhilePlaying) {
  snd_.playSound(25, false, 0, 0);
  left(100);
  snd_.playSound(25, false, 0, 0);
  EXPECT_EQ(left(), levelOf(25));  // heard once, not twice
  EXPECT_EQ(soundBufferPosition(snd_.sound(25)->buffers[0]), 101u * 2);
  // 101 of the 2000 frames are gone, so rendering 2000 more runs well past the end and leaves the
  // buffer idle.
  left(kFrames);
  snd_.playSound(25, false, 0, 0);  // finished: plays again on the same buffer
  EXPECT_EQ(left(), levelOf(25));
  EXPECT_EQ(snd_.sound(25)->current, 0);
}

// Starts lie 10 frames apart, so after the loop the copies stand at 50, 40, 30, 20 and 10 frames.
// The one frame rendered for the level check makes that 51, 41 and so on, which is why the second
// copy is expected at 41.
TEST_F(SndClassTest, FiveCopiesOverlapAndTheSixthRestartsTheOldest) {
  const SoundRecord* s = snd_.sound(0);
  for (int i = 0; i < 5; ++i) {
    snd_.playSound(0, false, 0, 0);
    left(10);
  }
  EXPECT_EQ(playingBuffers(0), 5);
  EXPECT_EQ(left(), 5 * levelOf(0));
  snd_.playSound(0, false, 0, 0);
  EXPECT_EQ(s->current, 0);  // wrapped round to the first, which was stopped and rewound
  EXPECT_EQ(soundBufferPosition(s->buffers[0]), 0u);
  EXPECT_EQ(soundBufferPosition(s->buffers[1]), 41u * 2);
  EXPECT_EQ(playingBuffers(0), 5);
  // Still 500, not 600: the sixth play took over a voice instead of adding one.
  EXPECT_EQ(left(), 5 * levelOf(0));
}

TEST_F(SndClassTest, SingleUseKeepsTheFirstBuffer) {
  for (int i = 0; i < 3; ++i) {
    snd_.playSound(8, false, 0, 0);
    // One frame past the end, so the buffer is idle again before the next play and there is no
    // need to move to another copy.
    left(kFrames + 1);
  }
  EXPECT_EQ(snd_.sound(8)->current, 0);
}

// Pan and distance are each multiplied by -5 to give hundredths of a decibel, cut toward zero and
// held within the device's limits. Distance 100 gives -500, which is 5 dB down: 600 becomes 337.
// Pan 7000 would give -35000 and is held at -10000.
TEST_F(SndClassTest, SpatialPanAndVolume) {
  struct Case {
    float pan, distance;
    int32_t wantPan, wantVolume;
    int left, right;  // sound 5 has level 600
  } cases[] = {
      {0, 0, 0, 0, 600, 600},       {-2000, 0, 10000, 0, 0, 600},  // fully right
      {2000, 0, -10000, 0, 600, 0},                                // fully left
      {100, 0, -500, 0, 600, 337},                                 // toward the left
      {-5000, 0, 10000, 0, 0, 600},                               // beyond the end: held at the end
      {7000, 0, -10000, 0, 600, 0}, {0, 100, 0, -500, 337, 337},  // 5 dB down
      {0, 3000, 0, -10000, 0, 0},                                 // silence
      {0, 1999.9f, 0, -9999, 0, 0}, {-100.7f, 0.3f, 503, -1, 336, 599},  // truncation toward zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pan " << c.pan << " distance " << c.distance);
    SoundBuffer* b = snd_.sound(5)->buffers[0];
    // Distance 0 leaves the volume as it was, so it is put back first and no row depends on the
    // one before.
    soundBufferSetVolume(b, 0);
    snd_.playSound(5, true, c.pan, c.distance);
    EXPECT_EQ(soundBufferPan(b), c.wantPan);
    EXPECT_EQ(soundBufferVolume(b), c.wantVolume);
    auto [l, r] = both();
    EXPECT_NEAR(l, c.left, 1);
    EXPECT_NEAR(r, c.right, 1);
    // Stopping keeps the position, so the rewind is needed as well for the next row to start on an
    // idle buffer at its beginning.
    soundBufferStop(b);
    soundBufferSetPosition(b, 0);
  }
}

// The volume belongs to the buffer and outlasts a play. Each play runs out before the next, so the
// same buffer is used again and shows what was left on it.
TEST_F(SndClassTest, SpatialVolumeStaysWhenDistanceIsZeroOrRefused) {
  SoundBuffer* b = snd_.sound(26)->buffers[0];
  snd_.playSound(26, true, 0, 100);
  EXPECT_EQ(soundBufferVolume(b), -500);
  left(kFrames + 1);
  snd_.playSound(26, true, 0, 0);  // distance 0: the volume is left alone
  EXPECT_EQ(soundBufferVolume(b), -500);
  left(kFrames + 1);
  snd_.playSound(26, true, 0, -100);  // above full level: refused, previous kept
  EXPECT_EQ(soundBufferVolume(b), -500);
  EXPECT_TRUE(soundBufferIsPlaying(b));
  left(kFrames + 1);
  snd_.playSound(26, false, 0, 0);  // a plain play resets both
  EXPECT_EQ(soundBufferVolume(b), 0);
}

TEST_F(SndClassTest, ExplosionPlaysExpl1AndOneVariant) {
  const int variants[3] = {7, 13, 14};
  bool seen[3] = {};
  for (uint32_t seed = 1; seed < 40; ++seed) {
    seedRandom(seed);
    // Draws the number that playSound is about to draw; seeding again below puts the generator
    // back so that both get the same one.
    const int pick = nextRandom() % 3;
    seen[pick] = true;
    seedRandom(seed);
    snd_.playSound(7, true, -2000, 100);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " variant " << variants[pick]);
    const int sevens = playingBuffers(7);
    const int others = playingBuffers(13) + playingBuffers(14);
    EXPECT_EQ(sevens + others, 2);
    // Pick 0 chooses sound 7 itself as the variant, so two of its copies play at once.
    EXPECT_EQ(sevens, pick == 0 ? 2 : 1);
    if (pick != 0) {
      EXPECT_EQ(playingBuffers(variants[pick]), 1);
      // The variant takes the pan only; expl1 takes pan and volume.
      SoundBuffer* v = snd_.sound(variants[pick])->buffers[snd_.sound(variants[pick])->current];
      EXPECT_EQ(soundBufferPan(v), 10000);
      EXPECT_EQ(soundBufferVolume(v), 0);
    }
    const SoundRecord* e = snd_.sound(7);
    // When both voices are copies of sound 7, the current one must be the copy that took the
    // distance: 100 times -5 is -500.
    EXPECT_EQ(soundBufferVolume(e->buffers[e->current]), -500);
    // Lets both voices end, so the next seed counts only its own.
    left(kFrames + 1);
  }
  // Without this the test could pass with a variant that was never drawn.
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// The three variants are neighbours, 15 to 17, so the pick is simply added. Distance 3000 would
// mean silence if it were applied, which makes a volume of 0 a real check.
TEST_F(SndClassTest, HullHitPlaysOnlyOneVariantAndKeepsItsVolume) {
  bool seen[3] = {};
  for (uint32_t seed = 1; seed < 40; ++seed) {
    seedRandom(seed);
    const int pick = nextRandom() % 3;
    seen[pick] = true;
    seedRandom(seed);
    snd_.playSound(15, true, 400, 3000);
    SCOPED_TRACE(seed);
    EXPECT_EQ(playingBuffers(15) + playingBuffers(16) + playingBuffers(17), 1);
    EXPECT_EQ(playingBuffers(15 + pick), 1);
    const SoundRecord* s = snd_.sound(15 + pick);
    EXPECT_EQ(soundBufferPan(s->buffers[s->current]), -2000);
    EXPECT_EQ(soundBufferVolume(s->buffers[s->current]), 0);
    // Pan -2000 weakens only the right side, so the left still carries the full level: 1600, 1700
    // or 1800.
    EXPECT_EQ(left(), levelOf(15 + pick));  // the distance did not silence it
    left(kFrames + 1);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(SndClassTest, NothingPlaysWhenDisabledOrOutOfRange) {
  snd_.effectsEnabled = false;
  // 7 and 15 are in the list because they choose variants, and that path must respect the flag
  // too.
  for (int n : {0, 5, 7, 15, 31}) snd_.playSound(n, false, 0, 0);
  EXPECT_EQ(left(), 0);
  // Switched on again so that the silence below can come only from the range check.
  snd_.effectsEnabled = true;
  for (int n : {-1, 32, 1000, -7}) snd_.playSound(n, true, 0, 0);
  EXPECT_EQ(left(), 0);
}

TEST_F(SndClassTest, LostBuffersAreRestoredAndRefilledWhenAcquired) {
  snd_.playSound(2, false, 0, 0);
  left(kFrames + 1);
  soundDeviceLoseBuffers();
  snd_.playSound(2, false, 0, 0);
  EXPECT_FALSE(soundBufferIsLost(snd_.sound(2)->buffers[0]));
  // Restored memory is silent until written, so hearing 300 proves that the samples were filled in
  // again.
  EXPECT_EQ(left(), levelOf(2));
}

TEST_F(SndClassTest, ReleaseSoundIsIdempotent) {
  auto record = snd_.loadSound("gamedata\\wav\\ammo.wav", 3);
  ASSERT_NE(record, nullptr);
  SoundBuffer* b = record->buffers[2];
  soundBufferPlay(b);
  snd_.releaseSound(record);
  // The first call set the record to null through the reference, so this one is handed null.
  snd_.releaseSound(record);
  EXPECT_EQ(record, nullptr);
  EXPECT_FALSE(soundBufferIsPlaying(b));
}

TEST(SndClassLifetime, DestructionReleasesEverythingAndClosesTheDevice) {
  ScratchGameDir dir;
  dir.write("gamedata/wav/ammo.wav", constantWave(1, 100));
  SoundBuffer* ammo = nullptr;
  {
    SndClass snd;
    snd.messageHook = &recordMessage;
    ASSERT_TRUE(snd.initOffline(kRate));
    snd.loadEffects();
    // The bare handle is kept beyond its owner's life, to ask the device about it afterwards.
    ammo = snd.sound(25)->buffers[0];
    snd.playSound(25, false, 0, 0);
    {
      SndClass idle;  // never opened the device, so it must not close it
    }
    EXPECT_TRUE(soundDeviceIsOpen());
    EXPECT_TRUE(soundBufferIsPlaying(ammo));
  }
  EXPECT_FALSE(soundDeviceIsOpen());
  EXPECT_FALSE(soundBufferIsPlaying(ammo));
}

// Durations are whole milliseconds, rounded down: 5512 frames at 11025 Hz last 499.95 ms and give
// 499, and 100 frames at 22050 Hz give 4. A copy count of 0 still loads one buffer.
TEST_F(SndClassTest, LoadSoundCopiesAndDuration) {
  struct Case {
    const char* what;
    std::string file;
    int copies;
    bool loads;
    int buffers;
    uint32_t duration;
  } cases[] = {
      {"one second", constantWave(1, 22050), 2, true, 2, 1000},
      {"2010 ms", constantWave(1, 44321), 1, true, 1, 2010},
      {"copies below one", constantWave(1, 100), 0, true, 1, 4},
      {"8-bit stereo", writePcm8Wave(2, 11025, std::vector<uint8_t>(2 * 5512, 128)), 1, true, 1,
       499},
      {"no samples", constantWave(1, 0), 1, false, 0, 0},
      {"24-bit",
       writeWave(
           [] {
             WaveFormat f = pcmWaveFormat(1, 22050, 24);
             return f;
           }(),
           "abcdef", 6),
       1, false, 0, 0},
      {"not a wave", "hello", 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    dir_.write("gamedata/music/t.wav", c.file);
    uint32_t duration = 12345;
    // The file was written as t.wav, so this also checks that case and backslashes in the name do
    // not matter.
    auto r = snd_.loadSound("gamedata\\music\\T.WAV", c.copies, &duration);
    EXPECT_EQ(r != nullptr, c.loads);
    EXPECT_TRUE(messages.empty());  // present but unusable: silent
    if (!r) continue;
    EXPECT_EQ(int(r->buffers.size()), c.buffers);
    EXPECT_EQ(duration, c.duration);
  }
}

// Present but unusable stays silent on the screen; standard error names the file and why.
TEST_F(SndClassTest, UnusableFilesAreNamedWithTheirReason) {
  std::string cutShort = constantWave(1, 100);
  // The header keeps its old sizes, so the data chunk now claims 10 bytes more than are there.
  cutShort.resize(cutShort.size() - 10);
  std::string shortFormat = constantWave(1, 100);
  // The 12-byte RIFF header and the chunk's 4-byte name come first, so byte 16 is the lowest byte
  // of the size.
  shortFormat[16] = 10;  // the "fmt " chunk's size
  const struct {
    const char* what;
    std::string file;  // empty: a folder in its place
    const char* why;
  } cases[] = {
      {"not a wave", "hello, this is text", "not a RIFF/WAVE file"},
      {"tiny", "RIFF", "shorter than a RIFF header"},
      {"cut short", cutShort, "a chunk claims more bytes than the file holds"},
      {"short format chunk", shortFormat, "format chunk shorter than 14 bytes"},
      {"no samples", constantWave(1, 0), "the sound device takes no buffer of its format"},
      {"24-bit", writeWave(pcmWaveFormat(1, 22050, 24), "abcdef", 6),
       "the sound device takes no buffer of its format (tag 1, 1 channels, 22050 Hz, 24 bits"},
      {"a folder", "", "not a regular file"},
      {"larger than any sound", std::string(33 << 20, 'x'), "larger than 33554432 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    // The row before may have left a file or a folder under this name, and a folder would block
    // writing the next file.
    std::filesystem::remove_all(dir_.path() / "gamedata/music/t.wav");
    if (c.file.empty()) std::filesystem::create_directories(dir_.path() / "gamedata/music/t.wav");
    else dir_.write("gamedata/music/t.wav", c.file);
    testing::internal::CaptureStderr();
    auto r = snd_.loadSound("gamedata\\music\\t.wav", 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, nullptr);
    EXPECT_TRUE(messages.empty());
    // Only the start of the reason is compared, so the 24-bit row can stop in the middle of its
    // parenthesis.
    EXPECT_NE(err.find(std::string("hxd: sound file gamedata\\music\\t.wav: ") + c.why),
              std::string::npos)
        << err;
  }
}

// Counts the free buffers by creating tiny ones until the device refuses, then gives them back.
// One copy too many must fail and release what it had already taken, or the load that needs
// exactly every free buffer would fail too.
TEST_F(SndClassTest, TooManyCopiesForTheDeviceLoadNothing) {
  const int before = [] {
    int free = 0;
    std::vector<SoundBuffer*> probe;
    SoundFormat f{1, 1, 22050, 2, 16};
    while (SoundBuffer* b = soundBufferCreate(f, 4)) probe.push_back(b);
    free = int(probe.size());
    for (SoundBuffer* b : probe) soundBufferRelease(b);
    return free;
  }();
  EXPECT_EQ(snd_.loadSound("gamedata\\wav\\go.wav", before + 1), nullptr);
  auto fits = snd_.loadSound("gamedata\\wav\\go.wav", before);  // and nothing leaked
  EXPECT_NE(fits, nullptr);
}

class SndClassMissingGo : public SndClassTest {
 protected:
  SndClassMissingGo() { skip_ = 22; }
};

TEST_F(SndClassMissingGo, MissingFileShowsTheMessageOnceAndStaysSilent) {
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "Error|SndClass: Couldn't load wave -> file missing of corrupt!\n Please reinstall!");
  EXPECT_EQ(snd_.sound(22), nullptr);
  EXPECT_TRUE(snd_.effectsEnabled);
  snd_.playSound(22, false, 0, 0);
  EXPECT_EQ(left(), 0);
  // One missing file must not silence the others: sound 18 is heard at 1900.
  snd_.playSound(18, false, 0, 0);
  EXPECT_EQ(left(), levelOf(18));
}

TEST(SndClassWithoutDevice, RunsSilent) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the string that getenv returned.
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SndClass snd;
  EXPECT_FALSE(snd.init());
  // Put back as soon as init has failed, so that later tests in the same process see the old
  // driver setting.
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(snd.deviceAvailable);
  EXPECT_FALSE(snd.effectsEnabled);
  EXPECT_FALSE(snd.musicEnabled);
  // The flags are forced on here and below to show that loadEffects and startMusic switch them off
  // again when there is no device.
  snd.effectsEnabled = true;
  snd.loadEffects();
  EXPECT_FALSE(snd.effectsEnabled);
  snd.playSound(0, false, 0, 0);
  snd.musicEnabled = true;
  snd.startMusic("mfinal.SGM");
  EXPECT_FALSE(snd.musicEnabled);
  EXPECT_FALSE(snd.effectsEnabled);
  EXPECT_FALSE(snd.musicLoaded());
}

}  // namespace
}  // namespace hxd
