/*
 * Pins the 20-byte video setup record on disk: its byte layout, how the reader treats short, long
 * and odd files, and where the writer puts it. The fixture gives each test an empty directory that
 * stands for the run directory. Reader tests plant bytes built by hand with record() or
 * writeRaw(), so that they don't depend on the writer, and one test sends values through both.
 */
#include "common/video_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/le_bytes.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

class VideoSetupFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hxd_vsetup_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Opening the stream truncates, so a later call in the same test replaces the earlier bytes,
  // even with shorter ones. Binary mode keeps the bytes unaltered.
  void writeRaw(const std::string& bytes, const char* dirName = "gamedata") {
    fs::create_directories(dir_ / dirName);
    std::ofstream(dir_ / dirName / "vsetup.dat", std::ios::binary) << bytes;
  }
  fs::path dir_;
};

// Builds the image without encodeVideoSetup: three 4-byte integers, the flag byte, three padding
// bytes and the mode index, 12 + 1 + 3 + 4 = 20 bytes.
std::string record(int32_t w, int32_t h, int32_t bpp, uint8_t full, int32_t mode) {
  std::string s;
  appendI32LE(s, w);
  appendI32LE(s, h);
  appendI32LE(s, bpp);
  appendU8(s, full);
  s.append(3, '\0');
  appendI32LE(s, mode);
  return s;
}

TEST(VideoSetupRecord, ByteImageIsLittleEndianWithZeroPadding) {
  VideoSetup v;
  v.width = 800;
  v.height = 600;
  v.bitsPerPixel = 16;
  v.fullScreen = 1;
  v.modeIndex = 3;
  const auto b = encodeVideoSetup(v);
  // 800 is 0x0320, stored as 20 03, and 600 is 0x0258, stored as 58 02. The flag sits at offset 12
  // and the mode index at offset 16, after the padding.
  const uint8_t want[20] = {0x20, 0x03, 0, 0, 0x58, 0x02, 0, 0, 16, 0,
                            0,    0,    1, 0, 0,    0,    3, 0, 0,  0};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(b[i], want[i]) << "byte " << i;
}

TEST_F(VideoSetupFile, WriterAndReaderAgreeForEveryLauncherMode) {
  for (int32_t mode = 1; mode <= 4; ++mode) {
    VideoSetup v;
    ASSERT_TRUE(videoModeSize(mode, v.width, v.height));
    // Odd modes go out as 16 bits with the flag set, even ones as 32 bits with it clear, so both
    // values of each field make the round trip.
    v.bitsPerPixel = mode % 2 ? 16 : 32;
    v.fullScreen = uint8_t(mode % 2);
    v.modeIndex = mode;
    ASSERT_TRUE(writeVideoSetup(v, dir_));
    // In an empty run directory the writer makes the folder itself, spelled gameData.
    EXPECT_EQ(fs::file_size(dir_ / "gameData" / "vsetup.dat"), 20u);
    VideoSetup r;
    ASSERT_TRUE(readVideoSetup(r, dir_));
    EXPECT_EQ(r.width, v.width);
    EXPECT_EQ(r.height, v.height);
    EXPECT_EQ(r.bitsPerPixel, v.bitsPerPixel);
    EXPECT_EQ(r.fullScreen, v.fullScreen);
    EXPECT_EQ(r.modeIndex, v.modeIndex);
  }
  int32_t w, h;
  EXPECT_TRUE(videoModeSize(1, w, h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200) << "mode 1 is 320 x 200, not 320 x 240";
  EXPECT_FALSE(videoModeSize(0, w, h));
  EXPECT_FALSE(videoModeSize(5, w, h));
}

TEST_F(VideoSetupFile, ReaderTakesWhatIsThereAndZeroesTheRest) {
  const std::string full = record(640, 480, 32, 1, 2);
  // A field cut short keeps the bytes that are there: nine bytes hold the width, the height and
  // the low byte of bitsPerPixel, which is 32 in little-endian order, and the absent high bytes
  // count as zero.
  const struct {
    const char* what;
    std::string bytes;
    VideoSetup want;
  } cases[] = {
      {"empty file: all zero", "", {}},
      {"width and height only", full.substr(0, 8), {640, 480, 0, 0, 0}},
      {"cut inside bitsPerPixel", full.substr(0, 9), {640, 480, 32, 0, 0}},
      {"cut before the mode index", full.substr(0, 16), {640, 480, 32, 1, 0}},
      {"longer file: the first 20 bytes", full + record(1, 2, 3, 4, 5), {640, 480, 32, 1, 2}},
      {"any nonzero byte is kept as read", record(800, 600, 16, 7, 3), {800, 600, 16, 7, 3}},
      {"mode index that disagrees is read as it is",
       record(1024, 768, 16, 0, 1),
       {1024, 768, 16, 0, 1}},
      {"negative sizes are read, not checked", record(-5, -1, 16, 0, 9), {-5, -1, 16, 0, 9}},
  };
  for (const auto& c : cases) {
    writeRaw(c.bytes);
    VideoSetup r;
    // Starting from 99 shows that fields absent from the file are set to zero and not merely left
    // alone.
    r.width = r.height = r.bitsPerPixel = r.modeIndex = 99;
    r.fullScreen = 99;
    ASSERT_TRUE(readVideoSetup(r, dir_)) << c.what;
    EXPECT_EQ(r.width, c.want.width) << c.what;
    EXPECT_EQ(r.height, c.want.height) << c.what;
    EXPECT_EQ(r.bitsPerPixel, c.want.bitsPerPixel) << c.what;
    EXPECT_EQ(r.fullScreen, c.want.fullScreen) << c.what;
    EXPECT_EQ(r.modeIndex, c.want.modeIndex) << c.what;
  }
}

TEST_F(VideoSetupFile, MissingFileIsReportedAndAnyCaseIsFound) {
  VideoSetup r;
  EXPECT_FALSE(readVideoSetup(r, dir_));
  writeRaw(record(640, 480, 16, 0, 2), "GAMEDATA");
  // writeRaw spells the file name in lower case, so the rename is what gives the file its mixed
  // case.
  fs::rename(dir_ / "GAMEDATA" / "vsetup.dat", dir_ / "GAMEDATA" / "VSetup.DAT");
  ASSERT_TRUE(readVideoSetup(r, dir_));
  EXPECT_EQ(r.width, 640);
}

TEST_F(VideoSetupFile, ADirectoryInPlaceOfTheRecordIsUnreadable) {
  fs::create_directories(dir_ / "gamedata" / "vsetup.dat");
  VideoSetup r;
  // A marker value, to show that a failed read does not touch the caller's record.
  r.modeIndex = 77;
  EXPECT_FALSE(readVideoSetup(r, dir_));
  EXPECT_EQ(r.modeIndex, 77) << "the record is left as it was";
}

TEST_F(VideoSetupFile, WriterTruncatesAnOlderLongerFile) {
  // 64 bytes are longer than a record, so a writer that only overwrote the start would leave 44
  // old bytes behind.
  writeRaw(std::string(64, '\x55'));
  VideoSetup v;
  v.width = 320;
  v.height = 200;
  ASSERT_TRUE(writeVideoSetup(v, dir_));
  EXPECT_EQ(fs::file_size(dir_ / "gamedata" / "vsetup.dat"), 20u)
      << "the existing directory is used";
  EXPECT_FALSE(fs::exists(dir_ / "gameData")) << "no second directory of another case";
}

}  // namespace
}  // namespace hxd
