// The display options as the options file gives them: without the file, what the game always did.
#include "common/display_options.h"

#include <gtest/gtest.h>

namespace hxd {
namespace {

TEST(DisplayOptions, WithoutAFileEverythingIsAsBefore) {
  // Nothing is parsed into this object, so it holds no keys and each field read from it falls back
  // to its default.
  OptionsFile none;
  const DisplayOptions d = readDisplayOptions(none);
  EXPECT_FALSE(d.desktopFullScreen);
  EXPECT_FALSE(d.widescreen);
  EXPECT_FALSE(d.nativeRender);
  EXPECT_TRUE(d.vsync);
  EXPECT_EQ(d.frameCap, 0);
}

TEST(DisplayOptions, ValuesAndWhatIsNotAValue) {
  struct Case {
    const char* text;
    bool desktop, wide, native, vsync;
    int cap;
  };
  // Each row gives one or two keys, and the fields it doesn't name must keep their defaults.
  // "Desktop" with a capital, "16:9", 1001 and -5 are not accepted values, so those rows expect
  // the same result as no file at all: 1001 gives 0 and is not cut down to some highest cap.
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
    // The version line has to come first, or parse refuses the text before any display key is
    // looked at.
    ASSERT_TRUE(o.parse(std::string("version = 1\n") + c.text));
    const DisplayOptions d = readDisplayOptions(o);
    EXPECT_EQ(d.desktopFullScreen, c.desktop);
    EXPECT_EQ(d.widescreen, c.wide);
    EXPECT_EQ(d.nativeRender, c.native);
    EXPECT_EQ(d.vsync, c.vsync);
    EXPECT_EQ(d.frameCap, c.cap);
  }
}

TEST(DisplayOptions, WrittenValuesReadBack) {
  // All five values differ from their defaults, so a key that is lost in writing or reading shows
  // up as a default below.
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

}  // namespace
}  // namespace hxd
