// The sequences, the wait screen and the menu drawn with the game's generated data, as the main
// loop runs them; the pictures are kept for a person to look at.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "actors/game_values.h"
#include "assets/texture_names.h"
#include "audio/snd_class.h"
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
constexpr int kW = 320, kH = 240;

// The fixture's working directory with the game's models, fonts and sounds linked in; the files
// the front end writes stay in the directory.
class FrontEndScreens : public test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    const fs::path game = HXD_GAME_DIR;
    if (!fs::exists(game / "du2" / "vexlogo.du2") || !fs::exists(game / "du2" / "m5name.du2"))
      GTEST_SKIP() << "no generated data in " << game;
    fs::create_directory_symlink(game / "du2", dir / "du2");
    for (const char* sub : {"fonts", "music", "wav"})
      if (fs::exists(game / "gamedata" / sub))
        fs::create_directory_symlink(game / "gamedata" / sub, dir / "gamedata" / sub);
    TimeFactor = 1.0f;
  }
  void TearDown() override {
    frontEnd.leave();
    FrontEndTest::TearDown();
  }
  // Mean brightness (0..255) of the picture.
  static double brightness() {
    const std::vector<uint8_t> px = test::readPicture();
    double sum = 0;
    for (size_t i = 0; i < px.size(); i += 4)
      sum += 0.3 * px[i] + 0.59 * px[i + 1] + 0.11 * px[i + 2];
    return sum / double(px.size() / 4);
  }
  // Frames of a sequence until `units` time units have passed or it ended.
  static void run(Sequencer& s, int units) {
    for (int i = 0; i < units && s.active; ++i) s.frame();
  }
};

TEST_F(FrontEndScreens, StartUpSequencesLogoThenTitleThenTheMenu) {
  HXD_REQUIRE_GL(kW, kH);
  test::applyGameRenderState();
  Sequencer s;
  s.start(7000, kSequenceLogo);
  EXPECT_TRUE(s.active);
  EXPECT_FLOAT_EQ(s.timeLeft, 350.0f);
  const int32_t counter = TextureNameCounter;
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
  run(s, 60);
  EXPECT_EQ(s.zoom, 1.0f);
  EXPECT_EQ(s.angleX, 0.0f);
  EXPECT_EQ(s.angleZ, 0.0f);
  test::savePicture("frontend/sequence_logo");
  const double logo = brightness();
  EXPECT_GT(logo, 150.0);

  while (s.requestedCode != kSequenceTitle) s.frame();
  EXPECT_FALSE(s.loaded);
  EXPECT_TRUE(s.active) << "the title follows the logo at once";
  EXPECT_EQ(s.requestedCode, kSequenceTitle);
  EXPECT_FLOAT_EQ(s.timeLeft, 350.0f);
  EXPECT_EQ(TextureNameCounter, counter) << "the sequence gave its texture names back";
  run(s, 150);
  EXPECT_EQ(s.playingCode, kSequenceTitle);
  test::savePicture("frontend/sequence_title");
  EXPECT_LT(brightness(), logo);
  run(s, 400);
  EXPECT_FALSE(s.active) << "then the main loop runs the menu";
  EXPECT_FALSE(s.loaded);
}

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
    sounds().clear();
    run(s, 120);
    test::savePicture(std::string("frontend/sequence_") + c.name);
    EXPECT_GT(brightness(), 5.0) << c.name;
    EXPECT_EQ(soundCount(c.code == 7 ? 12 : 21), 1) << c.name;
    TimeFactor = 20.0f;  // a slow machine still shows the whole time
    run(s, int(c.units / 20.0f) - 8);
    EXPECT_TRUE(s.active) << c.name;
    run(s, 20);
    EXPECT_FALSE(s.active) << c.name;
    TimeFactor = 1.0f;
  }
}

TEST_F(FrontEndScreens, WaitScreenLoadsAndFreesItsModelEachTime) {
  HXD_REQUIRE_GL(kW, kH);
  test::applyGameRenderState();
  WaitScreen w;
  const int32_t counter = TextureNameCounter;
  w.show();
  EXPECT_FALSE(w.loaded);
  test::savePicture("frontend/wait_screen");
  EXPECT_GT(brightness(), 2.0);
  EXPECT_GE(TextureNameCounter, counter) << "the names it took are not given back";
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_NEAR(clear[2], skyColour[2], 0.01) << "the sky colour is left set";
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
  profileStore.saveSlot(1, bob);

  resetFrameClock = 0;
  frontEnd.enter();
  ASSERT_TRUE(frontEnd.loaded);
  EXPECT_EQ(resetFrameClock, 1);
  EXPECT_TRUE(fileExists("gamedata/gsetup.sgs"));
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
  for (int i = 0; i < 10; ++i) frontEnd.frame(false, false, false);
  test::savePicture("frontend/menu_level_select_turning");
  for (int i = 0; i < 30; ++i) frontEnd.frame(false, false, false);
  EXPECT_EQ(frontEnd.carouselAngle, 216.0f);
  frontEnd.item = 1;
  for (int i = 0; i < 5; ++i) frontEnd.frame(false, false, false);
  test::savePicture("frontend/menu_level_not_available");
  EXPECT_EQ(TextureNameCounter, counter) << "drawing the menu takes no names";

  frontEnd.leave();
  EXPECT_FALSE(frontEnd.loaded);
  EXPECT_EQ(frontEnd.nameBuffer, nullptr);
}

}  // namespace
}  // namespace hxd
