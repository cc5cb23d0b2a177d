// The picture in windows of other shapes: bars and the scaled copy read back pixel by pixel, and
// the radar dial, which is round in the 4:3 picture, measured in a 16:9 window.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "assets/game_obj.h"
#include "shell/picture_layout.h"
#include "shell/picture_present.h"
#include "shell/render_state.h"
#include "tests/support/gl_test_context.h"
#include "world/radar.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 640, kH = 360;

PictureConfig fitted(bool wide, int renderHeight) {
  PictureConfig c;
  c.fitted = true;
  c.shapeWidth = 1024;
  c.shapeHeight = 768;
  c.widescreen = wide;
  c.renderHeight = renderHeight;
  return c;
}

// The picture configuration of a test, back to the tools' default afterwards.
struct ConfigScope {
  explicit ConfigScope(const PictureConfig& c) { setPictureConfig(c); }
  ~ConfigScope() { setPictureConfig(PictureConfig{}); }
};

void fill(int x, int y, int w, int h, float r, float g, float b) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

TEST(PictureShapeGl, BarsAroundAPictureThatKeepsItsShapeAreBlack) {
  HXD_REQUIRE_GL(kW, kH);
  ConfigScope scope(fitted(false, 0));
  test::applyGameRenderState();
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 80);
  EXPECT_EQ(viewport[2], 480);
  EXPECT_EQ(viewport[3], 360);
  fill(0, 0, kW, kH, 0, 0, 1);  // as the frame's own clear leaves it
  presentPicture(currentPictureLayout(), kW, kH);
  EXPECT_TRUE(test::colourNear(test::probe(40, 180), {0, 0, 0, -1}));
  EXPECT_TRUE(test::colourNear(test::probe(600, 180), {0, 0, 0, -1}));
  EXPECT_TRUE(test::colourNear(test::probe(81, 180), {0, 0, 255, -1}));
  EXPECT_TRUE(test::colourNear(test::probe(558, 180), {0, 0, 255, -1}));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(PictureShapeGl, ASmallerDrawingIsCopiedUpIntoThePictureAndTheStateComesBack) {
  HXD_REQUIRE_GL(kW, kH);
  // 1024 x 768 shape at 120 lines: drawn at 160 x 120, shown at 480 x 360 from x = 80.
  ConfigScope scope(fitted(false, 120));
  test::applyGameRenderState();
  const PictureLayout& l = currentPictureLayout();
  ASSERT_TRUE(l.scaled);
  ASSERT_EQ(l.renderWidth, 160);
  ASSERT_EQ(l.renderHeight, 120);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 0);
  EXPECT_EQ(viewport[2], 160);
  // The frame's clear, then four quadrants of the drawing.
  fill(0, 0, kW, kH, 0.5f, 0.5f, 0.5f);
  fill(0, 0, 80, 60, 1, 0, 0);
  fill(80, 0, 80, 60, 0, 1, 0);
  fill(0, 60, 80, 60, 0, 0, 1);
  fill(80, 60, 80, 60, 1, 1, 1);
  glEnable(GL_DEPTH_TEST);
  GLint depthBefore = 0, depthAfter = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
  presentPicture(l, kW, kH);
  test::savePicture("picture_scaled_copy");
  struct Probe {
    int x, y;
    std::array<int, 4> want;
  };
  const Probe probes[] = {
      {40, 180, {0, 0, 0, -1}},    {600, 180, {0, 0, 0, -1}},        // bars
      {200, 90, {255, 0, 0, -1}},  {440, 90, {0, 255, 0, -1}},       // lower quadrants, x3
      {200, 270, {0, 0, 255, -1}}, {440, 270, {255, 255, 255, -1}},  // upper quadrants
      {82, 2, {255, 0, 0, -1}},    {557, 357, {255, 255, 255, -1}},  // the corners reach out
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_TRUE(test::colourNear(test::probe(p.x, p.y), p.want, 4));
  }
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 160);
  EXPECT_EQ(viewport[3], 120);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
  EXPECT_EQ(depthAfter, depthBefore);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_NE(GLuint(bound), kPresentTexture);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  // A repaint without a new drawing shows the last picture again, not what the corner holds.
  fill(0, 0, 160, 120, 0, 0, 0);
  presentPicture(l, kW, kH, /*again=*/true);
  EXPECT_TRUE(test::colourNear(test::probe(200, 90), {255, 0, 0, -1}, 4));
  EXPECT_TRUE(test::colourNear(test::probe(440, 270), {255, 255, 255, -1}, 4));
}

