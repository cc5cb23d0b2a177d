// The Options page under Setup: found from the Setup screen, each line shows a value and
// selecting it changes the value; a binding takes the next key or button; the way back saves
// the options file.
#include "frontend/options_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/snd_class.h"
#include "common/options_file.h"
#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/input_bindings.h"
#include "platform/keys.h"
#include "platform/sound_device.h"
#include "support/front_end_fixture.h"

namespace hxd {
namespace {

// Runs the page on a real FrontEnd without drawing. Options, bindings and the pending capture are
// globals, so they are put back both before and after a test.
class OptionsPageTest : public test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    gOptions.clear();
    inputBindings.setDefaults();
    // A capture left waiting would hold the highlight still in the next test.
    bindingCapture = BindingCapture{};
    menu = std::make_unique<FrontEnd>();
    menu->resetMenuState();
    // The repeat delay runs down by game time; with a factor of 0 press() would use up its 200
    // frames and the key would not count.
    TimeFactor = 1.0f;
  }
  void TearDown() override {
    gOptions.clear();
    inputBindings.setDefaults();
    bindingCapture = BindingCapture{};
    // Comes after gOptions.clear(), so that the device gets the default volumes back and not those
    // the test chose.
    sndClass.applyVolumes(gOptions);
    TimeFactor = 0.0f;
    FrontEndTest::TearDown();
  }
  void frame(bool up, bool down, bool select) {
    if (!menu->inputStep(up, down, select)) menu->screenStep(menu->screen);
  }
  void press(bool up, bool down, bool select) {
    for (int i = 0; i < 200 && (i == 0 || menu->repeatDelay >= 1.0f); ++i)
      frame(false, false, false);
    frame(up, down, select);
  }
  void select() { press(false, false, true); }
  void down(int n = 1) {
    for (int i = 0; i < n; ++i) press(false, true, false);
  }
  std::string highlighted() const {
    MenuLines m;
    menu->screenLines(menu->screen, m);
    return m.highlighted >= 0 ? m.lines[m.highlighted].text : "";
  }
  // Goes down the page until the highlighted line starts with `label`.
  void findLine(const std::string& label) {
    // Looks for the label at the very start of the line, brackets included. The limit of 40 steps
    // lets a label that is not on the page fail at the check below instead of looping for good.
    for (int i = 0; i < 40 && highlighted().rfind("[(" + label, 0) != 0; ++i) down();
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(highlighted().rfind("[(" + label, 0), 0u) << highlighted();
  }
  std::unique_ptr<FrontEnd> menu;
};

TEST_F(OptionsPageTest, SetupLeadsThereAndItsLinesShowTheDefaults) {
  menu->screen = kScreenSetup;
  menu->item = 6;
  EXPECT_EQ(highlighted(), "[(Options...      )]");
  select();
  ASSERT_EQ(menu->screen, kScreenOptions);
  EXPECT_EQ(highlighted(), "[(Music volume: 100%)]");
  const char* want[] = {
      "[(Effects volume: 100%)]",
      "[(On focus loss: minimise)]",
      "[(Difficulty: classic)]",
      "[(Skip scenes: off)]",
      "[(Diagonal fire: off)]",
      "[(Aspect: keep-4:3)]",
      "[(Vsync: on)]",
      "[(Frame cap: none)]",
      "[(Steer up: Up, W)]",
  };
  // The texts stand in the order of the page, from its second item on, so one step down must reach
  // each.
  for (const char* w : want) {
    down();
    EXPECT_EQ(highlighted(), w);
  }
  MenuLines m;
  menu->screenLines(kScreenOptions, m);
  // The page has more items than fit, and the window follows the highlight.
  EXPECT_EQ(m.count, 8) << "the title and a window of seven lines";
  findLine("Go Back");
  select();
  EXPECT_EQ(menu->screen, kScreenSetup);
  EXPECT_EQ(menu->item, 6);
  EXPECT_FALSE(fileExists("gamedata/options.cfg")) << "nothing changed, nothing written";
}

TEST_F(OptionsPageTest, SelectingChangesTheValueAndGoingBackSavesIt) {
  menu->screen = kScreenOptions;
  menu->item = 1;
  select();  // music volume 100 -> 0 (round)
  EXPECT_EQ(highlighted(), "[(Music volume: 0%)]");
  // Each selection adds 10, so three more lead from 0 to 30.
  select();
  select();
  select();
  EXPECT_EQ(highlighted(), "[(Music volume: 30%)]");
  // The gain is the square of the volume: 0.3 * 0.3 = 0.09.
  EXPECT_FLOAT_EQ(soundDeviceGroupGain(kSoundGroupMusic), 0.09f) << "heard at once";
  findLine("On focus loss");
  select();
  EXPECT_EQ(highlighted(), "[(On focus loss: pause)]");
  findLine("Difficulty");
  select();
  findLine("Frame cap");
  // The first selection goes from none to 30, the second to 50.
  select();
  select();
  EXPECT_EQ(highlighted(), "[(Frame cap: 50)]");
  findLine("Go Back");
  select();
  EXPECT_EQ(menu->screen, kScreenSetup);

  OptionsFile saved;
  ASSERT_EQ(loadOptions(saved), OptionsLoad::Read);
  EXPECT_EQ(saved.get("sound.music-volume"), "30");
  EXPECT_EQ(saved.get("window.on-focus-loss"), "pause");
  EXPECT_EQ(saved.get("game.difficulty"), "modern");
  EXPECT_EQ(saved.get("display.frame-cap"), "50");
  // The file holds the changed settings alone; the rest keep following the defaults.
  EXPECT_FALSE(saved.has("sound.effects-volume")) << "what was not changed stays out";
  EXPECT_FALSE(saved.has("bind.fire"));
}

