// The sequences, the wait screen and the menu drawn with the game's generated data, as the main
// loop runs them; the pictures are kept for a person to look at.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "actors/game_values.h"
#include "assets/texture_names.h"
#include "audio/snd_class.h"
#include "common/options_file.h"
#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/profile_store.h"
#include "frontend/sequencer.h"
#include "frontend/wait_screen.h"
#include "support/front_end_fixture.h"
#include "tests/support/gl_test_context.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;
// This is the picture size for every test here except the highlight test, which goes through its
// own list of sizes.
constexpr int kW = 320, kH = 240;

// The fixture's working directory with the game's models, fonts and sounds linked in; the files
// the front end writes stay in the directory.
class FrontEndScreens : public test::FrontEndTest {
 protected:
  // The base SetUp has to come first, because the links are made inside its directory. It must
  // also have made gamedata there, as create_directory_symlink makes no parent directories.
  void SetUp() override {
    FrontEndTest::SetUp();
    const fs::path game = HXD_GAME_DIR;
    // Two models stand for the whole generated set. A skip here returns before any link is made
    // and keeps the test body from running, but TearDown still runs.
    if (!fs::exists(game / "du2" / "vexlogo.du2") || !fs::exists(game / "du2" / "m5name.du2"))
      GTEST_SKIP() << "no generated data in " << game;
    fs::create_directory_symlink(game / "du2", dir / "du2");
    for (const char* sub : {"fonts", "music", "wav"})
      if (fs::exists(game / "gamedata" / sub))
        fs::create_directory_symlink(game / "gamedata" / sub, dir / "gamedata" / sub);
    // One frame now moves time on by one unit, which is what lets run() count frames as units.
    TimeFactor = 1.0f;
  }
  // leave() is called for every test, also for those that never entered the menu or have already
  // left it, so it has to bear being called twice.
  void TearDown() override {
    frontEnd.leave();
    FrontEndTest::TearDown();
  }
  // Mean brightness (0..255) of the picture.
  static double brightness() {
    const std::vector<uint8_t> px = test::readPicture();
    double sum = 0;
    // Pixels are four bytes each and the fourth is ignored. The weights add up to 1, so a white
    // picture gives 255 and a pure green one about 150.
    for (size_t i = 0; i < px.size(); i += 4)
      sum += 0.3 * px[i] + 0.59 * px[i + 1] + 0.11 * px[i + 2];
    return sum / double(px.size() / 4);
  }
  // Frames of a sequence until `units` time units have passed or it ended.
  static void run(Sequencer& s, int units) {
    // The loop counts frames, so the argument means time units only while TimeFactor is 1. A logo
    // that leads on to the title stays active, so one call can run across both.
    for (int i = 0; i < units && s.active; ++i) s.frame();
  }
};