// The bounding box of what is lit in the picture.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  double width() const { return x1 - x0 + 1; }
  double height() const { return y1 - y0 + 1; }
  double ratio() const { return width() / height(); }
  double centreX() const { return (x0 + x1) / 2.0; }
};

// The whole w x h picture of the context is read, whatever the viewport.
Box litBox(int w, int h) {
  const std::vector<uint8_t> px = test::readPicture();
  Box b;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &px[(size_t(y) * w + x) * 4];
      if (p[0] + p[1] + p[2] < 60) continue;
      b.x0 = std::min(b.x0, x);
      b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y);
      b.y1 = std::max(b.y1, y);
    }
  return b;
}

constexpr int kWindowW = 1280, kWindowH = 720;

class RadarDialShape : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path game = HXD_GAME_DIR;
    if (!fs::exists(game / "du2" / "radar2.du2")) GTEST_SKIP() << "no generated data in " << game;
    saved_ = fs::current_path();
    fs::current_path(game);
  }
  void TearDown() override {
    if (!saved_.empty()) fs::current_path(saved_);
  }
  // The dial alone, where the HUD puts it, on black; its box in the picture.
  Box drawDial(GameObj& dial, int w, int h) {
    updateProjection(w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    glTranslatef(0, 0, -285);
    glTranslatef(230, 160, -5);
    dial.draw();
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_FOG);
    glEnable(GL_LIGHTING);
    return litBox(kWindowW, kWindowH);
  }
  fs::path saved_;
};

TEST_F(RadarDialShape, A16By9WindowShowsTheDialAsThe4By3PictureDoes) {
  constexpr int w = kWindowW, h = kWindowH;
  HXD_REQUIRE_GL(w, h);
  test::applyGameRenderState();
  GameObj dial;
  dial.load(Radar::kDialFile, 76, false);
  dial.compile();

  // The 4:3 picture the game always drew, here 960 x 720 at the left.
  setPictureConfig(PictureConfig{});
  const Box reference = drawDial(dial, 960, 720);
  test::savePicture("radar_dial_4x3");
  ASSERT_GT(reference.width(), 20);
  // The fixed aspect stretched over the whole 16:9 window: the fault kept out of the other two.
  const Box stretched = drawDial(dial, w, h);
  test::savePicture("radar_dial_16x9_stretched");

  ConfigScope keep(fitted(false, 0));
  const Box kept = drawDial(dial, w, h);
  test::savePicture("radar_dial_16x9_keep_4x3");
  setPictureConfig(fitted(true, 0));
  const Box wide = drawDial(dial, w, h);
  test::savePicture("radar_dial_16x9_widescreen");

  std::printf(
      "radar dial width/height: 4:3 %.3f (%gx%g), 16:9 stretched %.3f, keep-4:3 %.3f, "
      "widescreen %.3f\n",
      reference.ratio(), reference.width(), reference.height(), stretched.ratio(), kept.ratio(),
      wide.ratio());
  EXPECT_GT(stretched.ratio() / reference.ratio(), 1.25);
  for (const Box* b : {&kept, &wide}) {
    EXPECT_NEAR(b->ratio() / reference.ratio(), 1.0, 0.03);
    // Same size too: the vertical field of view is the same.
    EXPECT_NEAR(b->height() / reference.height(), 1.0, 0.03);
    // And in the same place of the centre 4:3 area, 160 pixels in from the left.
    EXPECT_NEAR(b->centreX() - 160, reference.centreX(), 2.0);
  }
  dial.release();
}

}  // namespace
}  // namespace hxd
