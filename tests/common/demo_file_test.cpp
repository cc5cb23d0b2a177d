/*
 * Checks that a demo survives encoding and decoding, and that a damaged image is refused with a
 * reason. Most tests start from one sample demo, encode it, and either decode it again or edit
 * bytes at fixed offsets first. The image ends in a four-byte checksum over everything before it,
 * so an edit meant to reach a later check must be resealed, while an edit left unsealed tests the
 * refusal of damage itself. The offsets written out here pin the file layout: moving a header
 * field breaks these tests even if encoder and decoder still agree.
 */
#include "common/demo_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include <unistd.h>

#include "common/le_bytes.h"

namespace hxd {
namespace {

// A demo that sets every field away from its default, with frames with and without a checksum
// and events of every kind.
DemoFile sampleDemo() {
  DemoFile d;
  DemoHeader& h = d.header;
  h.level = 7;
  h.loadSeed = 0x12345678;
  h.loadTimeFactor = 4.35f;
  h.startRandom = 0x9abcdef0;
  h.startChecksum = 0x0badf00d;
  h.width = 1024;
  h.height = 768;
  h.score = 123456, h.shield = 64, h.ammo = 999, h.weaponLevel = 4, h.smartBombs = 2, h.lives = 3;
  h.effectsEnabled = 1, h.musicEnabled = 0, h.cameraFollowsCraft = 1, h.joystickEnabled = 1;
  h.checksumInterval = 5;
  h.input.steerX = -1.0f;
  h.input.steerY = 1.0f;
  h.input.fireHeld = 1;
  h.input.radarCycleRequest = 1;
  h.input.craftEnterNow = 1;
  h.input.arrowsHeld = 0x9;
  h.input.lastLifeWarningArmed = 0;
  h.input.cameraDistanceTarget = -160;
  h.input.cameraDistance = -181.5f;
  h.input.keyState[17] = 3;
  h.input.keyState[255] = 2;
  const DemoEvent events[] = {{DemoEventKind::keyDown, 37, 0},
                              {DemoEventKind::keyUp, 37, 0},
                              {DemoEventKind::joyButtonDown, 0x101, 0},
                              {DemoEventKind::joyButtonUp, 0x100, 0},
                              {DemoEventKind::steer, 0x3f800000, 0xbf800000}};
  for (const DemoEvent& e : events) d.events.push_back(e);
  // The last two values are the index of the frame's first event and its event count. The ranges
  // follow one another through the shared event list: frame 0 takes events 0 and 1, frame 2 takes
  // 2 to 4, and frames 1 and 3 take none. Together they use all five events.
  const DemoFrame frames[] = {
      {0.0f, 2147483647, false, 0, 0, 2},
      {1.0f, 50, true, 0xdeadbeef, 2, 0},
      {0.7142857f, 70, false, 0, 2, 3},
      {20.0f, 2, true, 0, 5, 0},
  };
  for (const DemoFrame& f : frames) d.frames.push_back(f);
  return d;
}

// Comparing the encoded bytes covers the header; the frames are then compared field by field, so
// that a failure names the frame. The checksum is compared only where the frame has one.
// firstEvent is used to find each side's events but is not compared itself.
void expectSame(const DemoFile& a, const DemoFile& b) {
  EXPECT_EQ(encodeDemo(a), encodeDemo(b));
  // The loop indexes both frame lists by the same i, so unequal sizes have to end the helper here.
  ASSERT_EQ(a.frames.size(), b.frames.size());
  for (size_t i = 0; i < a.frames.size(); ++i) {
    EXPECT_EQ(a.frames[i].timeFactor, b.frames[i].timeFactor) << i;
    EXPECT_EQ(a.frames[i].framesPerSecond, b.frames[i].framesPerSecond) << i;
    EXPECT_EQ(a.frames[i].hasChecksum, b.frames[i].hasChecksum) << i;
    if (a.frames[i].hasChecksum) {
      EXPECT_EQ(a.frames[i].checksum, b.frames[i].checksum) << i;
    }
    EXPECT_EQ(a.frames[i].eventCount, b.frames[i].eventCount) << i;
    for (uint16_t e = 0; e < a.frames[i].eventCount; ++e) {
      const DemoEvent& x = a.events[a.frames[i].firstEvent + e];
      const DemoEvent& y = b.events[b.frames[i].firstEvent + e];
      EXPECT_EQ(x.kind, y.kind);
      EXPECT_EQ(x.a, y.a);
      EXPECT_EQ(x.b, y.b);
    }
  }
}

bool decode(const std::string& bytes, DemoFile& d, std::string& why) {
  return decodeDemo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), d, why);
}

