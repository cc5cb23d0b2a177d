/*
 * Builds small models triangle by triangle and checks the arrays that build() returns. Textures
 * are added first because the number from addTexture() names the group a triangle joins. The
 * results also go through validateGameObjData() or the encoder and parser where the test needs a
 * model that can be stored.
 */
#include "assets/model_builder.h"

#include <gtest/gtest.h>

namespace hxd {
namespace {

TEST(ModelBuilder, GroupsFollowTextureOrderAndCornersAreShared) {
  ModelBuilder b(16, false);
  int32_t g0 = b.addTexture();
  int32_t g1 = b.addTexture();
  // Added out of group order on purpose.
  b.addTriangle(g1, {0, 0, 5}, {1, 0, 5}, {0, 1, 5});
  // The quad becomes two triangles on four shared corners; with the three above that makes 7
  // vertices.
  b.addQuad(g0, {0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1});
  GameObjData d = b.build();
  std::string why;
  ASSERT_TRUE(validateGameObjData(d, &why)) << why;
  EXPECT_EQ(d.groupTriangleCounts, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(d.faceCount, 3);
  EXPECT_EQ(d.vertices.size(), 7u * 3);  // quad corners stored once
  EXPECT_EQ(d.textureImages.size(), 2u * 16 * 16 * 3);
  // First triangle of the file is the quad's: vertex 0, 1, 2.
  EXPECT_EQ(d.faceVertexIndices[0], 0.0f);
  EXPECT_EQ(d.faceVertexIndices[2], 2.0f);
  // Entry 6 is the first corner of the third triangle, the one added first; its z of 5 shows it
  // was moved behind group 0.
  EXPECT_EQ(d.vertices[size_t(floatIndexOffset(d.faceVertexIndices[6])) + 2], 5.0f);
  EXPECT_TRUE(d.colours.empty()) << "no colours given, no colour section";
}

TEST(ModelBuilder, NormalsFollowCounterClockwiseWinding) {
  ModelBuilder b(0, false);
  int32_t g = b.addTexture();
  b.addTriangle(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});  // seen from +z: counter-clockwise
  b.addTriangle(g, {0, 0, 0}, {0, 1, 0}, {1, 0, 0});
  // Three equal corners have no direction to normalise; the expected normal is then 0, 0, 1.
  b.addTriangle(g, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});  // degenerate
  GameObjData d = b.build();
  EXPECT_EQ(d.faceNormals, (std::vector<float>{0, 0, 1, 0, 0, -1, 0, 0, 1}));
  EXPECT_TRUE(d.textureImages.empty());
}

TEST(ModelBuilder, ColoursFillTheColourSection) {
  ModelBuilder b(16, true);
  int32_t g = b.addTexture();
  b.addTriangle(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0});
  // Given no colours, but the model has some, so its corners get white as a third colour.
  b.addTriangle(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  GameObjData d = b.build();
  ASSERT_TRUE(validateGameObjData(d));
  EXPECT_EQ(d.colourCount(), 3);  // red, green, white
  EXPECT_EQ(d.faceColourIndices, (std::vector<int32_t>{0, 1, 0, 2, 2, 2}));
  GameObjData back;
  ASSERT_TRUE(parseGameObjData(encodeGameObjData(d), back));
  EXPECT_EQ(back.colours, d.colours);
}

}  // namespace
}  // namespace hxd