TEST_F(FrontEndScreens, StartUpSequencesLogoThenTitleThenTheMenu) {
  HXD_REQUIRE_GL(kW, kH);
  test::applyGameRenderState();
  Sequencer s;
  s.start(7000, kSequenceLogo);
  EXPECT_TRUE(s.active);
  // A time unit is 20 ms, so 7000 ms become 350 units.
  EXPECT_FLOAT_EQ(s.timeLeft, 350.0f);
  // The count is taken before the first frame loads anything, so that finding the same value after
  // the logo shows that all names taken in between were returned.
  const int32_t counter = TextureNameCounter;
  // Cleared here so that a 1 afterwards can only have been set by the first frame, the one that
  // loads the model.
  resetFrameClock = 0;
  s.frame();
  EXPECT_EQ(resetFrameClock, 1) << "the frame after loading runs without motion";
  EXPECT_GT(brightness(), 254.5) << "white, the logo grows from nothing";
  run(s, 30);
  EXPECT_TRUE(test::colourNear(test::probe(5, 5), {255, 255, 255, -1}))
      << "the logo stands on white";
  run(s, 30);
  test::savePicture("frontend/sequence_logo_growing");
  EXPECT_LT(brightness(), 254.5) << "the logo takes shape";
  // With the frames above, 121 of the 350 units have gone by. The logo must have come to rest
  // exactly, not nearly, hence the plain equality checks that follow.
  run(s, 60);
  EXPECT_EQ(s.zoom, 1.0f);
  EXPECT_EQ(s.angleX, 0.0f);
  EXPECT_EQ(s.angleZ, 0.0f);
  test::savePicture("frontend/sequence_logo");
  const double logo = brightness();
  EXPECT_GT(logo, 150.0);

  while (s.requestedCode != kSequenceTitle) s.frame();
  // The code changes in the frame that drops the logo. Between the two sequences active is true
  // while loaded is false, and a later frame loads the title.
  EXPECT_FALSE(s.loaded);
  EXPECT_TRUE(s.active) << "the title follows the logo at once";
  EXPECT_EQ(s.requestedCode, kSequenceTitle);
  EXPECT_FLOAT_EQ(s.timeLeft, 350.0f);
  EXPECT_EQ(TextureNameCounter, counter) << "the sequence gave its texture names back";
  run(s, 150);
  EXPECT_EQ(s.playingCode, kSequenceTitle);
  test::savePicture("frontend/sequence_title");
  EXPECT_LT(brightness(), logo);
  // Together with the 150 frames before, this would be 550 units, well past the title's 350, so
  // run() stops early when active drops.
  run(s, 400);
  EXPECT_FALSE(s.active) << "then the main loop runs the menu";
  EXPECT_FALSE(s.loaded);
}

// Each case checks the length in time units, the picture after 120 frames, the one sound it plays,
// and that large time steps neither shorten nor lengthen it much.
TEST_F(FrontEndScreens, LevelIntroGameOverAndCompletion) {
  HXD_REQUIRE_GL(kW, kH);
  activeProfile.currentLevel = 7;
  activeProfile.score = 1234500;
  const struct {
    int32_t ms, code;
    const char* name;
    float units;
  } cases[] = {
      {7000, 7, "level_intro_7", 350},
      {10000, kSequenceGameOver, "game_over", 500},
      {30000, kSequenceCompleted, "completed", 1500},
  };
  for (const auto& c : cases) {
    test::applyGameRenderState();
    Sequencer s;
    s.start(c.ms, c.code);
    EXPECT_FLOAT_EQ(s.timeLeft, c.units) << c.name;
    // Emptied after start() and before the first frame, so the count below covers this case's
    // frames alone.
    sounds().clear();
    run(s, 120);
    test::savePicture(std::string("frontend/sequence_") + c.name);
    EXPECT_GT(brightness(), 5.0) << c.name;
    EXPECT_EQ(soundCount(c.code == 7 ? 12 : 21), 1) << c.name;
    TimeFactor = 20.0f;  // a slow machine still shows the whole time
    // The eight frames taken off are worth 160 units: the 120 already run and 40 or more to spare.
    // For the intro, int(17.5) - 8 = 9 frames make 180 units, 300 in all, still short of 350. The
    // 20 frames after that pass the end in every case.
    run(s, int(c.units / 20.0f) - 8);
    EXPECT_TRUE(s.active) << c.name;
    run(s, 20);
    EXPECT_FALSE(s.active) << c.name;
    TimeFactor = 1.0f;
  }
}