// Puts a matching trailer on an edited image, so that the check behind the trailer is reached.
std::string resealed(std::string image) {
  // The old trailer is the last four bytes. It is cut off before hashing because the sum covers
  // only what precedes it, so the image must hold at least four bytes.
  image.resize(image.size() - 4);
  appendU32LE(image, fnvAdd(kFnvStart, image.data(), image.size()));
  return image;
}

TEST(DemoFile, WriteThenReadGivesTheDemoBack) {
  const DemoFile d = sampleDemo();
  // The process id in the name keeps test processes running at the same time from sharing one
  // file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("hxd_demo_" + std::to_string(::getpid()) + ".hxdemo");
  std::string why;
  ASSERT_TRUE(writeDemoFile(path, d, why)) << why;
  DemoFile back;
  ASSERT_TRUE(readDemoFile(path, back, why)) << why;
  std::filesystem::remove(path);
  const DemoHeader& h = back.header;
  EXPECT_EQ(h.level, 7);
  EXPECT_EQ(h.loadSeed, 0x12345678u);
  // Exact float equality is intended: the value must come back bit for bit, not merely close.
  EXPECT_EQ(h.loadTimeFactor, 4.35f);
  EXPECT_EQ(h.startRandom, 0x9abcdef0u);
  EXPECT_EQ(h.startChecksum, 0x0badf00du);
  EXPECT_EQ(h.width, 1024);
  EXPECT_EQ(h.height, 768);
  EXPECT_EQ(h.score, 123456);
  EXPECT_EQ(h.lives, 3);
  EXPECT_EQ(h.smartBombs, 2);
  EXPECT_EQ(h.cameraFollowsCraft, 1);
  EXPECT_EQ(h.musicEnabled, 0);
  EXPECT_EQ(h.checksumInterval, 5u);
  EXPECT_EQ(h.input.steerX, -1.0f);
  EXPECT_EQ(h.input.arrowsHeld, 0x9);
  EXPECT_EQ(h.input.lastLifeWarningArmed, 0);
  EXPECT_EQ(h.input.cameraDistance, -181.5f);
  EXPECT_EQ(h.input.keyState[17], 3);
  EXPECT_EQ(h.input.keyState[255], 2);
  expectSame(d, back);
}

TEST(DemoFile, HeaderIsLittleEndianAtFixedPlaces) {
  const std::string image = encodeDemo(sampleDemo());
  ASSERT_GE(image.size(), kDemoHeaderBytes);
  // The length is given explicitly, so exactly eight bytes are compared and the magic needs no
  // terminator.
  EXPECT_EQ(image.compare(0, 8, std::string(kDemoMagic, 8)), 0);
  const auto* b = reinterpret_cast<const uint8_t*>(image.data());
  EXPECT_EQ(readU32LE(b + 8), kDemoVersion);
  EXPECT_EQ(readI32LE(b + 12), 7);
  EXPECT_EQ(readU32LE(b + 16), 0x12345678u);
  EXPECT_EQ(readI32LE(b + 28), 1024);
  EXPECT_EQ(readU32LE(b + 68), 4u) << "frame count";
  // The first frame follows the header: TimeFactor 0, its rate, no checksum, two events.
  EXPECT_EQ(readF32LE(b + kDemoHeaderBytes), 0.0f);
  EXPECT_EQ(readI32LE(b + kDemoHeaderBytes + 4), 2147483647);
  EXPECT_EQ(b[kDemoHeaderBytes + 8], 0);
  // A frame without a checksum has its event count right after the flag byte: 4 bytes of
  // TimeFactor, 4 of rate, 1 of flags, then the count at offset 9.
  EXPECT_EQ(readU16LE(b + kDemoHeaderBytes + 9), 2);
}

