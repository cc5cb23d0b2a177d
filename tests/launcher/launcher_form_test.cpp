/*
 * Drives the launcher dialog without a screen: synthetic mouse events and direct calls go into the
 * form, and the results are read from its fields, its picture visibility and the record on disk.
 * The form reaches sounds, messages, programs, documents and termination through a recording
 * services object, so the tests can count and compare these requests. Most tests build a fresh
 * dialog over its own temporary directory, write a record there if they need one, and then run the
 * create handler, which loads it. The groups cover loading, saving and mouse handling, including
 * failures of the disk, the sound and the game start.
 */
#include "launcher/launcher_form.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/path_lookup.h"
#include "common/video_setup.h"
#include "common/whole_file.h"
#include "tests/launcher/support/launcher_fixture.h"

namespace hxd {
namespace {

using test::recordBytes;
using test::RecordingServices;
using test::TempDir;

// Relative to the dialog's directory; the tests use it to plant a record, or a directory that
// blocks one.
const char* kRecord = "gamedata/vsetup.dat";

// The resolution highlights as a string, "0010" = only 800x600 lit.
std::string lit(const TForm1& f) {
  // The order is that of modes 1 to 4, so the position of a '1' is the mode index minus one. Two
  // can be lit at once while a label is held down.
  std::string s;
  for (const Control* c : {f.iRes320, f.iRes640, f.iRes800, f.iRes1024})
    s += c->visible ? '1' : '0';
  return s;
}

// One dialog with its surroundings. The member order matters: the form is built from the directory
// and the services, so both must exist before it and outlive it.
struct Dialog {
  TempDir dir;
  RecordingServices services;
  TForm1 form{services, dir.path()};