TEST_F(OptionsPageTest, ABindingTakesTheNextKeyAndEscCancels) {
  menu->screen = kScreenOptions;
  menu->item = 1;
  findLine("Fire");
  // The keys by the names the keyboard layout gives them, cut to fit the line.
  EXPECT_EQ(highlighted().rfind("[(Fire: Left", 0), 0u) << highlighted();
  EXPECT_EQ(highlighted().substr(highlighted().size() - 4), "..)]");
  select();
  EXPECT_TRUE(bindingCapture.waiting);
  EXPECT_EQ(highlighted(), "[(Fire: press a key / Esc)]");
  const int32_t item = menu->item;
  // press() runs idle frames first, so this also shows that waiting frames do not end the capture.
  down();
  EXPECT_EQ(menu->item, item) << "the menu waits for the key";

  // What the window procedure does with the next key press.
  bindingCapture.waiting = false;
  // The result is left in bindingCapture, and the next menu frame takes it up and clears the flag.
  bindingCapture.taken = true;
  bindingCapture.got = Binding{Binding::Key, int16_t(keyPositionFromName("F"))};
  frame(false, false, false);
  EXPECT_FALSE(bindingCapture.taken);
  // The mask has the bit of Fire and no other, so F does not trigger a second action.
  EXPECT_EQ(inputBindings.actionsForKey(keyPositionFromName("F")), 1u << kActionFire);
  // The new key replaces all the keys Fire had, while the pad button stays.
  EXPECT_EQ(highlighted(), "[(Fire: F, Pad A)]");

  select();
  bindingCapture.waiting = false;
  bindingCapture.cancelled = true;
  frame(false, false, false);
  EXPECT_EQ(highlighted(), "[(Fire: F, Pad A)]") << "Esc kept it";

  findLine("Go Back");
  select();
  OptionsFile saved;
  ASSERT_EQ(loadOptions(saved), OptionsLoad::Read);
  EXPECT_EQ(saved.get("bind.fire"), "key:F pad:A");
}

TEST_F(OptionsPageTest, LeftAndRightTurnAValueDownAndUp) {
  menu->screen = kScreenOptions;
  menu->item = 2;  // effects volume
  // Waits like press(), then asks for one step in one frame. The request is cleared afterwards,
  // because it would otherwise act again in later frames.
  auto turn = [&](int32_t direction) {
    for (int i = 0; i < 200 && (i == 0 || menu->repeatDelay >= 1.0f); ++i)
      frame(false, false, false);
    menu->adjustRequested = direction;
    frame(false, false, false);
    menu->adjustRequested = 0;
  };
  // Turning stops at 100, unlike selecting, which goes from 100 round to 0.
  turn(+1);
  EXPECT_EQ(highlighted(), "[(Effects volume: 100%)]") << "stops at the top";
  turn(-1);
  turn(-1);
  EXPECT_EQ(highlighted(), "[(Effects volume: 80%)]");
  // 0.8 * 0.8 = 0.64, the same square as for the music.
  EXPECT_FLOAT_EQ(soundDeviceGroupGain(kSoundGroupEffects), 0.64f);
  findLine("Aspect");
  turn(-1);
  EXPECT_EQ(highlighted(), "[(Aspect: widescreen)]") << "round from the first value";
  findLine("Frame cap");
  // One step down from none goes round to 240, the last value; two steps up lead back over none to
  // 30.
  turn(-1);
  EXPECT_EQ(highlighted(), "[(Frame cap: 240)]");
  turn(+1);
  turn(+1);
  EXPECT_EQ(highlighted(), "[(Frame cap: 30)]");
  menu->screen = kScreenMain;
  menu->item = 1;
  turn(+1);
  EXPECT_EQ(menu->screen, kScreenMain) << "left and right do nothing on the other screens";
  EXPECT_EQ(menu->item, 1);
}

TEST_F(OptionsPageTest, LeavingTheMenuFromThePageSavesToo) {
  // Esc back to a level leaves the menu from wherever it is.
  menu->screen = kScreenOptions;
  menu->item = 1;
  // Takes the music volume from 100 to 0, so there is a change to save. Go Back is not chosen, so
  // the file has to come from leave().
  select();
  writeBytes("gamedata/gsetup.sgs", std::string("\1\0\1\1", 4));
  menu->loaded = true;  // as after enter(), without its models
  menu->leave();
  OptionsFile saved;
  ASSERT_EQ(loadOptions(saved), OptionsLoad::Read);
  EXPECT_EQ(saved.get("sound.music-volume"), "0");
}

}  // namespace
}  // namespace hxd
