/*
 * Steps the menu frame by frame, with the drawing left out, and checks where the highlight, the
 * screen, the player in play and the saved files end up. A test seeds the slot file if it needs
 * players, then presses keys or jumps straight to an item; the helpers first run idle frames until
 * the repeat delay has gone, because input before that is ignored. Sounds, messages and level
 * starts are read back from what the fixture recorded. Most of the state is global (activeProfile,
 * profileStore, sndClass, textInput), so the order of the choices within a test matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "actors/game_values.h"
#include "audio/snd_class.h"
#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/profile_store.h"
#include "frontend/text_input.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "support/front_end_fixture.h"

namespace hxd {
namespace {

// Time as textInput sees it. It lives outside the fixture so that the clock lambda, which captures
// nothing, can read it; frame() moves it on, so typing depends on the number of frames run and not
// on real time.
uint32_t gNow = 0;

// The comparison covers at most prefix.size() characters of s, so a shorter s is simply unequal:
// "ab" against "abc" gives false and does not throw.
bool startsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

class Menu : public test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    textInput.clock = [] { return gNow; };
    // The value left by the test before is still there, so it is put back to the same start each
    // time.
    gNow = 5000;
    menu = std::make_unique<FrontEnd>();
    menu->resetMenuState();
    // The Setup screen prints these globals, and its test compares the text exactly: with
    // joystickMissing at 1, for example, the joystick line must read NA.
    sndClass.deviceAvailable = true;
    sndClass.effectsEnabled = true;
    sndClass.musicEnabled = false;
    joystickMissing = 1;
    joystickEnabled = 1;
    cameraFollowsCraft = true;
  }
  void TearDown() override {
    sndClass.deviceAvailable = sndClass.effectsEnabled = sndClass.musicEnabled = false;
    joystickMissing = 1;
    joystickEnabled = 1;
    cameraFollowsCraft = true;
    // A fresh TextInput also drops the clock set in SetUp() and any typed length.
    textInput = TextInput{};
    Message m;
    // The queue outlives the fixture; what a test leaves in it would otherwise be found by the
    // next one.
    while (peekMessage(m, PeekMode::Remove)) {
    }
    FrontEndTest::TearDown();
  }

  // One menu frame at 50 frames per second, without the drawing.
  bool frame(bool up, bool down, bool select) {
    // 1000 / 50 = 20 milliseconds for a frame.
    gNow += 20;
    // True means that this input started a level. The screen step is then skipped, and the caller
    // is told, so a test can check that the frame ended there.
    if (menu->inputStep(up, down, select)) return true;
    menu->screenStep(menu->screen);
    return false;
  }
  void idle(int frames) {
    for (int i = 0; i < frames; ++i) frame(false, false, false);
  }
  // Frames with no key held until the next input counts.
  void settle() {
    // One frame runs even when the delay is already below 1, so that the forced first pass after
    // resetMenuState() is over before a key counts. The limit of 200 ends the loop when the delay
    // does not run down, as with a TimeFactor of 0.
    for (int i = 0; i < 200 && (i == 0 || menu->repeatDelay >= 1.0f); ++i)
      frame(false, false, false);
  }
  // The key is down for a single frame after the wait, so one press makes one step and no repeat.
  void press(bool up, bool down, bool select) {
    settle();
    frame(up, down, select);
  }
  void select() { press(false, false, true); }
  void down() { press(false, true, false); }
  void up() { press(true, false, false); }
  // Chooses an item of a screen directly.
  void choose(int32_t screen, int32_t item) {
    // The idle frames of select() already run on the screen set here. returnPoint stays as the
    // step before left it, so going back depends on what was chosen earlier.
    menu->screen = screen;
    menu->item = item;
    select();
  }
  // Joins the screen's lines for comparing it as a whole. In the expected texts the brackets show
  // the state: "[(...)]" is the highlighted item, "*(...)*" an item that is not highlighted, and
  // "(...)" plain text.
  std::string lines() const {
    MenuLines m;
    menu->screenLines(menu->screen, m);
    std::string s;
    for (int i = 0; i < m.count; ++i) s += std::string(m.lines[i].text) + "\n";
    return s;
  }
  std::string highlighted() const {
    MenuLines m;
    menu->screenLines(menu->screen, m);
    // A negative index means that no line is highlighted; it gives an empty string instead of
    // reading before the array.
    return m.highlighted >= 0 ? m.lines[m.highlighted].text : "";
  }
  // Writes the slot file directly, past profileStore. It has to run before the first screen that
  // loads the players, because the store reads the file once and then keeps its slots. Each p.slot
  // must be from 0 to kProfileSlots - 1, and a second player with the same slot replaces the
  // first.
  void saveSlots(std::initializer_list<PlayerProfile> players) {
    PlayerProfile slots[kProfileSlots];
    for (int i = 0; i < kProfileSlots; ++i) slots[i] = emptyProfileSlot(i);
    for (const PlayerProfile& p : players) slots[p.slot] = p;
    uint8_t image[kProfileFileBytes];
    encodeProfileSlots(slots, image);
    writeBytes("gamedata/ginfo.sgs", std::string(reinterpret_cast<char*>(image), sizeof image));
  }
  static PlayerProfile saved(int32_t slot, const char* name, int32_t lastSaved) {
    PlayerProfile p;
    p.inUse = 1;
    p.slot = slot;
    p.lastSavedLevel = p.currentLevel = lastSaved;
    resetCarriedValues(p);
    // Set after resetCarriedValues(), so this score stands whatever that call resets. It is below
    // the lowest default hi-score of 10000, so these players do not enter the table unless a test
    // raises it.
    p.score = 4321;
    std::snprintf(p.name, sizeof p.name, "%s", name);
    std::snprintf(p.date, sizeof p.date, "02.03.2020");
    return p;
  }

  std::unique_ptr<FrontEnd> menu;
};

// Down is held for 90 frames. The highlight starts on 1 and makes six moves, to 2, 3, 4, 5, round
// to 1 and on to 2, with at least 15 frames between two of them.
TEST_F(Menu, HeldKeysRepeatEvery15TimeUnitsAndTheHighlightWraps) {
  std::vector<int> changes;
  std::string visited;
  int32_t last = menu->item;
  for (int f = 0; f < 90; ++f) {
    frame(false, true, false);
    if (menu->item != last) {
      changes.push_back(f);
      visited += std::to_string(menu->item);
      last = menu->item;
    }
  }
  EXPECT_EQ(visited, "234512") << "from Exit Game round to New Game";
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_GE(changes[i] - changes[i - 1], 15);
  // One sound for each of the six moves, including the one that wraps.
  EXPECT_EQ(soundCount(9), 6);

  // The highlight rests on 2 after the loop, so the first press reaches 1 and the second has to
  // wrap.
  up();
  up();
  EXPECT_EQ(menu->item, 5) << "up from New Game wraps to Exit Game";
}

TEST_F(Menu, InputRightAfterTheMenuAppearsIsIgnoredFor15TimeUnits) {
  frame(false, false, false);  // the forced first pass
  int frames = 0;
  // The limit of 40 makes a menu that never answers fail the checks below instead of hanging the
  // test.
  while (menu->item == 1 && frames < 40) {
    frame(false, true, false);
    ++frames;
  }
  // The count includes the frame that moved the highlight; one frame of slack is allowed above the
  // 15.
  EXPECT_GE(frames, 15);
  EXPECT_LE(frames, 16);

  TimeFactor = 0;  // the frame after loading moves nothing
  menu->resetMenuState();
  frame(false, false, false);
  // Thirty held frames are twice the usual wait. As no time passes the delay does not run down,
  // and the highlight stays. settle() would be no use here, since it waits for that same delay.
  for (int i = 0; i < 30; ++i) frame(false, true, false);
  EXPECT_EQ(menu->item, 1);
}

TEST_F(Menu, ScreenChangesAndGoingBack) {
  // The row that opens the level choice needs a player in slot 1, which is item 2 of the list; an
  // empty slot would keep the list open.
  saveSlots({saved(1, "Bob", 2)});
  const struct {
    int32_t screen, item;
    int32_t toScreen, toItem, toReturn;
  } cases[] = {
      {kScreenMain, 3, kScreenSetup, 1, 1},
      {kScreenSetup, 5, kScreenMain, 3, 1},
      {kScreenMain, 4, kScreenHiScores, 6, 1},
      {kScreenHiScores, 6, kScreenMain, 4, 1},
      {kScreenMain, 5, kScreenExitConfirm, 1, 1},
      {kScreenExitConfirm, 2, kScreenMain, 5, 1},
      {kScreenMain, 1, kScreenNameEntry, 1, 1},
      {kScreenNameEntry, 3, kScreenMain, 1, 1},
      {kScreenMain, 2, kScreenSelectPlayer, 1, 1},
      {kScreenSelectPlayer, 2, kScreenLevelSelect, 1, 2},
      {kScreenLevelSelect, 4, kScreenSelectPlayer, 2, 1},
      {kScreenSelectPlayer, 6, kScreenMain, 2, 1},
      {kScreenNameEntry, 2, kScreenSlotSelect, 6, kScreenNameEntry},
      {kScreenSlotSelect, 6, kScreenNameEntry, 3, 1},
  };
  // The rows are one walk with the same menu and must stay in order. Leaving the level choice, for
  // example, lands on item 2, the value the row before left in returnPoint.
  for (const auto& c : cases) {
    choose(c.screen, c.item);
    EXPECT_EQ(menu->screen, c.toScreen) << "from screen " << c.screen << " item " << c.item;
    EXPECT_EQ(menu->item, c.toItem) << "from screen " << c.screen << " item " << c.item;
    EXPECT_EQ(menu->returnPoint, c.toReturn) << "from screen " << c.screen << " item " << c.item;
  }
  // Sound 10 is played once for each selection, going back included: 14 rows, 14 sounds.
  EXPECT_EQ(soundCount(10), int(std::size(cases)));
  EXPECT_TRUE(scenes().empty());
}

// Follows a new player from New Game through typing and the slot list to the start of level 1,
// then checks the player in play, the slot in memory and the bytes on disk.
TEST_F(Menu, ANewPlayerIsTypedPutInASlotAndStartsOnLevelOne) {
  select();  // New Game
  ASSERT_EQ(menu->screen, kScreenNameEntry);
  setAsyncKeyState(kKeyShift, true);  // held until the next poll reads the letter
  keyState['A'] = 3;
  // Six frames move the clock on by 120, enough for a poll to take the letter. Shift is let go
  // only after that, so the name becomes "Ann" and not "ann".
  idle(6);
  setAsyncKeyState(kKeyShift, false);
  keyState['N'] = 3;
  idle(6);
  // The same letter twice needs a second press of its own, made after the first has been read.
  keyState['N'] = 3;
  idle(6);
  EXPECT_TRUE(startsWith(lines(), "(Enter your Name   )\n[( Ann )]\n*(Start Game       )*\n"));
  settle();
  // Choosing New Game has already played this sound, so the check below compares with the count
  // from here.
  const int selectsBefore = soundCount(10);
  keyState[kKeyReturn] = 3;  // Return pressed and held on the name field
  int frames = 0;
  while (menu->item == 1 && frames < 10) {
    frame(false, false, true);
    ++frames;
  }
  EXPECT_EQ(menu->item, 2) << "Enter highlights Start Game";
  EXPECT_EQ(menu->screen, kScreenNameEntry);
  EXPECT_EQ(soundCount(10), selectsBefore + 1) << "the name field's own select sound only";
  // The key stays down without a break: the loop counts on from the frames already used up to 17
  // in all, so the held key repeats once and acts on Start Game.
  for (int i = frames; i < 17; ++i) frame(false, false, true);
  EXPECT_EQ(menu->screen, kScreenSlotSelect) << "held 15 time units longer it chooses Start Game";
  EXPECT_EQ(menu->item, 6);
  EXPECT_EQ(highlighted(), "[(    Go Back    )]");
  // Down from item 6 wraps to item 1, the first slot.
  down();
  EXPECT_EQ(menu->item, 1);
  EXPECT_EQ(highlighted(), "[(Use auto-save slot 1    )]");

  settle();
  EXPECT_TRUE(frame(false, false, true)) << "the frame that starts a game ends at once";
  // The last number of the "sequence" and "load" entries is the level. The level choice test below
  // has 2 in both places, where this one has 1.
  EXPECT_EQ(scenes(),
            (std::vector<std::string>{"wait", "sequence 7000 1", "unload", "load 1", "wait"}));
  EXPECT_EQ(menuActive, 0);
  EXPECT_STREQ(activeProfile.name, "Ann");
  EXPECT_EQ(activeProfile.inUse, 1);
  EXPECT_EQ(activeProfile.slot, 0);
  EXPECT_EQ(activeProfile.lastSavedLevel, 1);
  EXPECT_EQ(activeProfile.lives, 5);
  EXPECT_EQ(activeProfile.smartBombs, 12);
  EXPECT_STREQ(profileStore.slots[0].name, "Ann");
  // The first record begins at byte 0 and its name at byte 37; the fourth byte compared is the NUL
  // that ends the name.
  EXPECT_EQ(fileBytes("gamedata/ginfo.sgs").substr(37, 4), std::string("Ann\0", 4));
}

// Letters pressed while another item is highlighted must neither reach the name nor wait and turn
// up once the field is highlighted again.
TEST_F(Menu, KeysPressedAwayFromTheNameFieldAreNotTyped) {
  choose(kScreenMain, 1);
  keyState['Q'] = 3;
  // No Shift is held, so the letter arrives in lower case.
  idle(8);
  EXPECT_STREQ(menu->nameBuffer.get(), "q");
  // Moves to Start Game, so X and Y are pressed outside the name field.
  down();
  keyState['X'] = 3;
  keyState['Y'] = 3;
  idle(8);
  up();
  idle(8);
  EXPECT_EQ(menu->item, 1);
  EXPECT_STREQ(menu->nameBuffer.get(), "q");
  keyState['Z'] = 3;
  idle(8);
  EXPECT_STREQ(menu->nameBuffer.get(), "qz") << "the length was kept";

  // Leaves with Go Back and chooses New Game again. The buffer and textInput.length describe the
  // same text, so both have to be emptied together.
  choose(kScreenNameEntry, 3);
  choose(kScreenMain, 1);
  EXPECT_STREQ(menu->nameBuffer.get(), "") << "a new game starts with an empty name";
  EXPECT_EQ(textInput.length, 0);
}

TEST_F(Menu, TheLevelChoiceReachesUpToTheLastSavedLevel) {
  saveSlots({saved(2, "Bob", 3)});
  choose(kScreenMain, 2);
  EXPECT_EQ(lines(),
            "(Select player:   )\n[(1. EMPTY...... NO DATE...)]\n*(2. EMPTY...... NO DATE...)*\n"
            "*(3. Bob........ 02.03.2020)*\n*(4. EMPTY...... NO DATE...)*\n*(5. EMPTY...... NO "
            "DATE...)*\n"
            "*(Go Back        )*\n");
  // Item numbers are one above slot numbers: item 3 is slot 2, where Bob was put.
  choose(kScreenSelectPlayer, 3);
  ASSERT_EQ(menu->screen, kScreenLevelSelect);
  EXPECT_EQ(menu->chosenLevel, 3);
  EXPECT_EQ(menu->maxLevel, 3);
  // Ten levels stand 36 degrees apart and level 1 rests at 360, so level 3 is at 360 - 2 * 36 =
  // 288.
  EXPECT_EQ(menu->carouselAngle, 288.0f);
  EXPECT_EQ(highlighted(), "[(Start at last saved level)]");

  choose(kScreenLevelSelect, 2);  // Next level
  // Levels beyond maxLevel can be looked at; the selection of item 1 further down is what refuses
  // them.
  EXPECT_EQ(menu->chosenLevel, 4);
  menu->item = 2;
  EXPECT_TRUE(startsWith(lines(), "(Select starting level:   )\n*(Level 4 not yet available)*\n"));
  choose(kScreenLevelSelect, 1);
  EXPECT_EQ(menu->screen, kScreenLevelSelect) << "a level not yet reached cannot be started";
  EXPECT_TRUE(scenes().empty());

  // Eight steps on from level 4 would reach 12, and twelve steps back from 10 would reach -2; the
  // choice stops at 10 and at 1 instead of wrapping.
  for (int i = 0; i < 8; ++i) choose(kScreenLevelSelect, 2);
  EXPECT_EQ(menu->chosenLevel, 10);
  for (int i = 0; i < 12; ++i) choose(kScreenLevelSelect, 3);
  EXPECT_EQ(menu->chosenLevel, 1);
  // Level 2 is below the last saved level 3, so the line names the level instead of calling it the
  // last saved one.
  choose(kScreenLevelSelect, 2);
  menu->item = 1;
  EXPECT_EQ(highlighted(), "[(Start at level: 02       )]");

  choose(kScreenLevelSelect, 1);
  EXPECT_EQ(scenes(),
            (std::vector<std::string>{"wait", "sequence 7000 2", "unload", "load 2", "wait"}));
  // Starting an earlier level changes currentLevel alone. lastSavedLevel keeps 3, so Bob can still
  // choose level 3 next time.
  EXPECT_EQ(activeProfile.currentLevel, 2);
  EXPECT_EQ(activeProfile.lastSavedLevel, 3);
  EXPECT_STREQ(activeProfile.name, "Bob");
}

TEST_F(Menu, TheCarouselTurnsOneLevelEachWayAndRestsOnTheLevel) {
  saveSlots({saved(0, "Ann", 2)});
  choose(kScreenMain, 2);
  choose(kScreenSelectPlayer, 1);
  ASSERT_EQ(menu->carouselAngle, 324.0f);
  // The wheel must stop exactly on the level's angle whatever the size of a frame's step, so it is
  // tried with a whole and a fractional time factor.
  for (float tf : {1.0f, 0.7f}) {
    TimeFactor = tf;
    choose(kScreenLevelSelect, 3);  // Previous level: toward level 1
    for (int i = 0; i < 80; ++i) frame(false, false, false);
    EXPECT_FALSE(menu->carouselTurning);
    // Level 1 rests at 360 and not at 0. Coming from 324 the wheel turns 36 degrees up, and the
    // way back takes it 36 down.
    EXPECT_FLOAT_EQ(menu->carouselAngle, 360.0f) << "time factor " << tf;
    choose(kScreenLevelSelect, 2);  // Next level: back to level 2
    for (int i = 0; i < 80; ++i) frame(false, false, false);
    EXPECT_FLOAT_EQ(menu->carouselAngle, 324.0f) << "time factor " << tf;
  }
  EXPECT_EQ(menu->chosenLevel, 2);
}

TEST_F(Menu, SavedPlayersChosenFromTheList) {
  saveSlots({saved(1, "Bob", 5), saved(3, "Cy", 0), saved(4, "Dee", 57)});
  std::string bytes = fileBytes("gamedata/ginfo.sgs");
  // With records of 72 bytes this is byte 3 * 72 + 4 = 220, the low byte of the slot number in the
  // fourth record. The file is changed before the list is opened, since that is when it is read.
  bytes[3 * kPlayerProfileBytes + 4] = 9;  // Cy's record names a slot that does not exist
  writeBytes("gamedata/ginfo.sgs", bytes);
  choose(kScreenMain, 2);

  activeProfile = saved(0, "Ann", 4);
  // Between the default scores 1000000 and 500000, so Ann must take the second place, index 1.
  activeProfile.score = 777777;
  choose(kScreenSelectPlayer, 2);
  EXPECT_STREQ(activeProfile.name, "Bob");
  EXPECT_STREQ(profileStore.hiScores[1].name, "Ann")
      << "the player in play before goes to the table";

  choose(kScreenLevelSelect, 4);
  choose(kScreenSelectPlayer, 4);
  EXPECT_EQ(menu->maxLevel, 1) << "a slot saved with level 0 starts the choice at level 1";
  EXPECT_EQ(activeProfile.slot, 3) << "the slot it was read from, whatever the record says";

  choose(kScreenLevelSelect, 4);
  choose(kScreenSelectPlayer, 5);
  // Dee was saved with level 57, which is cut to 10, just as Cy's 0 was raised to 1.
  EXPECT_EQ(menu->maxLevel, 10) << "no level beyond the last";

  choose(kScreenLevelSelect, 4);
  choose(kScreenSelectPlayer, 1);
  EXPECT_EQ(menu->screen, kScreenSelectPlayer) << "an empty slot leaves the list as it is";
  EXPECT_EQ(activeProfile.inUse, 0) << "and no player in play";
}

// playerChanged tells whether the player in play is still the one the paused level was started
// for. Choosing from the list sets it, even for the same player or an empty slot; starting a level
// clears it.
TEST_F(Menu, ALevelPausedBehindTheMenuBelongsToThePlayerItWasStartedFor) {
  saveSlots({saved(1, "Bob", 5), saved(2, "Cy", 3)});
  choose(kScreenMain, 2);
  choose(kScreenSelectPlayer, 2);
  choose(kScreenLevelSelect, 1);  // Bob plays ...
  ASSERT_EQ(scenes().back(), "wait");
  EXPECT_FALSE(menu->playerChanged);

  // ... pauses, and in the menu the player in play changes, or nobody is left in play.
  struct Case {
    const char* what;
    int32_t screen, item;
  } cases[] = {
      {"another saved player", kScreenSelectPlayer, 3},
      {"the same saved player again", kScreenSelectPlayer, 2},
      {"an empty slot", kScreenSelectPlayer, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag and the player are put back for each case, so that a case cannot pass on what the
    // one before left behind.
    menu->playerChanged = false;
    activeProfile = saved(1, "Bob", 5);
    choose(c.screen, c.item);
    EXPECT_TRUE(menu->playerChanged);
  }
  // Starting a level gives the game to the new player in play.
  choose(kScreenSelectPlayer, 3);
  choose(kScreenLevelSelect, 1);
  EXPECT_FALSE(menu->playerChanged);
  // A new player starts a level at once.
  std::strcpy(menu->nameBuffer.get(), "Ann");
  // Item 4 is slot 3, which is empty. The screen is set directly, so the name copied above is not
  // emptied by New Game.
  choose(kScreenSlotSelect, 4);
  EXPECT_STREQ(activeProfile.name, "Ann");
  EXPECT_FALSE(menu->playerChanged);
}

TEST_F(Menu, ANewPlayerOverwritesAnOccupiedSlotAndSavesThePlayerInPlayFirst) {
  saveSlots({saved(0, "Bob", 6), saved(2, "Cy", 3)});
  choose(kScreenMain, 2);
  choose(kScreenSelectPlayer, 3);  // Cy in play ...
  // These values exist in activeProfile alone; the file still has Cy at level 3 with a score of
  // 4321.
  activeProfile.currentLevel = 5;  // ... and playing on
  activeProfile.lastSavedLevel = 5;
  activeProfile.score = 999;

  choose(kScreenLevelSelect, 4);
  choose(kScreenSelectPlayer, 6);
  choose(kScreenMain, 1);
  // Has to come after New Game was chosen, which empties the name.
  std::strcpy(menu->nameBuffer.get(), "Ann");
  choose(kScreenNameEntry, 2);
  choose(kScreenSlotSelect, 1);
  EXPECT_STREQ(profileStore.slots[0].name, "Ann") << "Bob's slot, without asking";
  EXPECT_EQ(profileStore.slots[0].lastSavedLevel, 1);
  // Cy goes back into slot 2 before Ann takes over activeProfile; in the other order level 5 and
  // the score of 999 would be lost.
  EXPECT_EQ(profileStore.slots[2].lastSavedLevel, 5) << "Cy's present state was saved";
  EXPECT_EQ(profileStore.slots[2].score, 999);
  EXPECT_EQ(scenes().back(), "wait");
  EXPECT_EQ(scenes()[1], "sequence 7000 1");

  char line[kSlotLineBytes];
  formatSlotLine(profileStore.slots[0], line, sizeof line);
  // The name is filled up with dots to 11 characters and followed by a space. The date comes from
  // the slot, as saving stamps the current day.
  EXPECT_EQ(std::string(line), "Ann........ " + std::string(profileStore.slots[0].date));
}

TEST_F(Menu, ExitGameSubmitsThePlayerInPlayOnly) {
  choose(kScreenMain, 5);
  EXPECT_EQ(highlighted(), "[(Yes, exit game...)]");
  choose(kScreenExitConfirm, 1);
  EXPECT_FALSE(fileExists("gamedata/ghscr.sgs")) << "no player, no entry";

  activeProfile = saved(0, "Ann", 2);
  activeProfile.score = 2000000;
  choose(kScreenExitConfirm, 1);
  // With inUse cleared, a second exit finds no player and does not enter the same score again.
  EXPECT_EQ(activeProfile.inUse, 0);
  profileStore.loadHiScores();
  EXPECT_STREQ(profileStore.hiScores[0].name, "Ann");
}

TEST_F(Menu, SetupShowsAndSwitchesOnlyWhatCanChange) {
  choose(kScreenMain, 3);
  EXPECT_EQ(
      lines(),
      "[(Rotate view:  ON)]\n*(Joystick:  NA   )*\n*(FX Sound:  ON   )*\n*(Music: OFF      )*\n"
      "*(Go Back         )*\n*(Options...      )*\n");
  // Goes through the view, joystick, effects and music lines once. The joystick is the one that
  // stays, because it is missing.
  for (int item = 1; item <= 4; ++item) choose(kScreenSetup, item);
  EXPECT_FALSE(cameraFollowsCraft);
  EXPECT_EQ(joystickEnabled, 1) << "no joystick to switch";
  EXPECT_FALSE(sndClass.effectsEnabled);
  EXPECT_TRUE(sndClass.musicEnabled);

  // The other way round: now the sound device is gone and the joystick is there. The sound lines
  // read NA while the two flags keep their values, so the choice is still known when a device
  // returns.
  sndClass.deviceAvailable = false;
  joystickMissing = 0;
  choose(kScreenSetup, 3);
  choose(kScreenSetup, 4);
  choose(kScreenSetup, 2);
  EXPECT_FALSE(sndClass.effectsEnabled);
  EXPECT_TRUE(sndClass.musicEnabled);
  EXPECT_EQ(joystickEnabled, 0);
  menu->item = 5;
  EXPECT_EQ(
      lines(),
      "*(Rotate view: OFF)*\n*(Joystick: OFF   )*\n*(FX Sound:  NA   )*\n*(Music:  NA      )*\n"
      "[(Go Back         )]\n*(Options...      )*\n");
}

TEST_F(Menu, TheHiScoreScreenListsTheTable) {
  choose(kScreenMain, 4);
  EXPECT_EQ(lines(),
            "( Hi-Score Table: )\n[(Go Back        )]\n(1.Rex Dee      01000000)\n(2.Iceberg      "
            "00500000)\n"
            "(3.Vortex       00100000)\n(4.Quark        00050000)\n(5.Zed Ox       00010000)\n");
  // Go Back is item 6 although it is the one item here, so Down has nowhere else to go.
  down();
  EXPECT_EQ(menu->item, 6) << "its one item stays highlighted";
  // The single message is the report that the table's file was missing and has been made.
  EXPECT_EQ(messages().size(), 1u);
}

// Down takes the highlight from 5 to 6, the selection is looked up with 6, and then 6 wraps to 1.
// Wrapping first would turn the same input into choosing New Game.
TEST_F(Menu, ChoicesSeeTheItemBeforeItWraps) {
  menu->item = 5;
  settle();
  frame(false, true, true);  // down and select together: item 6 has no choice
  EXPECT_EQ(menu->screen, kScreenMain);
  EXPECT_EQ(menu->item, 1);
}

}  // namespace
}  // namespace hxd