  void create() {
    // Runs the handler through invoke(), which turns an exception into a message instead of
    // letting it reach the test.
    form.invoke([&] { form.FormCreate(); });
  }
  void close() {
    form.invoke([&] { form.FormClose(); });
  }
  // A press on one control's centre and a release at another point (the centre by default).
  void press(const Control* c) {
    // Uses the middle of the rectangle, so the press lands inside the control whatever its size.
    // It sends no release, which lets a test look at the pressed state.
    form.mouseDown(c->rect.left + c->rect.width / 2, c->rect.top + c->rect.height / 2,
                   FormMouseButton::Left);
  }
  void releaseAt(int x, int y) { form.mouseUp(x, y, FormMouseButton::Left); }
  void clickOn(const Control* c) {
    press(c);
    releaseAt(c->rect.left + c->rect.width / 2, c->rect.top + c->rect.height / 2);
  }
  // Returns the bytes as they are on disk. The read result is not checked, so a test sees an
  // absent record as an empty string.
  std::string record() const {
    std::string bytes;
    readGameFile(kVideoSetupPath, bytes, dir.path());
    return bytes;
  }
};

// --- loading and refreshing -------------------------------------------------------------------

struct LoadCase {
  const char* what;
  // Separates a missing file from an empty one: the first gives the defaults, the second gives
  // zero in each field and an invalid mode.
  bool hasFile;
  std::string bytes;
  int32_t mode, bpp;
  uint8_t fullScreen;
  std::string highlights;
  // windowShown is the opposite of full screen, and depth32Shown is true for a depth of exactly
  // 32. modeMessage is expected for a mode outside 1 to 4.
  bool depth32Shown, windowShown, modeMessage;
};

TEST(LauncherLoad, RecordsBecomeValuesAndHighlights) {
  // The short file keeps 13 bytes, which hold the depth at offset 8 and the full-screen byte at
  // 12. The mode at offset 16 is cut off, so the case expects 32 bpp, full screen, mode 0 and the
  // message.
  const std::vector<LoadCase> cases = {
      {"no record: the defaults", false, "", 3, 16, 1, "0010", false, false, false},
      {"1024 x 768, 32 bpp, windowed", true, recordBytes(1024, 768, 32, 0, 4), 4, 32, 0, "0001",
       true, true, false},
      {"320 x 200 full screen", true, recordBytes(320, 200, 16, 1, 1), 1, 16, 1, "1000", false,
       false, false},
      {"width and height are ignored", true, recordBytes(1, 2, 16, 1, 2), 2, 16, 1, "0100", false,
       false, false},
      {"24 bpp is kept, 32 bpp not shown", true, recordBytes(800, 600, 24, 1, 3), 3, 24, 1, "0010",
       false, false, false},
      {"any nonzero byte is full screen", true, recordBytes(800, 600, 16, 7, 3), 3, 16, 7, "0010",
       false, false, false},
      {"mode 7: message, nothing lit", true, recordBytes(800, 600, 16, 1, 7), 7, 16, 1, "0000",
       false, false, true},
      {"empty file: all zero", true, "", 0, 0, 0, "0000", false, true, true},
      {"short file: fields after the end are zero", true,
       recordBytes(640, 480, 32, 1, 2).substr(0, 13), 0, 32, 1, "0000", true, false, true},
      {"long file: only the first record counts", true,
       recordBytes(640, 480, 16, 1, 2) + recordBytes(0, 0, 32, 0, 4), 2, 16, 1, "0100", false,
       false, false},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    Dialog d;
    // The file has to be there before create(), because the create handler is what loads it.
    if (c.hasFile) d.dir.write(kRecord, c.bytes);
    d.create();
    EXPECT_EQ(d.form.modeIndex, c.mode);
    EXPECT_EQ(d.form.bitsPerPixel, c.bpp);
    EXPECT_EQ(d.form.fullScreen, c.fullScreen);
    EXPECT_EQ(lit(d.form), c.highlights);
    EXPECT_EQ(d.form.i32bpp->visible, c.depth32Shown);
    EXPECT_EQ(d.form.iWindow->visible, c.windowShown);
    if (c.modeMessage) {
      // A fatal check, since the lines below index the first message.
      ASSERT_EQ(d.services.messages.size(), 1u);
      EXPECT_EQ(d.services.messages[0].text, "Error in Setup Application, video mode invalid");
      EXPECT_EQ(d.services.messages[0].caption, "Error");
    } else {
      EXPECT_TRUE(d.services.messages.empty());
    }
    EXPECT_TRUE(d.services.waves.empty());  // opening is silent
  }
}

TEST(LauncherLoad, DirectoryNameCaseDoesNotMatter) {
  Dialog d;
  d.dir.write("GameData/VSETUP.DAT", recordBytes(640, 480, 32, 0, 2));
  d.create();
  EXPECT_EQ(d.form.modeIndex, 2);
  EXPECT_EQ(d.form.bitsPerPixel, 32);
}

// Differs from loading a bad mode, where nothing had been lit yet: here the default 800x600
// highlight is already on, and a refresh with mode 0 reports the error without clearing it.
TEST(LauncherLoad, InvalidModeLeavesHighlightsAsTheyWere) {
  Dialog d;
  d.create();
  d.form.modeIndex = 0;
  d.form.refreshSetup();
  EXPECT_EQ(lit(d.form), "0010");
  ASSERT_EQ(d.services.messages.size(), 1u);
}

// --- saving
// ---------------------------------------------------------------------------------------

TEST(LauncherSave, CloseWithoutRecordWritesTheDefaults) {
  Dialog d;
  d.create();
  d.close();
  EXPECT_EQ(d.record(), recordBytes(800, 600, 16, 1, 3));
  EXPECT_EQ(d.services.waves.size(), 1u);  // the close clicks
  EXPECT_TRUE(d.services.messages.empty());
  EXPECT_TRUE(d.services.terminations.empty());
}

// Values put straight into the form, and the 20 bytes that saving them must give.
struct SaveCase {
  int32_t mode, bpp;
  uint8_t fullScreen;
  std::string expected;
  bool modeMessage;
};

// The size in the record is derived from the mode, so mode 2 gives 640 x 480. For a mode outside 1
// to 4 the whole record is zero, including depth and full screen; the message appears, yet
// saveSetup() still returns true.
TEST(LauncherSave, SizesComeFromTheModeAndBadModesWriteZeros) {
  const std::string zeros(20, '\0');
  const std::vector<SaveCase> cases = {
      {1, 16, 1, recordBytes(320, 200, 16, 1, 1), false},
      {2, 32, 0, recordBytes(640, 480, 32, 0, 2), false},
      {3, 24, 1, recordBytes(800, 600, 24, 1, 3), false},
      {4, 16, 9, recordBytes(1024, 768, 16, 9, 4), false},
      {0, 16, 1, zeros, true},
      {5, 32, 1, zeros, true},
      {-1, 16, 0, zeros, true},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.mode);
    Dialog d;
    d.dir.write(kRecord, std::string(40, 'x'));  // an old, longer file is replaced
    // The fields are set without running the create handler, so no loaded values or opening
    // messages mix with the result.
    d.form.modeIndex = c.mode;
    d.form.bitsPerPixel = c.bpp;
    d.form.fullScreen = c.fullScreen;
    EXPECT_TRUE(d.form.saveSetup());
    EXPECT_EQ(d.record(), c.expected);
    EXPECT_EQ(d.services.messages.size(), c.modeMessage ? 1u : 0u);
  }
}

TEST(LauncherSave, UncreatableRecordIsReportedAndEndsWithOne) {
  Dialog d;
  d.create();
  std::filesystem::create_directories(d.dir.path() / kRecord);  // a directory where the file goes
  EXPECT_FALSE(d.form.saveSetup());
  ASSERT_EQ(d.services.messages.size(), 1u);
  EXPECT_EQ(d.services.messages[0].text, "Disk read/write error, can't create video setup file");
  EXPECT_EQ(d.services.messages[0].caption, "Error");
  EXPECT_EQ(d.services.terminations, std::vector<int>{1});
}

TEST(LauncherSave, ARecordTheDiskRefusesIsReportedAndTheOldOneStays) {
  // Each round makes a different step of the file write fail. The outcome must be the same for all
  // three: one message, exit code 1 and the earlier record byte for byte.
  for (WholeFileStep step : {WholeFileStep::Write, WholeFileStep::Sync, WholeFileStep::Close}) {
    Dialog d;
    d.dir.write(kRecord, recordBytes(640, 480, 32, 0, 2));
    d.create();
    d.form.modeIndex = 4;
    injectWholeFileFault(step, ENOSPC);
    EXPECT_FALSE(d.form.saveSetup());
    // Takes the fault out again, so that it cannot reach the next round or a later test.
    injectWholeFileFault(step, 0);
    ASSERT_EQ(d.services.messages.size(), 1u);
    EXPECT_EQ(d.services.messages[0].text, "Disk read/write error, can't create video setup file");
    EXPECT_EQ(d.services.terminations, std::vector<int>{1});
    EXPECT_EQ(d.record(), recordBytes(640, 480, 32, 0, 2));
  }
}

TEST(LauncherSave, StartDoesNotStartTheGameWhenTheRecordFails) {
  Dialog d;
  d.create();
  std::filesystem::create_directories(d.dir.path() / kRecord);
  d.clickOn(d.form.lStart);
  EXPECT_TRUE(d.services.programs.empty());
  // Exactly one termination: the failed save ends the dialog with 1, and the ordinary end with 0
  // must not follow.
  EXPECT_EQ(d.services.terminations, std::vector<int>{1});
}

// Pressing the depth label gives 32 from 16 and 16 from anything else tried here. A record with 24
// therefore survives loading and saving, but one toggle makes it 16.
TEST(LauncherSave, DepthOfTwentyFourStaysUntilToggledThenBecomesSixteen) {
  Dialog d;
  d.dir.write(kRecord, recordBytes(800, 600, 24, 1, 3));
  d.create();
  d.close();
  EXPECT_EQ(d.record(), recordBytes(800, 600, 24, 1, 3));
  // The press is enough, as the depth changes before any release.
  d.press(d.form.l32bpp);
  EXPECT_EQ(d.form.bitsPerPixel, 16);
  EXPECT_FALSE(d.form.i32bpp->visible);
  d.close();
  EXPECT_EQ(d.record(), recordBytes(800, 600, 16, 1, 3));
}

// --- mouse handling
// ---------------------------------------------------------------------------------

TEST(LauncherMouse, ResolutionPressLightsAndReleaseAnywhereSelects) {
  struct Case {
    const char* label;
    int32_t mode;
    // The pressed label lights up beside the current choice. For l320 that gives "1010", and the
    // release then leaves "1000"; for l800 the two coincide.
    const char* pressedLook;  // highlights after the press, from the default 800x600
    const char* selected;
  };
  const Case cases[] = {{"l320", 1, "1010", "1000"},
                        {"l640", 2, "0110", "0100"},
                        {"l800", 3, "0010", "0010"},
                        {"l1024", 4, "0011", "0001"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Dialog d;
    d.create();
    d.press(d.form.find(c.label));
    EXPECT_EQ(lit(d.form), c.pressedLook);
    EXPECT_EQ(d.form.modeIndex, 3);  // nothing chosen before the release
    // The click belongs to the press, so the count is still one after the release.
    EXPECT_EQ(d.services.waves.size(), 1u);
    d.releaseAt(-40, 500);  // outside the dialog altogether
    EXPECT_EQ(d.form.modeIndex, c.mode);
    EXPECT_EQ(lit(d.form), c.selected);
    EXPECT_EQ(d.services.waves.size(), 1u);
  }
}

// The form remembers which label was pressed. Letting go over l1024 after pressing l320 still
// selects mode 1.
TEST(LauncherMouse, ReleaseBelongsToThePressedLabelNotTheOneUnderThePointer) {
  Dialog d;
  d.create();
  d.press(d.form.l320);
  const Control* l1024 = d.form.l1024;
  d.releaseAt(l1024->rect.left + 5, l1024->rect.top + 5);
  EXPECT_EQ(d.form.modeIndex, 1);
  EXPECT_EQ(lit(d.form), "1000");
}

TEST(LauncherMouse, DepthTogglesOnPressFullScreenOnRelease) {
  Dialog d;
  d.create();
  d.press(d.form.l32bpp);
  EXPECT_EQ(d.form.bitsPerPixel, 32);
  EXPECT_TRUE(d.form.i32bpp->visible);
  // The release must not toggle the depth a second time.
  d.releaseAt(0, 0);
  EXPECT_EQ(d.form.bitsPerPixel, 32);
  d.clickOn(d.form.l32bpp);
  EXPECT_EQ(d.form.bitsPerPixel, 16);
  EXPECT_FALSE(d.form.i32bpp->visible);

  d.press(d.form.lVideo);
  // Unlike the depth, this setting is unchanged while the button is held.
  EXPECT_EQ(d.form.fullScreen, 1);
  EXPECT_FALSE(d.form.iWindow->visible);
  d.releaseAt(300, 10);
  EXPECT_EQ(d.form.fullScreen, 0);
  EXPECT_TRUE(d.form.iWindow->visible);
  d.clickOn(d.form.lVideo);
  EXPECT_EQ(d.form.fullScreen, 1);
  EXPECT_FALSE(d.form.iWindow->visible);
  EXPECT_EQ(d.services.waves.size(), 4u);  // each press clicks once
}

TEST(LauncherMouse, HelpButtonsShowPressedLookAndOpenTheirPages) {
  struct Case {
    const char* label;
    const char* look;
    const char* page;
    // Number of click sounds for a full press and release; lAbout plays two where the others play
    // one.
    size_t clicks;
  };
  const Case cases[] = {{"lHelp", "iHelp", "page1.htm", 1},
                        {"lHow", "iHow", "page2.htm", 1},
                        {"lAbout", "iAbout", "page3.htm", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Dialog d;
    d.dir.write("GameData/HTML/" + std::string(c.page), "<p>");
    d.create();
    d.press(d.form.find(c.label));
    EXPECT_TRUE(d.form.find(c.look)->visible);
    EXPECT_TRUE(d.services.documents.empty());
    // The release lies far from the button, yet it must still restore the look and open the page.
    d.releaseAt(1000, 1000);
    EXPECT_FALSE(d.form.find(c.look)->visible);
    ASSERT_EQ(d.services.documents.size(), 1u);
    // The expected path has the directory spelled as it was created on disk.
    EXPECT_EQ(d.services.documents[0], d.dir.path() / "GameData/HTML" / c.page);
    EXPECT_EQ(d.services.waves.size(), c.clicks);
    for (const auto& w : d.services.waves) EXPECT_EQ(w.filename(), "sclick.wav");
  }
}

TEST(LauncherMouse, StartWritesTheRecordBeforeStartingTheGameThenEnds) {
  Dialog d;
  d.create();
  d.clickOn(d.form.l640);
  d.press(d.form.l32bpp);
  d.releaseAt(0, 0);
  d.clickOn(d.form.lVideo);
  std::string seenByGame;
  // The hook reads the record at the moment the start is requested. A save made after the start
  // would leave seenByGame without the new settings.
  d.services.onStartProgram = [&](const std::filesystem::path&) { seenByGame = d.record(); };
  d.press(d.form.lStart);
  EXPECT_TRUE(d.form.iStart->visible);
  EXPECT_TRUE(d.services.programs.empty());
  d.releaseAt(d.form.lStart->rect.left + 3, d.form.lStart->rect.top + 3);
  EXPECT_FALSE(d.form.iStart->visible);
  // The three inputs show up here: l640 gives the size and mode 2, l32bpp turns 16 into 32, and
  // lVideo turns full screen off.
  EXPECT_EQ(seenByGame, recordBytes(640, 480, 32, 0, 2));
  ASSERT_EQ(d.services.programs.size(), 1u);
  // With no program path passed to the form, the game is "hxd" in the dialog's directory.
  EXPECT_EQ(d.services.programs[0], d.dir.path() / "hxd");
  EXPECT_EQ(d.services.terminations, std::vector<int>{0});
}

// A game that cannot be executed is reported, naming the program, and the dialog ends with 1.
TEST(LauncherMouse, StartThatCannotRunTheGameSaysSoAndFails) {
  TempDir dir;
  RecordingServices services;
  // The services still record the attempted start, so the path can be checked although the start
  // fails.
  services.failStarts = true;
  const std::filesystem::path game = dir.path() / "bin" / "hxd";
  // Built by hand because Dialog has no way to pass the third argument, the path of the game
  // program.
  TForm1 form{services, dir.path(), game};
  form.invoke([&] { form.FormCreate(); });
  const Control* c = form.lStart;
  const int x = c->rect.left + c->rect.width / 2, y = c->rect.top + c->rect.height / 2;
  form.mouseDown(x, y, FormMouseButton::Left);
  form.mouseUp(x, y, FormMouseButton::Left);
  ASSERT_EQ(services.programs.size(), 1u);
  EXPECT_EQ(services.programs[0], game);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].caption, "Error");
  EXPECT_NE(services.messages[0].text.find(game.string()), std::string::npos)
      << services.messages[0].text;
  EXPECT_EQ(services.terminations, std::vector<int>{1});
}

TEST(LauncherMouse, PressesOutsideLabelsAndOtherButtonsDoNothing) {
  Dialog d;
  d.create();
  d.form.mouseDown(5, 5, FormMouseButton::Left);  // background picture only
  // This release is over a label, but no label was pressed before it, so nothing is selected.
  d.releaseAt(d.form.l320->rect.left + 2, d.form.l320->rect.top + 2);
  d.form.mouseDown(d.form.l640->rect.left + 2, d.form.l640->rect.top + 2, FormMouseButton::Right);
  d.form.mouseUp(d.form.l640->rect.left + 2, d.form.l640->rect.top + 2, FormMouseButton::Right);
  EXPECT_EQ(d.form.modeIndex, 3);
  EXPECT_EQ(lit(d.form), "0010");
  EXPECT_TRUE(d.services.waves.empty());
  // A second press while one is held is not a new press.
  d.press(d.form.l320);
  d.press(d.form.l1024);
  // The fourth position stays dark because l1024 was ignored; the release below therefore selects
  // mode 1.
  EXPECT_EQ(lit(d.form), "1010");
  d.releaseAt(0, 0);
  EXPECT_EQ(d.form.modeIndex, 1);
  EXPECT_EQ(lit(d.form), "1000");
}

TEST(LauncherMouse, HandOverLabelsArrowElsewhere) {
  Dialog d;
  d.create();
  // Walks the form's whole control list, so a label added later is checked too.
  for (int i = 0; i < d.form.controlCount(); ++i) {
    const Control& c = d.form.control(i);
    if (c.kind != ControlKind::Label) continue;
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(d.form.cursorAt(c.rect.left, c.rect.top), FormCursor::Hand);
    // The right and bottom edges are exclusive: the last pixel inside is left + width - 1, top +
    // height - 1.
    EXPECT_EQ(d.form.cursorAt(c.rect.left + c.rect.width - 1, c.rect.top + c.rect.height - 1),
              FormCursor::Hand);
  }
  EXPECT_EQ(d.form.cursorAt(5, 5), FormCursor::Arrow);
  // One pixel to the left of the label is already outside.
  EXPECT_EQ(d.form.cursorAt(d.form.lHelp->rect.left - 1, d.form.lHelp->rect.top),
            FormCursor::Arrow);
}

TEST(LauncherMouse, FailingHandlerIsReportedAndTheDialogGoesOn) {
  Dialog d;
  d.create();
  d.services.failWaves = true;
  d.press(d.form.l320);  // the highlight shows, then the click throws
  ASSERT_EQ(d.services.messages.size(), 1u);
  // The exception's own text becomes the message, under a different caption from the "Error" of
  // the disk and mode messages.
  EXPECT_EQ(d.services.messages[0].text, "sound device gone");
  EXPECT_EQ(d.services.messages[0].caption, "Hexadrome");
  d.releaseAt(0, 0);
  // The press counts although its handler failed, so the release still completes the selection.
  EXPECT_EQ(d.form.modeIndex, 1);
  d.close();  // fails at the click, before the save
  EXPECT_EQ(d.services.messages.size(), 2u);
  EXPECT_TRUE(d.record().empty());
  // With the sound working again, the same dialog can close properly and save the mode chosen
  // during the failure.
  d.services.failWaves = false;
  d.close();
  EXPECT_EQ(d.record(), recordBytes(320, 200, 16, 1, 1));
}

}  // namespace
}  // namespace hxd
