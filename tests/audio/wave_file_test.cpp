/*
 * Checks the wave writer and parser against each other and against hand-built files. The writer
 * tests parse what they have written and compare format and sample bytes. The parser tests
 * assemble images with WaveImage and fmtBytes, so they can produce layouts such as missing
 * padding, short format chunks or false sizes. A successful parse yields the format plus
 * dataOffset and dataSize, which the tests use to cut the samples out of the same file string.
 */
#include "audio/wave_file.h"

#include <gtest/gtest.h>

#include "common/le_bytes.h"

namespace hxd {
namespace {

// Builds a file image chunk by chunk, so that each test shows exactly the layout it feeds in.
struct WaveImage {
  std::string body;  // everything after "RIFF" + size
  WaveImage() { body = "WAVE"; }
  WaveImage& chunk(const char* id, const std::string& data, bool pad = true) {
    body.append(id, 4);
    // The size field holds the length without padding: "abc" is recorded as 3 although four bytes
    // follow when pad is set.
    appendU32LE(body, uint32_t(data.size()));
    body += data;
    if (pad && (data.size() & 1)) body.push_back('\0');
    return *this;
  }
  // A chunk header whose size field says more than follows.
  WaveImage& claimedChunk(const char* id, uint32_t claimed, const std::string& data) {
    body.append(id, 4);
    // The claimed size goes in unchecked and no pad byte is added, so whatever is appended next
    // follows the data directly.
    appendU32LE(body, claimed);
    body += data;
    return *this;
  }
  // The correct RIFF size counts everything after the size field itself, "WAVE" included, and that
  // is exactly what body holds.
  std::string image() const { return image(uint32_t(body.size())); }
  std::string image(uint32_t riffSize) const {
    std::string s = "RIFF";
    appendU32LE(s, riffSize);
    return s + body;
  }
};

// Lays out the full 18-byte format record, then cuts or zero-fills it to len. A length of 16 drops
// extraSize, 14 drops bitsPerSample too, 12 also loses blockAlign, and 20 adds two zero bytes.
std::string fmtBytes(const WaveFormat& f, size_t len) {
  std::string s;
  appendU16LE(s, f.formatTag);
  appendU16LE(s, f.channels);
  appendU32LE(s, f.samplesPerSec);
  appendU32LE(s, f.avgBytesPerSec);
  appendU16LE(s, f.blockAlign);
  appendU16LE(s, f.bitsPerSample);
  appendU16LE(s, f.extraSize);
  s.resize(len, '\0');
  return s;
}

const WaveFormat kMono16 = pcmWaveFormat(1, 22050, 16);

TEST(WaveWriter, RoundTripsEveryPcmLayout) {
  struct Case {
    uint16_t channels, bits;
    uint32_t rate;
  } cases[] = {{1, 8, 11025}, {2, 8, 8000}, {1, 16, 22050}, {2, 16, 44100}, {2, 16, 12345}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << "ch " << c.bits << "bit " << c.rate);
    std::string samples;
    // Seven frames make the 8-bit mono case 7 bytes long, the one odd size here, so it needs a pad
    // byte. The step of 37 gives neighbouring bytes different values, which exposes shifted or
    // swapped samples.
    for (int i = 0; i < 7 * c.channels * (c.bits / 8); ++i) samples.push_back(char(i * 37));
    std::string file =
        writeWave(pcmWaveFormat(c.channels, c.rate, c.bits), samples.data(), samples.size());
    EXPECT_EQ(file.size() % 2, 0u);
    // The size at offset 4 leaves out "RIFF" and itself, hence the 8; it does count a trailing pad
    // byte.
    EXPECT_EQ(readU32LE(reinterpret_cast<const uint8_t*>(file.data()) + 4), file.size() - 8);
    ParsedWave w;
    ASSERT_TRUE(parseWave(file, w));
    EXPECT_EQ(w.format.formatTag, kWaveFormatPcm);
    EXPECT_EQ(w.format.channels, c.channels);
    EXPECT_EQ(w.format.samplesPerSec, c.rate);
    EXPECT_EQ(w.format.bitsPerSample, c.bits);
    EXPECT_EQ(w.format.blockAlign, c.channels * c.bits / 8);
    EXPECT_EQ(w.format.avgBytesPerSec, c.rate * c.channels * c.bits / 8);
    EXPECT_EQ(w.format.extraSize, 0);
    EXPECT_EQ(file.substr(w.dataOffset, w.dataSize), samples);
  }
}

TEST(WaveWriter, TypedHelpersWriteLittleEndianSamples) {
  std::string file = writePcm16Wave(2, 22050, {int16_t(-2), int16_t(0x1234)});
  ParsedWave w;
  ASSERT_TRUE(parseWave(file, w));
  ASSERT_EQ(w.dataSize, 4u);
  // -2 is 0xfffe and is stored as fe ff; 0x1234 becomes 34 12. The two samples form one stereo
  // frame of four bytes.
  EXPECT_EQ(file.substr(w.dataOffset, 4), std::string("\xfe\xff\x34\x12", 4));
  EXPECT_EQ(w.format.channels, 2);

  // An odd number of 8-bit samples gets a pad byte after the data chunk.
  file = writePcm8Wave(1, 8000, {1, 2, 3});
  ASSERT_TRUE(parseWave(file, w));
  EXPECT_EQ(w.dataSize, 3u);
  // RIFF header 12, format chunk 8 + 16, data header 8, then three samples and their pad byte: 48
  // in all, while dataSize stays 3.
  EXPECT_EQ(file.size(), 12u + 8 + 16 + 8 + 4);
}

TEST(WaveParser, WalksPastOtherChunksWithEvenPadding) {
  // An odd-sized "LIST" chunk before "fmt ": the next chunk starts after its pad byte.
  std::string file = WaveImage()
                         .chunk("LIST", "abc")
                         .chunk("fmt ", fmtBytes(kMono16, 16))
                         .chunk("junk", "12345")
                         .chunk("data", "\x01\x02\x03\x04")
                         .image();
  ParsedWave w;
  ASSERT_TRUE(parseWave(file, w));
  EXPECT_EQ(w.format.samplesPerSec, 22050u);
  EXPECT_EQ(w.dataSize, 4u);
  EXPECT_EQ(file.substr(w.dataOffset, 4), "\x01\x02\x03\x04");

  // The same chunk without its pad byte throws the walk off: no "fmt " is found.
  file = WaveImage()
             .chunk("LIST", "abc", false)
             .chunk("fmt ", fmtBytes(kMono16, 16))
             .chunk("data", "\x01\x02")
             .image();
  // The "LIST" data occupies bytes 20 to 22, so the walk goes on at the even offset 24. "fmt "
  // starts at 23, and the parser reads an id beginning with "mt " instead.
  EXPECT_FALSE(parseWave(file, w));
}

TEST(WaveParser, DataBeforeFormatAndFirstChunksWin) {
  // Differs from kMono16 in channels, rate and bits, so taking the second format chunk would show
  // as two channels.
  WaveFormat other = pcmWaveFormat(2, 8000, 8);
  std::string file = WaveImage()
                         .chunk("data", "ab")
                         .chunk("fmt ", fmtBytes(kMono16, 16))
                         .chunk("fmt ", fmtBytes(other, 16))
                         .chunk("data", "cdef")
                         .image();
  ParsedWave w;
  ASSERT_TRUE(parseWave(file, w));
  EXPECT_EQ(w.format.channels, 1);
  EXPECT_EQ(file.substr(w.dataOffset, w.dataSize), "ab");
}

TEST(WaveParser, FormatChunkLengths) {
  WaveFormat f = kMono16;
  // A nonzero value shows whether the field was really read: a 16-byte chunk has to report 0, and
  // 18 bytes or more 0x5555.
  f.extraSize = 0x5555;
  struct Case {
    size_t len;
    bool ok;
    uint16_t bits, extra;
  } cases[] = {
      {12, false, 0, 0},      {13, false, 0, 0},
      {14, true, 0, 0},   // no bits field: left 0, not read from the next chunk
      {16, true, 16, 0},  // plain PCM: no extra-size field
      {18, true, 16, 0x5555}, {20, true, 16, 0x5555},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.len);
    // "data" follows straight after the format bytes, so a parser reading beyond a 14-byte chunk
    // would pick up letters of that id as the bit count.
    std::string file = WaveImage().chunk("fmt ", fmtBytes(f, c.len)).chunk("data", "xy").image();
    ParsedWave w;
    ASSERT_EQ(parseWave(file, w), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(w.format.samplesPerSec, 22050u);
    EXPECT_EQ(w.format.blockAlign, 2);
    EXPECT_EQ(w.format.bitsPerSample, c.bits);
    EXPECT_EQ(w.format.extraSize, c.extra);
    EXPECT_EQ(file.substr(w.dataOffset, w.dataSize), "xy");
  }
}

TEST(WaveParser, RejectsBrokenFiles) {
  const std::string fmt = fmtBytes(kMono16, 16);
  // The cuts below rely on this 48-byte layout: "fmt " header at 12, its data at 20, "data" header
  // at 36, its data at 44. A cut at 30 therefore leaves 10 of the 16 format bytes, and one at 42
  // leaves 6 of the 8 data header bytes.
  const std::string good = WaveImage().chunk("fmt ", fmt).chunk("data", "abcd").image();
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"only RIFF", good.substr(0, 8)},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
      {"ends inside the fmt header", good.substr(0, 16)},
      {"ends inside the fmt data", good.substr(0, 30)},
      {"ends before data", good.substr(0, 12 + 8 + 16)},
      {"ends inside the data header", good.substr(0, 12 + 8 + 16 + 6)},
      {"data shorter than its size", good.substr(0, good.size() - 1)},
      {"no data chunk", WaveImage().chunk("fmt ", fmt).image()},
      {"no fmt chunk", WaveImage().chunk("data", "abcd").image()},
      {"fmt size past the end", WaveImage().claimedChunk("fmt ", 0x7ffffff0, fmt).image()},
      {"data size past the end",
       WaveImage().chunk("fmt ", fmt).claimedChunk("data", 0xffffffffu, "abcd").image()},
      {"other chunk past the end",
       WaveImage().claimedChunk("LIST", 0xfffffff0u, "ab").chunk("fmt ", fmt).image()},
      // The RIFF chunk ends before "data": chunks beyond it are not looked at.
      {"RIFF size too small", WaveImage().chunk("fmt ", fmt).chunk("data", "abcd").image(4 + 24)},
  };
  // The huge claimed sizes also guard the bounds arithmetic: data at offset 20 plus 0xfffffff0
  // would wrap to 4 in 32 bits and seem to lie inside the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParsedWave w;
    EXPECT_FALSE(parseWave(c.file, w));
  }
  ParsedWave w;
  // The uncut image has to parse; otherwise the cases derived from it could fail for a reason
  // other than their own damage.
  EXPECT_TRUE(parseWave(good, w));
}

TEST(WaveParser, RiffSizeLargerThanFileStillFindsCompleteChunks) {
  // Some writers leave the RIFF size too large; both chunks are whole, so the parse succeeds.
  std::string file =
      WaveImage().chunk("fmt ", fmtBytes(kMono16, 16)).chunk("data", "abcd").image(0xffffffffu);
  ParsedWave w;
  ASSERT_TRUE(parseWave(file, w));
  EXPECT_EQ(w.dataSize, 4u);
}

}  // namespace
}  // namespace hxd
