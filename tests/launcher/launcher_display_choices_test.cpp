// The launcher's display choices beyond the video record: desktop full screen and widescreen go
// to the options file, the record stays the one every game and launcher reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/display_options.h"
#include "common/options_file.h"
#include "common/path_lookup.h"
#include "common/video_setup.h"
#include "common/whole_file.h"
#include "launcher/launcher_form.h"
#include "tests/launcher/support/launcher_fixture.h"

namespace hxd {
namespace {

using test::recordBytes;

// One launcher run in its own temporary directory. The form is built from `dir` and `services`, so
// both must stay declared above it: members are built in order and destroyed in reverse.
struct Dialog {
  test::TempDir dir;
  test::RecordingServices services;
  TForm1 form{services, dir.path()};

  void create() {
    form.invoke([&] { form.FormCreate(); });
  }
  void close() {
    form.invoke([&] { form.FormClose(); });
  }
  // Presses and releases at the middle of the control, so the click enters through the form's
  // mouse input and not through a handler called directly.
  void clickOn(const Control* c) {
    const int x = c->rect.left + c->rect.width / 2, y = c->rect.top + c->rect.height / 2;
    form.mouseDown(x, y, FormMouseButton::Left);
    form.mouseUp(x, y, FormMouseButton::Left);
  }
  // The result of the read is not looked at here, so a test learns of a problem with the file only
  // by comparing the bytes.
  std::string file(const char* gamePath) const {
    std::string bytes;
    readGameFile(gamePath, bytes, dir.path());
    return bytes;
  }
  bool hasOptionsFile() const {
    return std::filesystem::exists(dir.path() / "gamedata" / "options.cfg");
  }
};

TEST(LauncherDisplayChoices, UntouchedChoicesWriteNoOptionsFile) {
  Dialog d;
  d.create();
  EXPECT_FALSE(d.form.iDesktop->visible);
  EXPECT_FALSE(d.form.iWide->visible);
  d.close();
  // Closing writes the record even when nothing was clicked, here with the 800 x 600 defaults.
  EXPECT_EQ(d.file(kVideoSetupPath), recordBytes(800, 600, 16, 1, 3));
  EXPECT_FALSE(d.hasOptionsFile());
}

TEST(LauncherDisplayChoices, DesktopAndWideGoToTheOptionsFileAndTheRecordStaysTheSame) {
  Dialog d;
  d.create();
  d.clickOn(d.form.l1024);
  d.clickOn(d.form.lDesktop);
  EXPECT_TRUE(d.form.iDesktop->visible);
  d.clickOn(d.form.lWide);
  EXPECT_TRUE(d.form.iWide->visible);
  d.clickOn(d.form.lStart);
  // The record of the four modes, full screen, exactly as without the new choices.
  EXPECT_EQ(d.file(kVideoSetupPath), recordBytes(1024, 768, 16, 1, 4));
  OptionsFile o;
  // Must hold before anything is read from `o`, hence the assertion that ends the test.
  ASSERT_TRUE(o.parse(d.file(kOptionsFile)));
  const DisplayOptions display = readDisplayOptions(o);
  EXPECT_TRUE(display.desktopFullScreen);
  EXPECT_TRUE(display.widescreen);
  EXPECT_EQ(o.get(kOptFullScreen), kFullScreenDesktop);
  EXPECT_EQ(o.get(kOptAspect), kAspectWidescreen);
  EXPECT_EQ(d.services.programs.size(), 1u);
}

TEST(LauncherDisplayChoices, TheFileIsReadBackAndItsOtherLinesSurvive) {
  Dialog d;
  // The file has to exist before create(), since FormCreate is where the choices are read from it.
  d.dir.write("gamedata/options.cfg",
              "version = 1\n# mine\nbind.fire = key:LeftCtrl\ndisplay.fullscreen = desktop\n");
  d.create();
  EXPECT_TRUE(d.form.desktopFullScreen);
  EXPECT_TRUE(d.form.iDesktop->visible);
  EXPECT_FALSE(d.form.widescreen);
  // The label is a toggle: the choice was on from the file, so one click turns it off.
  d.clickOn(d.form.lDesktop);
  EXPECT_FALSE(d.form.iDesktop->visible);
  d.close();
  const std::string text = d.file(kOptionsFile);
  EXPECT_NE(text.find("# mine\n"), std::string::npos);
  EXPECT_NE(text.find("bind.fire = key:LeftCtrl\n"), std::string::npos);
  // Turning the choice off rewrites its line with the other value and does not drop it, while the
  // comment and the key binding stay as they were.
  EXPECT_NE(text.find("display.fullscreen = exclusive\n"), std::string::npos);
  EXPECT_EQ(d.file(kVideoSetupPath), recordBytes(800, 600, 16, 1, 3));
}

}  // namespace
}  // namespace hxd
