/*
 * Checks the land image, a byte grid of 384 x 384 field cells, each 4 units wide, stored in rows
 * of 1536 bytes. The cases go from turning a position into a byte index, through bounded reads and
 * single-cell writes, to encoding, parsing and reading files by game path. Images are filled with
 * a known value first, so a stray write or a wrongly accepted read shows up against it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <unistd.h>

#include "world/land_image.h"

namespace hxd {
namespace {

TEST(LandImage, PositionIndexTruncatesLikeTheMovementCode) {
  // The index is the truncated y / 4 times 1536 plus the truncated x / 4: (767.5, 1024.2) gives
  // row 256, column 191.
  struct Case {
    float x, y;
    int32_t index;
  } cases[] = {
      {0.0f, 0.0f, 0},
      {3.99f, 3.99f, 0},
      {4.0f, 0.0f, 1},
      {0.0f, 4.0f, 1536},
      {1535.9f, 0.0f, 383},
      {1535.9f, 1535.9f, 383 * 1536 + 383},
      {767.5f, 1024.2f, 256 * 1536 + 191},
  };
  for (const Case& c : cases) EXPECT_EQ(landPositionIndex(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST(LandImage, EverythingOutsideTheFieldReadsAsWall) {
  LandImage img(7);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A coordinate of -1 must be refused before it is divided: -1 / 4 is 0 in integer arithmetic and
  // would pass for the first cell.
  struct Case {
    float x, y;
  } outside[] = {{-1.0f, 10}, {10, -1.5f}, {1536.0f, 10}, {10, 1536.0f}, {nan, 10}, {-5000, 5000}};
  for (const Case& c : outside)
    EXPECT_EQ(img.atPosition(c.x, c.y), kLandOutside) << c.x << "," << c.y;
  // Positions are truncated toward zero first, as the movement code reads them: just below 0 is
  // still the first row or column.
  EXPECT_EQ(img.atPosition(-0.5f, 10), 7);
  EXPECT_EQ(img.atPosition(10, -0.01f), 7);
  EXPECT_EQ(img.atPosition(0, 0), 7);
  EXPECT_EQ(img.atPosition(1535.99f, 1535.99f), 7);

  for (int64_t index : {int64_t(-1), int64_t(kLandImageBytes), int64_t(1) << 40})
    EXPECT_EQ(img.atIndex(index), kLandOutside) << index;
  // An index is bounded by the whole buffer, so this last byte, in the tail of row 383, still
  // reads as the fill value, while a cell in a row's tail is refused.
  EXPECT_EQ(img.atIndex(int64_t(kLandImageBytes) - 1), 7);

  EXPECT_EQ(img.atCell(384, 0), kLandOutside);  // the unused tail of a row is not field
  EXPECT_EQ(img.atCell(0, 384), kLandOutside);
  EXPECT_EQ(img.atCell(-1, 0), kLandOutside);
  EXPECT_EQ(landValueAtIndex(nullptr, 0), kLandOutside);
}

TEST(LandImage, SetCellWritesTheAddressedByteOnly) {
  LandImage img(0);
  img.setCell(10, 20, 200);
  // Column 384 of row 0 would land on byte 384, which is checked below.
  img.setCell(384, 0, 9);  // ignored: not under the field
  img.setCell(0, -1, 9);
  EXPECT_EQ(img.data()[20 * 1536 + 10], 200);
  EXPECT_EQ(img.atPosition(10 * 4 + 3.5f, 20 * 4 + 0.5f), 200);
  EXPECT_EQ(img.data()[384], 0);
}

TEST(LandImage, FileImageRoundTripsAndShortFilesAreRejected) {
  LandImage img(0);
  // One cell per column, each in a different row because 7 and 384 share no factor; values wrap
  // past 255, so column 256 holds 0.
  for (int i = 0; i < 384; ++i) img.setCell(i, (i * 7) % 384, uint8_t(i));
  std::string bytes = encodeLandImage(img);
  ASSERT_EQ(bytes.size(), kLandImageBytes);

  LandImage back(1);
  ASSERT_TRUE(parseLandImage(bytes, back));
  EXPECT_TRUE(back == img);

  // A longer file is read like the game reads it: the first 589,824 bytes count.
  LandImage longer(1);
  ASSERT_TRUE(parseLandImage(bytes + "extra", longer));
  EXPECT_TRUE(longer == img);

  // A failed parse must leave its target as it was.
  LandImage untouched(3);
  std::string why;
  EXPECT_FALSE(
      parseLandImage(std::string_view(bytes).substr(0, kLandImageBytes - 1), untouched, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(untouched == LandImage(3));
  EXPECT_FALSE(parseLandImage("", untouched));
}

TEST(LandImage, ReadsGamePathsWithoutRegardToCase) {
  namespace fs = std::filesystem;
  fs::path dir =
      fs::temp_directory_path() / ("hxd_level_land_image_test_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "GameData" / "LDATA");
  LandImage img(0);
  img.setCell(5, 5, 42);
  {
    // Each temporary stream closes at the end of its statement, so the bytes are on disk before
    // the reads.
    std::ofstream(dir / "GameData" / "LDATA" / "lev3h.lif", std::ios::binary)
        << encodeLandImage(img);
    std::ofstream(dir / "GameData" / "LDATA" / "lev3j.lif", std::ios::binary) << "short";
  }
  LandImage back;
  EXPECT_TRUE(readLandImage(heightImagePath(3), back, dir));
  EXPECT_EQ(back.atCell(5, 5), 42);
  std::string why;
  EXPECT_FALSE(readLandImage(zoneImagePath(3), back, dir, &why));
  EXPECT_FALSE(readLandImage(heightImagePath(4), back, dir, &why));
  EXPECT_EQ(why, "cannot be read: No such file or directory");
  // Only a regular file is a land image: a folder in its place is refused, never read from.
  fs::create_directories(dir / "GameData" / "LDATA" / "lev5h.lif");
  EXPECT_FALSE(readLandImage(heightImagePath(5), back, dir, &why));
  EXPECT_EQ(why, "cannot be read: not a regular file");
  fs::remove_all(dir);
}

TEST(LandImage, LevelPaths) {
  EXPECT_EQ(heightImagePath(1), "gamedata\\ldata\\lev1h.lif");
  EXPECT_EQ(zoneImagePath(10), "gamedata\\ldata\\lev10j.lif");
  // Numbers just outside 1 to 10 give an empty path.
  EXPECT_EQ(heightImagePath(0), "");
  EXPECT_EQ(zoneImagePath(11), "");
}

}  // namespace
}  // namespace hxd