// Skipping sequences: off, no key ends one; on, a key pressed during the logo, the title or a
// level intro ends it at the next frame (the logo still leads to the title), while a key held
// from before does not, and the press is not also a menu choice. Game over and completion run
// their time either way.
TEST_F(FrontEndScreens, AKeySkipsTheLogoTitleAndIntrosOnlyWithTheOption) {
  HXD_REQUIRE_GL(kW, kH);
  constexpr int kKey = 'A';
  struct Case {
    const char* what;
    const char* option;  // nullptr: not in the options
    int32_t ms, code;
    // True when a new press is expected to end the sequence.
    bool skips;
  };
  const Case cases[] = {
      {"logo, no option", nullptr, 7000, kSequenceLogo, false},
      {"intro, off", "off", 7000, 3, false},
      {"logo, on", "on", 7000, kSequenceLogo, true},
      {"title, on", "on", 7000, kSequenceTitle, true},
      {"intro after a game over, on", "on", 7000, 1, true},
      {"game over, on", "on", 10000, kSequenceGameOver, false},
      {"completion, on", "on", 30000, kSequenceCompleted, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The options are global, so the last case's value has to go before this one is set. With a
    // null option the entry stays absent, which must act like "off".
    gOptions.clear();
    if (c.option) gOptions.set(kOptionSkipSequences, c.option);
    std::memset(keyState, 0, sizeof keyState);
    test::applyGameRenderState();
    Sequencer s;
    s.start(c.ms, c.code);
    // Set before the first frame runs, so the sequence finds the key already down and must not
    // take it for a new press.
    keyState[kKey] = 3;  // held since before the sequence, repeating
    run(s, 5);
    keyState[kKey] = 3;
    run(s, 5);
    EXPECT_TRUE(s.active && s.loaded) << "a key held from before skips nothing";
    // The sequence has to see the key up for at least one frame before the next 3 can count as a
    // new press.
    keyState[kKey] = 0;  // released
    run(s, 2);
    keyState[kKey] = 3;
    // Stands for the same press having been taken as a menu choice too. A skip must clear it,
    // while a sequence that cannot be skipped must leave it alone.
    menuSelect = 1;
    s.frame();
    if (c.skips) {
      EXPECT_FALSE(s.loaded);
      EXPECT_EQ(s.active, c.code == kSequenceLogo) << "only the logo leads on, to the title";
      EXPECT_EQ(menuSelect, 0);
      // A skip uses up the press by turning 3 into 2, and that 2 is still there while the title
      // runs its first frames below.
      EXPECT_EQ(keyState[kKey], 2);
      if (c.code == kSequenceLogo) {
        EXPECT_EQ(s.requestedCode, kSequenceTitle);
        run(s, 5);
        EXPECT_TRUE(s.active && s.loaded) << "the same press does not skip the title too";
        EXPECT_EQ(s.playingCode, kSequenceTitle);
      }
    } else {
      EXPECT_TRUE(s.active && s.loaded);
      EXPECT_EQ(menuSelect, 1);
      EXPECT_EQ(keyState[kKey], 3) << "the press is left for whoever reads it";
    }
    // The rest of the sequence is run out, and after a logo the title as well, so each case ends
    // with nothing loaded.
    menuSelect = 0;
    while (s.active) s.frame();
  }
  gOptions.clear();
  std::memset(keyState, 0, sizeof keyState);
}

TEST_F(FrontEndScreens, WaitScreenLoadsAndFreesItsModelEachTime) {
  HXD_REQUIRE_GL(kW, kH);
  test::applyGameRenderState();
  WaitScreen w;
  const int32_t counter = TextureNameCounter;
  w.show();
  // show() loads, draws and frees in one call, so nothing is left loaded when it returns.
  EXPECT_FALSE(w.loaded);
  test::savePicture("frontend/wait_screen");
  EXPECT_GT(brightness(), 2.0);
  EXPECT_GE(TextureNameCounter, counter) << "the names it took are not given back";
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_NEAR(clear[2], skyColour[2], 0.01) << "the sky colour is left set";
  // A second call shows that the model can be loaded again after it was freed.
  w.show();
  EXPECT_FALSE(w.loaded);
}

TEST_F(FrontEndScreens, MenuScreens) {
  HXD_REQUIRE_GL(kW, kH);
  test::applyGameRenderState();
  sndClass.deviceAvailable = false;
  PlayerProfile bob;
  bob.inUse = 1;
  bob.slot = 1;
  bob.lastSavedLevel = bob.currentLevel = 4;
  resetCarriedValues(bob);
  std::strcpy(bob.name, "Bob");
  profileStore.loadProfiles(kProfileFile);
  // Bob goes into slot 1 so that the lists have a player to show and selectProfile(1) below can
  // succeed.
  profileStore.saveSlot(1, bob);

  resetFrameClock = 0;
  frontEnd.enter();
  ASSERT_TRUE(frontEnd.loaded);
  EXPECT_EQ(resetFrameClock, 1);
  EXPECT_TRUE(fileExists("gamedata/gsetup.sgs"));
  // Taken after enter(), so the names the menu took while loading are left out and only drawing is
  // measured.
  const int32_t counter = TextureNameCounter;
  const struct {
    int32_t screen, item;
    const char* name;
  } screens[] = {
      {kScreenMain, 1, "main"},
      {kScreenNameEntry, 2, "name_entry"},
      {kScreenSetup, 3, "setup"},
      {kScreenHiScores, 6, "hi_scores"},
      {kScreenSelectPlayer, 2, "player_list"},
      {kScreenSlotSelect, 3, "slot_list"},
      {kScreenExitConfirm, 1, "exit"},
      {kScreenOptions, 4, "options"},
      {kScreenOptions, 15, "options_bindings"},
      {kScreenLevelSelect, 1, "level_select"},  // last: the carousel is turned below
  };
  // The loop below sets the screen directly instead of going through menu choices, so the scores,
  // slot lines, name and player those screens show are prepared here.
  profileStore.loadHiScores();
  frontEnd.buildSlotLines();
  std::strcpy(frontEnd.nameBuffer.get(), "Ann");
  ASSERT_TRUE(frontEnd.selectProfile(1));
  for (const auto& sc : screens) {
    frontEnd.screen = sc.screen;
    frontEnd.item = sc.item;
    for (int i = 0; i < 30; ++i) frontEnd.frame(false, false, false);
    test::savePicture(std::string("frontend/menu_") + sc.name);
    EXPECT_GT(brightness(), 10.0) << sc.name;
  }
  frontEnd.item = 2;  // Next level: the carousel turns on to level 5
  frontEnd.frame(false, false, true);
  // Ten frames catch the carousel on its way and thirty more let it settle. It must stop on the
  // exact angle.
  for (int i = 0; i < 10; ++i) frontEnd.frame(false, false, false);
  test::savePicture("frontend/menu_level_select_turning");
  for (int i = 0; i < 30; ++i) frontEnd.frame(false, false, false);
  EXPECT_EQ(frontEnd.carouselAngle, 216.0f);
  // Bob's last saved level is 4, so level 5, now in front, is one he cannot start.
  frontEnd.item = 1;
  for (int i = 0; i < 5; ++i) frontEnd.frame(false, false, false);
  test::savePicture("frontend/menu_level_not_available");
  EXPECT_EQ(TextureNameCounter, counter) << "drawing the menu takes no names";

  frontEnd.leave();
  EXPECT_FALSE(frontEnd.loaded);
  // The buffer goes with the menu, so nothing may write a name into it after leave().
  EXPECT_EQ(frontEnd.nameBuffer, nullptr);
}

// Bounding box of the pixels that are not black, bottom row 0; empty when there are none.
struct Box {
  // The limits start inside out, so the first lit pixel replaces all four, and a box that met none
  // still has x1 below x0.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
  bool overlaps(const Box& o) const {
    // Both ends belong to the box: rows 0..10 and 10..20 overlap, rows 0..10 and 11..20 do not. An
    // empty box overlaps nothing.
    return !empty() && !o.empty() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
  }
};
Box litBox(int w, int h) {
  const std::vector<uint8_t> px = test::readPicture();
  const OffscreenGl* gl = test::glContext(w, h);
  Box b;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The step from row to row is the context's own width rather than w, so the rows stay
      // aligned even if the two differ.
      const uint8_t* p = px.data() + (size_t(y) * size_t(gl->width()) + size_t(x)) * 4;
      // Nearly black counts as black: a pixel of 9, 10, 10 adds up to 29 and is passed over, one
      // of 10, 10, 10 is lit.
      if (p[0] + p[1] + p[2] < 30) continue;
      b.x0 = std::min(b.x0, x);
      b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y);
      b.y1 = std::max(b.y1, y);
    }
  return b;
}

