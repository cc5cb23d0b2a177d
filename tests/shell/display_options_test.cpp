// The display options as the options file gives them: without the file, what the game always did.
#include "shell/display_options.h"

#include <gtest/gtest.h>

#include "common/video_setup.h"
#include "shell/display_setup.h"
#include "shell/picture_layout.h"

namespace hxd {
namespace {

// Follows display settings from options text to DisplayOptions and on to the picture
// configuration. Text passes through OptionsFile's parse and then readDisplayOptions;
// writeDisplayOptions and format take the way back. pictureConfigFor then joins the options with a
// VideoSetup and a desktop flag. The tests build their own objects, so they share no state and can
// run in any order.
TEST(DisplayOptions, WithoutAFileEverythingIsAsBefore) {
  OptionsFile none;
  const DisplayOptions d = readDisplayOptions(none);
  EXPECT_FALSE(d.desktopFullScreen);
  EXPECT_FALSE(d.widescreen);
  EXPECT_FALSE(d.nativeRender);
  EXPECT_TRUE(d.vsync);
  EXPECT_EQ(d.frameCap, 0);
}

// A value that isn't recognised leaves the default in place: "Desktop" fails on its capital letter
// and "16:9" isn't a name for widescreen. A frame cap out of range becomes 0, not the nearest
// limit, as 1001 and -5 show.
TEST(DisplayOptions, ValuesAndWhatIsNotAValue) {
  struct Case {
    const char* text;
    bool desktop, wide, native, vsync;
    int cap;
  };
  const Case cases[] = {
      {"display.fullscreen = desktop\n", true, false, false, true, 0},
      {"display.fullscreen = Desktop\n", false, false, false, true, 0},
      {"display.aspect = widescreen\ndisplay.render-size = native\n", false, true, true, true, 0},
      {"display.aspect = 16:9\n", false, false, false, true, 0},
      {"display.vsync = off\ndisplay.frame-cap = 60\n", false, false, false, false, 60},
      {"display.frame-cap = 1001\n", false, false, false, true, 0},
      {"display.frame-cap = -5\n", false, false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    OptionsFile o;
    // Parsing must succeed for the bad values too, so the fallback is seen in readDisplayOptions.
    ASSERT_TRUE(o.parse(std::string("version = 1\n") + c.text));
    const DisplayOptions d = readDisplayOptions(o);
    EXPECT_EQ(d.desktopFullScreen, c.desktop);
    EXPECT_EQ(d.widescreen, c.wide);
    EXPECT_EQ(d.nativeRender, c.native);
    EXPECT_EQ(d.vsync, c.vsync);
    EXPECT_EQ(d.frameCap, c.cap);
  }
}

// Each field is set away from its default, so a key lost in writing or reading comes back as the
// default and fails here.
TEST(DisplayOptions, WrittenValuesReadBack) {
  DisplayOptions d;
  d.desktopFullScreen = true;
  d.widescreen = true;
  d.nativeRender = true;
  d.vsync = false;
  d.frameCap = 144;
  OptionsFile o;
  writeDisplayOptions(d, o);
  OptionsFile again;
  ASSERT_TRUE(again.parse(o.format()));
  const DisplayOptions r = readDisplayOptions(again);
  EXPECT_TRUE(r.desktopFullScreen);
  EXPECT_TRUE(r.widescreen);
  EXPECT_TRUE(r.nativeRender);
  EXPECT_FALSE(r.vsync);
  EXPECT_EQ(r.frameCap, 144);
}

TEST(DisplayOptions, OnlyADesktopFullScreenDrawsAtTheModeSizeAndScales) {
  VideoSetup v;
  v.width = 800;
  v.height = 600;
  v.fullScreen = 1;
  DisplayOptions d;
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