// The difficulty took the first of the header's reserved bytes, which every older demo holds
// as 0: such a demo reads as Classic, and a value the game does not know is refused.
TEST(DemoFile, TheDifficultyIsTheFirstReservedByteAndAnOlderDemoIsClassic) {
  constexpr size_t kDifficultyAt = 362;
  DemoFile older = sampleDemo();
  const std::string olderImage = encodeDemo(older);
  // The sample leaves difficulty and diagonal fire at their defaults, so its bytes 362 to 383 must
  // all be 0, just as in a demo written before those fields were used.
  for (size_t i = kDifficultyAt; i < 384; ++i) EXPECT_EQ(olderImage[i], 0) << i;
  DemoFile back;
  std::string why;
  ASSERT_TRUE(decode(olderImage, back, why)) << why;
  EXPECT_EQ(back.header.difficulty, 0);

  DemoFile modern = sampleDemo();
  modern.header.difficulty = 1;
  std::string image = encodeDemo(modern);
  EXPECT_EQ(image[kDifficultyAt], 1);
  EXPECT_EQ(image.substr(0, kDifficultyAt), olderImage.substr(0, kDifficultyAt));
  // back still holds the frames and events of the first decode. The comparison below includes the
  // frame count, so decoding must replace old contents and not append to them.
  ASSERT_TRUE(decode(image, back, why)) << why;
  EXPECT_EQ(back.header.difficulty, 1);
  expectSame(modern, back);

  image[kDifficultyAt] = 2;
  // Resealing gets the image past the trailer check, so the refusal comes from the difficulty
  // value.
  EXPECT_FALSE(decode(resealed(image), back, why));
  EXPECT_EQ(why, "damaged demo file: unknown difficulty");
}

// The diagonal fire took the second reserved byte: off in every older demo, refused past 1.
TEST(DemoFile, TheDiagonalFireIsTheSecondReservedByte) {
  constexpr size_t kDiagonalFireAt = 363;
  DemoFile older = sampleDemo();
  const std::string olderImage = encodeDemo(older);
  DemoFile on = sampleDemo();
  on.header.diagonalFire = 1;
  std::string image = encodeDemo(on);
  EXPECT_EQ(image[kDiagonalFireAt], 1);
  EXPECT_EQ(image.substr(0, kDiagonalFireAt), olderImage.substr(0, kDiagonalFireAt));
  DemoFile back;
  std::string why;
  ASSERT_TRUE(decode(image, back, why)) << why;
  EXPECT_EQ(back.header.diagonalFire, 1);
  // back has diagonalFire 1 from the decode above, so reading 0 afterwards shows that the field is
  // overwritten even when the stored byte is 0.
  ASSERT_TRUE(decode(olderImage, back, why)) << why;
  EXPECT_EQ(back.header.diagonalFire, 0);
  image[kDiagonalFireAt] = 2;
  EXPECT_FALSE(decode(resealed(image), back, why));
  EXPECT_EQ(why, "damaged demo file: unknown diagonal fire");
}

// Level 0, width 0 and checksum interval 0 are all refused by the decoder, so this also requires a
// default header to hold values that pass.
TEST(DemoFile, AnEmptyDemoRoundTrips) {
  DemoFile d;
  DemoFile back;
  std::string why;
  ASSERT_TRUE(decode(encodeDemo(d), back, why)) << why;
  EXPECT_TRUE(back.frames.empty());
  EXPECT_TRUE(back.events.empty());
}

TEST(DemoFile, EveryShortenedImageIsRefusedAsCutShortOrDamaged) {
  const std::string image = encodeDemo(sampleDemo());
  // The prefixes are not resealed, and which check refuses one depends on where the cut falls, so
  // only a non-empty reason is required.
  for (size_t n = 0; n < image.size(); ++n) {
    DemoFile d;
    std::string why;
    EXPECT_FALSE(decode(image.substr(0, n), d, why)) << n;
    EXPECT_FALSE(why.empty()) << n;
  }
}

TEST(DemoFile, EveryChangedByteIsRefused) {
  const std::string image = encodeDemo(sampleDemo());
  // Tries every seventh byte. Flipping one bit always changes the byte, and the trailer is left as
  // it was.
  for (size_t i = 0; i < image.size(); i += 7) {
    std::string bad = image;
    bad[i] = char(bad[i] ^ 0x20);
    DemoFile d;
    std::string why;
    EXPECT_FALSE(decode(bad, d, why)) << "byte " << i;
  }
}

