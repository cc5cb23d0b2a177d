// Where the picture sits in windows of every shape: the chosen shape with bars, the widened view,
// and the smaller drawing size that a scaled copy fills.
#include "shell/picture_layout.h"

#include <gtest/gtest.h>

#include "common/video_setup.h"
#include "shell/display_setup.h"
#include "shell/render_state.h"

namespace hxd {
namespace {

// Checks how pictureLayout turns a PictureConfig and a drawable size into a picture rectangle, a
// drawing size and a projection aspect, and how pictureConfigFor fills that configuration. An
// unfitted configuration takes the whole drawable, with an empty size raised to 1 x 1. A fitted
// one keeps a shape between bars, or widens the view, and may draw smaller than it shows. The
// tests pass their configuration in directly and set no shared state.
TEST(PictureLayout, UnfittedFillsTheDrawableWithTheFixedAspect) {
  for (auto [w, h] : {std::pair{1280, 720}, {320, 200}, {1024, 768}, {0, 0}}) {
    const PictureLayout l = pictureLayout(PictureConfig{}, w, h);
    EXPECT_TRUE(l.covers);
    EXPECT_FALSE(l.scaled);
    EXPECT_EQ(l.aspect, kAspectRatio);
    EXPECT_EQ(l.x, 0);
    EXPECT_EQ(l.y, 0);
    EXPECT_EQ(l.width, w > 0 ? w : 1);
    EXPECT_EQ(l.height, h > 0 ? h : 1);
  }
}

// In the second row the height limits the picture: 720 lines at 4:3 are 960 wide, and the 320
// pixels left over split into bars of 160.
TEST(PictureLayout, TableOfShapes) {
  struct Case {
    const char* what;
    int shapeW, shapeH;
    // Widening only goes sideways: a 640 x 600 drawable still gets 640 x 480 with 60 lines above.
    bool wide;
    // 0 draws at the picture's own size. Otherwise this is an upper limit on the lines drawn, with
    // the width following the picture: 768 lines of a 1920 x 1080 picture give 1365, but a
    // 600-line picture stays at 600, unscaled.
    int renderHeight;
    int w, h;
    int x, y, pw, ph, rw, rh;
    // A scaled picture doesn't count as covering, even when it fills the drawable as the 1920 x
    // 1080 widescreen row does.
    bool scaled, covers;
    // Without widescreen this stays 1.0 even for the 320 x 200 shape; with it, 1.6 over 4:3 gives
    // 1.2.
    double aspectOver133;  // projection aspect / 1.33
  };
  // clang-format off
  const Case cases[] = {
    {"4:3 window of the mode",        1024, 768, false, 0,   1024, 768,  0, 0, 1024, 768, 1024, 768, false, true,  1.0},
    {"16:9 window, keep: side bars",  1024, 768, false, 0,   1280, 720,  160, 0, 960, 720, 960, 720, false, false, 1.0},
    {"tall window, keep: bars above", 640, 480,  false, 0,   640, 600,   0, 60, 640, 480, 640, 480, false, false, 1.0},
    {"mode 1 keeps its own shape",    320, 200,  false, 0,   320, 200,   0, 0, 320, 200, 320, 200, false, true,  1.0},
    {"mode 1 in a 4:3 window",        320, 200,  false, 0,   640, 480,   0, 40, 640, 400, 640, 400, false, false, 1.0},
    {"16:9 widescreen fills",         1024, 768, true,  0,   1280, 720,  0, 0, 1280, 720, 1280, 720, false, true,  1.33333},
    {"mode 1 widescreen is round",    320, 200,  true,  0,   320, 200,   0, 0, 320, 200, 320, 200, false, true,  1.2},
    {"tall widescreen stays 4:3",     1024, 768, true,  0,   640, 600,   0, 60, 640, 480, 640, 480, false, false, 1.0},
    {"desktop 1080p, mode 1024x768",  1024, 768, false, 768, 1920, 1080, 240, 0, 1440, 1080, 1024, 768, true, false, 1.0},
    {"desktop 1080p wide, 768 high",  1024, 768, true,  768, 1920, 1080, 0, 0, 1920, 1080, 1365, 768, true, false, 1.33333},
    {"desktop 1080p, mode 320x200",   320, 200,  false, 200, 1920, 1080, 96, 0, 1728, 1080, 320, 200, true, false, 1.0},
    {"render size above the picture", 1024, 768, false, 768, 800, 600,   0, 0, 800, 600, 800, 600, false, true, 1.0},
    {"empty record: 4:3",             0, 0,      false, 0,   1280, 720,  160, 0, 960, 720, 960, 720, false, false, 1.0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureConfig config;
    config.fitted = true;
    config.shapeWidth = c.shapeW;
    config.shapeHeight = c.shapeH;
    config.widescreen = c.wide;
    config.renderHeight = c.renderHeight;
    const PictureLayout l = pictureLayout(config, c.w, c.h);
    EXPECT_EQ(l.x, c.x);
    EXPECT_EQ(l.y, c.y);
    EXPECT_EQ(l.width, c.pw);
    EXPECT_EQ(l.height, c.ph);
    EXPECT_EQ(l.renderWidth, c.rw);
    EXPECT_EQ(l.renderHeight, c.rh);
    EXPECT_EQ(l.scaled, c.scaled);
    EXPECT_EQ(l.covers, c.covers);
    EXPECT_NEAR(l.aspect / kAspectRatio, c.aspectOver133, 1e-4);
  }
}

// Tiny drawables test the rounding: a 4:3 picture one pixel wide works out at 0.75 lines, which
// must still come out as 1.
TEST(PictureLayout, APictureNeverLeavesTheDrawable) {
  PictureConfig config;
  config.fitted = true;
  for (bool wide : {false, true})
    for (int renderHeight : {0, 200, 768})
      for (int w : {1, 3, 99, 640, 1921})
        for (int h : {1, 2, 77, 480, 1200}) {
          config.widescreen = wide;
          config.renderHeight = renderHeight;
          const PictureLayout l = pictureLayout(config, w, h);
          EXPECT_GE(l.x, 0);
          EXPECT_GE(l.y, 0);
          EXPECT_GE(l.width, 1);
          EXPECT_GE(l.height, 1);
          EXPECT_LE(l.x + l.width, w);
          EXPECT_LE(l.y + l.height, h);
          // The drawing may not exceed the picture, so a scaled copy only ever enlarges.
          EXPECT_LE(l.renderWidth, l.width);
          EXPECT_LE(l.renderHeight, l.height);
        }
}

TEST(PictureConfig, OnlyADesktopFullScreenDrawsAtTheModeSizeAndScales) {
  VideoSetup v;
  v.width = 800;
  v.height = 600;
  v.fullScreen = 1;
  DisplayOptions d;
  // The desktop argument decides here, not the fullScreen field, which is 1 in each call.
  EXPECT_EQ(pictureConfigFor(d, v, /*desktop=*/false).renderHeight, 0);
  EXPECT_EQ(pictureConfigFor(d, v, /*desktop=*/true).renderHeight, 600);
  d.nativeRender = true;
  EXPECT_EQ(pictureConfigFor(d, v, /*desktop=*/true).renderHeight, 0);
  const PictureConfig c = pictureConfigFor(d, v, false);
  EXPECT_TRUE(c.fitted);
  EXPECT_EQ(c.shapeWidth, 800);
  EXPECT_EQ(c.shapeHeight, 600);
}

}  // namespace
}  // namespace hxd
