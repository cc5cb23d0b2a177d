/*
 * Checks the model file format from both sides by building a small quad in memory, encoding it,
 * and parsing, validating or damaging the result. A good model must come back field for field, and
 * its bytes must sit at fixed offsets: a 36-byte header, the float arrays, the triangle count of
 * each group, the images, then an optional colour section. Bad counts and indices must be refused
 * by the validator, the writer or the parser. The last tests go through real files in a temporary
 * folder, including the loader that ends the process on failure.
 */
#include "assets/du2_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "common/le_bytes.h"
#include "support/asset_fixtures.h"

namespace hxd {
namespace {

// A unit quad of two triangles in one group with a 16x16 RGB texture.
GameObjData quadModel() {
  GameObjData d;
  d.hasAlpha = 0;
  d.textureSize = 16;
  d.textureCount = 1;
  d.faceCount = 2;
  d.vertices = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  d.faceVertexIndices = {0, 1, 2, 0, 2, 3};
  d.faceNormals = {0, 0, 1, 0, 0, 1};
  // Texture coordinates take three floats each, like vertices, so an index is multiplied by three
  // to find its place here too.
  d.texCoords = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  d.faceTexCoordIndices = {0, 1, 2, 0, 2, 3};
  d.groupTriangleCounts = {2};
  // imageBytes() depends on the alpha flag, texture size and count, so those must be set first.
  // Here it is 16 * 16 * 3 = 768.
  d.textureImages.resize(d.imageBytes());
  for (size_t i = 0; i < d.textureImages.size(); ++i) d.textureImages[i] = uint8_t(i * 7);
  return d;
}

void expectSame(const GameObjData& a, const GameObjData& b) {
  EXPECT_EQ(a.hasAlpha, b.hasAlpha);
  EXPECT_EQ(a.textureSize, b.textureSize);
  EXPECT_EQ(a.textureCount, b.textureCount);
  EXPECT_EQ(a.faceCount, b.faceCount);
  EXPECT_EQ(a.vertices, b.vertices);
  EXPECT_EQ(a.faceVertexIndices, b.faceVertexIndices);
  EXPECT_EQ(a.faceNormals, b.faceNormals);
  EXPECT_EQ(a.texCoords, b.texCoords);
  EXPECT_EQ(a.faceTexCoordIndices, b.faceTexCoordIndices);
  EXPECT_EQ(a.groupTriangleCounts, b.groupTriangleCounts);
  EXPECT_EQ(a.textureImages, b.textureImages);
  EXPECT_EQ(a.colours, b.colours);
  EXPECT_EQ(a.faceColourIndices, b.faceColourIndices);
}

TEST(Du2File, RoundTripWithAndWithoutColours) {
  GameObjData plain = quadModel();
  GameObjData coloured = quadModel();
  coloured.hasAlpha = 1;
  // Switching alpha on changes the bytes per pixel, so the image array must grow to match before
  // encoding.
  coloured.textureImages.resize(coloured.imageBytes());
  // Two colours of three floats, then one colour index for each of the six triangle corners.
  coloured.colours = {1, 0, 0, 0, 1, 0};
  coloured.faceColourIndices = {0, 1, 0, 1, 1, 0};
  for (const GameObjData* d : {&plain, &coloured}) {
    std::string why;
    std::string bytes = encodeGameObjData(*d, &why);
    ASSERT_FALSE(bytes.empty()) << why;
    GameObjData back;
    ASSERT_TRUE(parseGameObjData(bytes, back, &why)) << why;
    expectSame(*d, back);
  }
  // The plain model ends right after its image: no colour section at all.
  EXPECT_EQ(encodeGameObjData(plain).size(),
            kGameObjHeaderBytes + 4 * (12 + 6 + 6 + 12 + 6 + 1) + 16 * 16 * 3);
}

TEST(Du2File, FieldsSitWhereTheLayoutSays) {
  GameObjData d = quadModel();
  // The quad has two triangles, so 77 shows that the header field is written as given and not
  // recomputed from the arrays.
  d.faceCount = 77;
  std::string bytes = encodeGameObjData(d);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(readI32LE(p + 4), 16);
  EXPECT_EQ(readI32LE(p + 8), 1);
  EXPECT_EQ(readI32LE(p + 12), 77);
  EXPECT_EQ(readI32LE(p + 16), 12);
  EXPECT_EQ(readI32LE(p + 32), 6);
  EXPECT_EQ(readF32LE(p + 36 + 3 * 4), 1.0f);  // x of vertex 1
  // The five arrays before it hold 42 four-byte values, so the group counts start at 36 + 168 =
  // 204.
  size_t groups = 36 + 4 * (12 + 6 + 6 + 12 + 6);
  EXPECT_EQ(readI32LE(p + groups), 2);
  // The images follow the single group count directly; the model fills byte i with i * 7, so byte
  // 1 is 7.
  EXPECT_EQ(p[groups + 4 + 1], 7);  // second image byte
}

TEST(Du2File, ColourSectionEdges) {
  std::string base = encodeGameObjData(quadModel());
  struct Case {
    const char* name;
    std::string tail;
  };
  // The colour section opens with two four-byte counts. Seven stray bytes are one short of that,
  // so they are read as no section and not as an error.
  std::string zeroCounts;
  appendI32LE(zeroCounts, 0);
  appendI32LE(zeroCounts, 0);
  for (const Case& c :
       {Case{"ends after images", ""}, Case{"seven stray bytes", std::string(7, 'x')},
        Case{"both counts zero", zeroCounts}}) {
    GameObjData d;
    std::string why;
    ASSERT_TRUE(parseGameObjData(base + c.tail, d, &why)) << c.name << ": " << why;
    EXPECT_EQ(d.colourCount(), 0) << c.name;
    EXPECT_EQ(d.colourFaceCount(), 0) << c.name;
  }
  // The writer can force the section even without colours: both counts zero.
  std::string forced = encodeGameObjData(quadModel(), true);
  EXPECT_EQ(forced, base + zeroCounts);
}

TEST(Du2File, UnsupportedTextureSizeCarriesNoImages) {
  GameObjData d = quadModel();
  // 100 is not a size the format has textures for. The file is still valid: it keeps its texture
  // count but holds no image bytes, on writing and on reading.
  d.textureSize = 100;
  d.textureImages.clear();
  std::string bytes = encodeGameObjData(d);
  ASSERT_FALSE(bytes.empty());
  GameObjData back;
  ASSERT_TRUE(parseGameObjData(bytes, back));
  EXPECT_TRUE(back.textureImages.empty());
  EXPECT_EQ(back.textureCount, 1);
}

TEST(Du2File, IndexConversionTruncatesTimesThree) {
  EXPECT_EQ(floatIndexOffset(4.0f), 12);
  EXPECT_EQ(floatIndexOffset(0.0f), 0);
  // The multiplication comes before the truncation: 1.9999 * 3 = 5.9997 gives 5, where truncating
  // first would give 3.
  EXPECT_EQ(floatIndexOffset(1.9999f), 5);
  EXPECT_EQ(floatIndexOffset(-0.2f), 0);  // trunc(-0.6) is 0
  // Results below zero are not passed on as offsets: -1 * 3 would be -3, but the answer is the
  // single invalid value -1, the same as for NaN.
  EXPECT_EQ(floatIndexOffset(-1.0f), -1);
  EXPECT_EQ(floatIndexOffset(std::nanf("")), -1);
}

// The last vertex an index may select is the last whole one: one float short of it is refused.
TEST(Du2File, AnIndexAtTheLastVertexNeedsItWhole) {
  GameObjData d = quadModel();
  d.faceVertexIndices[5] = 3;  // the fourth and last vertex, floats 9 to 11
  EXPECT_TRUE(validateGameObjData(d, nullptr));
  // Eleven floats remain, while index 3 needs floats 9, 10 and 11.
  d.vertices.pop_back();  // the last vertex cut short
  std::string why;
  EXPECT_FALSE(validateGameObjData(d, &why));
  EXPECT_NE(why.find("vertex index 3"), std::string::npos) << why;
  // Index 2 ends at float 8, well inside the eleven that are left.
  d.faceVertexIndices[5] = 2;  // the others are whole still
  d.faceVertexIndices[2] = 2;
  d.faceVertexIndices[4] = 2;
  EXPECT_TRUE(validateGameObjData(d, nullptr)) << "only the cut vertex is unreadable";
}

// Every kind of bad count or index is refused, never read past.
TEST(Du2File, CorruptModelsAreRefused) {
  struct Case {
    const char* name;
    void (*spoil)(GameObjData&);
  };
  // Each entry breaks one rule of an otherwise good quad. Index 4, for example, starts at float 12
  // of an array of 12, and three triangles in the group would need nine corner indices where there
  // are six.
  const Case records[] = {
      {"vertex index past the vertices", [](GameObjData& d) { d.faceVertexIndices[5] = 4; }},
      {"negative vertex index", [](GameObjData& d) { d.faceVertexIndices[0] = -3; }},
      {"texture coordinate index past the array",
       [](GameObjData& d) { d.faceTexCoordIndices[2] = 9; }},
      {"groups hold more triangles than indexed",
       [](GameObjData& d) { d.groupTriangleCounts[0] = 3; }},
      {"negative group count", [](GameObjData& d) { d.groupTriangleCounts[0] = -1; }},
      {"colour index past the colours",
       [](GameObjData& d) {
         d.colours = {1, 1, 1};
         // The last corner picks colour 1, but three floats hold colour 0 alone.
         d.faceColourIndices = {0, 0, 0, 0, 0, 1};
       }},
      {"fewer colour corners than triangles",
       [](GameObjData& d) {
         d.colours = {1, 1, 1};
         // Two triangles need six colour corners; three cover just one.
         d.faceColourIndices = {0, 0, 0};
       }},
  };
  for (const Case& c : records) {
    GameObjData d = quadModel();
    c.spoil(d);
    std::string why;
    EXPECT_FALSE(validateGameObjData(d, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
    EXPECT_TRUE(encodeGameObjData(d).empty()) << c.name << ": the writer refuses it too";
  }

  // Byte-level damage: counts that promise more than the file holds.
  const std::string good = encodeGameObjData(quadModel(), true);
  struct ByteCase {
    const char* name;
    size_t offset;  // header field to overwrite, or SIZE_MAX to truncate
    int32_t value;
  };
  // The model was encoded with the colour section forced and empty, so its two counts are the last
  // eight bytes of the file.
  size_t colourAt = good.size() - 8;
  const ByteCase bytes[] = {
      {"texture count larger than the file", 8, 1000},
      {"negative texture count", 8, -1},
      {"vertex count larger than the file", 16, 0x7fffffff},
      {"negative vertex count", 16, -4},
      {"face index count larger than the file", 20, 1 << 20},
      {"texture coordinate index count larger", 32, 5000},
      {"colour count larger than the file", colourAt, 50},
      {"negative colour face count", colourAt + 4, -1},
      {"huge colour count", colourAt, 0x7fffffff},
  };
  for (const ByteCase& c : bytes) {
    std::string spoilt = good;
    // The overwrite keeps the file's length, so the count alone is wrong. A count of 0x7fffffff
    // four-byte values also no longer fits 32 bits once turned into bytes.
    writeI32LE(reinterpret_cast<uint8_t*>(spoilt.data()) + c.offset, c.value);
    GameObjData d;
    EXPECT_FALSE(parseGameObjData(spoilt, d)) << c.name;
  }
  // The cuts fall at nothing at all, one byte short of the header, inside the arrays, and ten
  // bytes into the image after the 43 array values.
  for (size_t cut : {size_t(0), size_t(35), size_t(100), kGameObjHeaderBytes + 4 * 43 + 10}) {
    GameObjData d;
    EXPECT_FALSE(parseGameObjData(good.substr(0, cut), d)) << "cut at " << cut;
  }
}

TEST(Du2File, FileWriterAndGamePathReader) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("hxd_du2_file_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // The Du2 folder does not exist yet at this point, so the writer has to create it.
  ASSERT_TRUE(writeGameObjFile(dir / "Du2" / "quad.du2", quadModel()));
  GameObjData d;
  // The path differs from the file on disk in the case of folder and name and uses a backslash;
  // the loader must still find it.
  std::string gamePath = (dir / "du2").string() + "\\QUAD.du2";
  ASSERT_TRUE(loadGameObjFile(gamePath, d));
  expectSame(quadModel(), d);
  std::string why;
  // This loader reports failure to its caller, unlike ReadGameObjFile in the next test, which ends
  // the process.
  EXPECT_FALSE(loadGameObjFile((dir / "missing.du2").string(), d, &why));
  std::filesystem::remove_all(dir);
}

TEST(Du2FileDeathTest, UnreadableModelEndsTheGameWithItsName) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("hxd_du2_death_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // 60 bytes hold the whole header but stop within the 48 bytes of vertices, so the file opens and
  // then fails to parse.
  std::string broken = encodeGameObjData(quadModel()).substr(0, 60);
  {
    std::FILE* f = std::fopen((dir / "broken.du2").c_str(), "wb");
    std::fwrite(broken.data(), 1, broken.size(), f);
    std::fclose(f);
  }
  GameObjData d;
  test::ReportLog log;  // no box to wait for
  for (std::string name : {(dir / "broken.du2").string(), (dir / "nothere.du2").string()}) {
    // The call runs in a child process, so the loop survives to try the second name. Just the low
    // eight bits of an exit code reach the parent, which turns -12 into 244. The message is
    // matched as a regular expression against the child's error output.
    EXPECT_EXIT(
        ReadGameObjFile(name, d), testing::ExitedWithCode(256 - 12),
        "GameObj File ->" + name + "<- can't be found/read >>> please reinstall... exiting");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hxd