// A frame flag this build does not know may change how the rest of the frame reads: every one is
// refused, alone or beside the checksum flag.
TEST(DemoFile, EveryUnknownFrameFlagIsRefused) {
  const std::string good = encodeDemo(sampleDemo());
  const size_t flags = kDemoHeaderBytes + 8;  // after the frame's TimeFactor and frame rate
  const uint8_t known = uint8_t(good[flags]);
  // The first frame must start with no flag other than the checksum one, so that the bit added
  // below is the only unknown flag in the image.
  ASSERT_EQ(known & ~kDemoFrameHasChecksum, 0);
  for (int bit = 0; bit < 8; ++bit) {
    const uint8_t flag = uint8_t(1u << bit);
    if (flag == kDemoFrameHasChecksum) continue;
    std::string bad = good;
    bad[flags] = char(known | flag);
    DemoFile d;
    std::string why;
    EXPECT_FALSE(decode(resealed(bad), d, why)) << "flag " << int(flag);
    EXPECT_NE(why.find("unknown frame flags"), std::string::npos) << int(flag) << ": " << why;
  }
}

TEST(DemoFile, ForeignAndDamagedFilesAreRefusedWithTheirReason) {
  const std::string good = encodeDemo(sampleDemo());
  // Overwrites four bytes with a little-endian value in a copy of the good image and reseals it,
  // so each case differs from a valid demo in one field.
  auto edited = [&](size_t at, uint32_t value) {
    std::string s = good;
    uint8_t b[4];
    writeU32LE(b, value);
    std::memcpy(s.data() + at, b, 4);
    return resealed(s);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  uint32_t nanBits;
  std::memcpy(&nanBits, &nan, 4);
  // The first frame has no checksum, so its events start right after the fixed part of the frame.
  // An event's kind is its first byte and its code the four bytes after that.
  const size_t firstEvent = kDemoHeaderBytes + kDemoFrameBytes;
  struct Case {
    const char* what;
    std::string image;
    const char* reason;
  };
  // The magic is checked before the trailer, so the first three cases need no valid checksum. The
  // frame count is tested twice: 1000000 cannot fit in the bytes at all, while 5 passes that test
  // and runs out while reading the fifth frame. In the trailing-bytes case, resealing replaces
  // "tail" with the checksum and leaves "xxxx" as the surplus. The large TimeFactor is 21.0, just
  // above the 20.0 that the sample's last frame uses.
  const Case cases[] = {
      {"empty", "", "not a demo file"},
      {"a text file", "HXDEMO is not this\n", "not a demo file"},
      {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + good.substr(8), "not a demo file"},
      {"a later version", edited(8, 2), "version 2"},
      {"a flipped byte", good.substr(0, 100) + char(good[100] ^ 1) + good.substr(101),
       "checksum does not match"},
      {"level 0", edited(12, 0), "no such level"},
      {"level 11", edited(12, 11), "no such level"},
      {"width 0", edited(28, 0), "window size"},
      {"checksum interval 0", edited(64, 0), "interval 0"},
      {"a frame count beyond the bytes", edited(68, 1000000), "more frames than bytes"},
      {"one frame more than there is", edited(68, 5), "cut short"},
      {"bytes after the last frame", resealed(good.substr(0, good.size() - 4) + "xxxx" + "tail"),
       "bytes after the last frame"},
      {"NaN TimeFactor", edited(kDemoHeaderBytes, nanBits), "TimeFactor"},
      {"NaN TimeFactor of the load", edited(350, nanBits), "TimeFactor"},
      {"TimeFactor above the largest step", edited(kDemoHeaderBytes, 0x41a80000u), "TimeFactor"},
      {"an unknown event",
       [&] {
         std::string s = good;
         s[firstEvent] = 9;
         return resealed(s);
       }(),
       "unknown event"},
      {"a key code past 255", edited(firstEvent + 1, 256), "key code"},
      {"an event count beyond the bytes",
       [&] {
         std::string s = good;
         // The count is little-endian, so ff 0f reads as 0x0fff, or 4095 events, far more than the
         // image holds.
         s[kDemoHeaderBytes + 9] = char(0xff);
         s[kDemoHeaderBytes + 10] = 0x0f;
         return resealed(s);
       }(),
       "more events than bytes"},
  };
  for (const Case& c : cases) {
    DemoFile d;
    std::string why;
    EXPECT_FALSE(decode(c.image, d, why)) << c.what;
    // The reason is looked for as a part of the message, so the decoder's wording around it may
    // change.
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

}  // namespace
}  // namespace hxd