// Every highlighted item of every menu screen, at the top of its pulse, stays clear of the title
// at each of the game's 4:3 sizes.
TEST_F(FrontEndScreens, ThePulsingHighlightNeverCoversTheTitle) {
  const struct {
    int32_t screen, items;
  } screens[] = {{kScreenMain, 5},        {kScreenNameEntry, 3},    {kScreenSetup, 5},
                 {kScreenHiScores, 1},    {kScreenSelectPlayer, 6}, {kScreenSlotSelect, 6},
                 {kScreenExitConfirm, 2}, {kScreenLevelSelect, 4}};
  const int sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}};
  sndClass.deviceAvailable = false;
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    HXD_REQUIRE_GL(w, h);
    test::applyGameRenderState();
    frontEnd.enter();
    ASSERT_TRUE(frontEnd.loaded);
    std::strcpy(frontEnd.nameBuffer.get(), "Ann");
    frontEnd.buildSlotLines();
    TimeFactor = 0;  // the pulse stays where it is set
    // Draws one thing alone on black and returns its box. Depth test and fog are off meanwhile, so
    // that nothing is hidden and no fog colour changes which pixels count as lit. Both are
    // switched on again afterwards for the menu frames below.
    auto drawn = [&](const std::function<void()>& what) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_FOG);
      glPushMatrix();
      glTranslatef(0, 0, -300);
      what();
      glPopMatrix();
      glEnable(GL_DEPTH_TEST);
      glEnable(GL_FOG);
      glFinish();
      return litBox(w, h);
    };
    const Box title = drawn([] {
      glTranslatef(0, 155, 0);
      frontEnd.titleModel.draw();
    });
    ASSERT_FALSE(title.empty());
    int worstOverlap = 0, closestGap = 1 << 30;
    for (const auto& sc : screens)
      for (int32_t item = 1; item <= sc.items; ++item) {
        frontEnd.screen = sc.screen;
        // The high score screen has a single item and its number is 6, so the loop counter does
        // not serve there.
        frontEnd.item = sc.screen == kScreenHiScores ? 6 : item;
        MenuLines lines;
        frontEnd.screenLines(sc.screen, lines);
        // A negative index means that the screen highlights no line for this item, so there is
        // nothing to measure.
        if (lines.highlighted < 0) continue;
        const MenuLines::Line& l = lines.lines[lines.highlighted];
        frontEnd.pulseScale = 1.32f;  // the largest the pulse reaches
        frontEnd.pulseDir = -1;
        const Box lit = drawn([&] { frontEnd.drawMenuText(0, l.y, 0, l.text, 19); });
        ASSERT_FALSE(lit.empty()) << l.text;
        // Rows are counted with both ends: a highlight up to row 300 and a title from row 298
        // share 3 rows, while a title from row 305 leaves 4 rows free.
        if (lit.overlaps(title)) worstOverlap = std::max(worstOverlap, lit.y1 - title.y0 + 1);
        else closestGap = std::min(closestGap, title.y0 - lit.y1 - 1);
        EXPECT_FALSE(lit.overlaps(title))
            << w << " x " << h << ", screen " << sc.screen << ": \"" << l.text << "\" reaches row "
            << lit.y1 << ", the title starts at row " << title.y0;
        EXPECT_GE(lit.y0, 0) << "below the screen: " << l.text;
      }
    std::printf(
        "%d x %d: title rows %d..%d, highlight overlapping it by up to %d rows, %d rows "
        "below it at the closest\n",
        w, h, title.y0, title.y1, worstOverlap, closestGap);
    // The whole menu with the first item at the top of its pulse, for a person to look at.
    frontEnd.screen = kScreenMain;
    frontEnd.item = 1;
    frontEnd.frame(false, false, false);
    // Set between two frames, so that whatever the first does on the change of item cannot undo
    // it. With TimeFactor at 0 the second frame draws at this scale.
    frontEnd.pulseScale = 1.32f;
    frontEnd.frame(false, false, false);
    test::savePicture("frontend/menu_title_" + std::to_string(w) + "x" + std::to_string(h));
    frontEnd.leave();
  }
  TimeFactor = 1.0f;
}

}  // namespace
}  // namespace hxd
