// The warm-up that runs in the frames of the logo, the title and the menus (list samples of every
// kind, then a sample sprite sheet) draws only into the lower-left pixel, leaves the render state
// as the frame expects it, and leaves nothing behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "assets/model_list.h"
#include "tests/support/gl_test_context.h"
#include "world/shader_warmup.h"

namespace hxd {
namespace {

bool capOn(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

TEST(ShaderWarmup, DrawsOnlyTheCornerPixelAndLeavesNothingBehind) {
  HXD_REQUIRE_GL(64, 48);
  test::applyGameRenderState();
  glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const int listsBefore = compiledListCount();
  GLint textureBefore = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &textureBefore);

  ShaderWarmup warmup;
  int steps = 0;
  warmup.step(0.0);  // a budget of nothing still draws
  ++steps;
  EXPECT_FALSE(warmup.finished());
  EXPECT_GT(compiledListCount(), listsBefore) << "the samples are compiled on the first step";
  while (!warmup.finished() && steps < 100000) {
    warmup.step(2.0);
    ++steps;
    // Between steps the frame draws as it always does.
    EXPECT_TRUE(capOn(GL_DEPTH_TEST) && capOn(GL_FOG) && capOn(GL_LIGHTING) && capOn(GL_BLEND));
    EXPECT_FALSE(capOn(GL_SCISSOR_TEST));
  }
  ASSERT_TRUE(warmup.finished());
  EXPECT_GT(steps, 1) << "the warm-up is spread over frames";
  EXPECT_EQ(compiledListCount(), listsBefore) << "the samples are forgotten";
  EXPECT_FALSE(glIsList(990000));
  int textures = 0;  // the samples' pictures and the sample sprite sheet
  for (GLuint name = 990000; name < 990200; ++name) textures += glIsTexture(name) == GL_TRUE;
  EXPECT_EQ(textures, 0) << "the samples' textures are deleted";

  const std::vector<uint8_t> rgba = test::readPicture();
  int touched = 0;
  for (size_t i = 4; i + 3 < rgba.size(); i += 4)  // every pixel but the lower-left one
    touched += rgba[i] > 2 || rgba[i + 1] < 125 || rgba[i + 1] > 130 || rgba[i + 2] < 253;
  EXPECT_EQ(touched, 0);

  warmup.step(2.0);  // after the end: nothing
  EXPECT_EQ(compiledListCount(), listsBefore);
}

TEST(ShaderWarmup, AbandonedFreesTheSamples) {
  HXD_REQUIRE_GL(64, 48);
  test::applyGameRenderState();
  const int listsBefore = compiledListCount();
  ShaderWarmup warmup;
  warmup.step(0.0);
  warmup.abandon();
  EXPECT_TRUE(warmup.finished());
  EXPECT_EQ(compiledListCount(), listsBefore);
  EXPECT_FALSE(glIsList(990000));
}

}  // namespace
}  // namespace hxd
