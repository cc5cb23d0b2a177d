/*
 * Sends key, joystick and focus messages straight into MainWindowProc, with no window and no
 * queue, and checks the global values it leaves behind. The fixtures reset those globals before
 * and after each of their tests, since they outlive a test. The menu tests also step a FrontEnd of
 * their own: messages record presses, menuKeysForFrame reads them, inputStep acts on them, and
 * clearMenuPresses drops them once one was taken. The joystick tests need a virtual stick in the
 * first slot and are skipped without it.
 */
#include "shell/window_proc.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include "common/options_file.h"
#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/input_bindings.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "shell/shell_state.h"
#include "world/world.h"

namespace hxd {
namespace {

// The input values the window procedure writes, for comparing whole states at once.
struct Inputs {
  // These defaults equal what resetInputs leaves, so an expected state names just the values that
  // change. A new default here needs the same value there, or the cases that leave that value out
  // will fail.
  float steerX = 0, steerY = 0;
  int fire = 0, up = 0, down = 0, select = 0, bomb = 0, radar = 0;
  int camera = -300;
  int menu = 1, reset = 0;
  bool enterNow = false;

  static Inputs now() {
    Inputs i;
    // The hxd:: is needed: inside the struct a plain steerX would name the member and not the
    // global.
    i.steerX = hxd::steerX;
    i.steerY = hxd::steerY;
    i.fire = fireHeld;
    i.up = menuUp;
    i.down = menuDown;
    i.select = menuSelect;
    i.bomb = smartBombRequest;
    i.radar = radarCycleRequest;
    i.camera = cameraDistanceTarget;
    i.menu = menuActive;
    i.reset = resetFrameClock;
    i.enterNow = world.ships[0].enterNow;
    return i;
  }
  // Comparing floats exactly works because the steering expected here is exactly -1, 0 or 1.
  bool operator==(const Inputs&) const = default;
};

// Lets a failed comparison print both states by name; without it the test library would show raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Inputs& i) {
  return os << "{steer " << i.steerX << "," << i.steerY << " fire " << i.fire << " up " << i.up
            << " down " << i.down << " select " << i.select << " bomb " << i.bomb << " radar "
            << i.radar << " camera " << i.camera << " menu " << i.menu << " reset " << i.reset
            << " enterNow " << i.enterNow << "}";
}

// Puts back the globals that these tests change, with the menu open, no level loaded and no craft.
// A value that a new test changes belongs here as well, or it reaches the tests that run after it.
void resetInputs() {
  std::memset(keyState, 0, sizeof keyState);
  steerX = steerY = 0;
  fireHeld = menuUp = menuDown = menuSelect = smartBombRequest = radarCycleRequest = 0;
  cameraDistanceTarget = -300;
  menuActive = 1;
  resetFrameClock = 0;
  paused = 0;
  // The arrow keys held are remembered apart from the steering itself. One left set would make
  // later stick moves be ignored.
  leftHeld = rightHeld = upHeld = downHeld = 0;
  joystickEnabled = 1;
  // Keyboard tests run as if no stick had been captured; the joystick fixture turns this round
  // after its own reset.
  joystickMissing = 1;
  joystickId = 0;
  world.levelLoaded = false;
  world.ships[0].active = false;
  world.ships[0].placed = false;
  world.ships[0].enterNow = false;
  frontEnd.playerChanged = false;
  frontEnd.screen = kScreenMain;
  clearMenuPresses();
  // Undoes bindings loaded by a test. Clearing gOptions further down is a separate step, because
  // the focus-loss choice is read from the options and not from the bindings.
  inputBindings.setDefaults();
  bindingCapture = BindingCapture{};
  pauseToggleRequested = gamePaused = 0;
  gOptions.clear();
}

struct Step {
  uint32_t message;
  int key;
};
constexpr uint32_t D = kMsgKeyDown, U = kMsgKeyUp;

// `withPlace`: as the keyboard sends them, with the key's place; else the key code alone, as
// scripted input and older demos do. With the default bindings both do the same.
void run(const std::vector<Step>& steps, bool withPlace = false) {
  // The steps go in one after another with no menu frame between them, and without the repeat
  // flag, so each key-down counts as a new press.
  for (const Step& s : steps)
    MainWindowProc(nullptr, s.message, uintptr_t(s.key), withPlace ? keyPositionOfKey(s.key) : 0);
}

class WindowProcTest : public ::testing::Test {
 protected:
  void SetUp() override { resetInputs(); }
  void TearDown() override { resetInputs(); }
};

TEST_F(WindowProcTest, KeysSetAndClearTheInputValues) {
  // Play is a craft placed and active; PlayPlaced is one placed but still waiting to come in;
  // PlayNoCraft is neither. Menu has no craft either and is the one mode with the menu open.
  enum Mode { Menu, Play, PlayPlaced, PlayNoCraft };
  // Each row starts from the reset state, sends its steps and compares the whole of Inputs, so a
  // side effect on another value fails too. For example, Ctrl, Space and Space released give fire
  // 1, then bomb 1, then fire 0 again, which leaves only the bomb. Requests such as bomb, radar
  // and reset stay at 1, because no game frame runs here to use them up.
  const struct Case {
    const char* what;
    Mode mode;
    bool levelLoaded;
    std::vector<Step> steps;
    Inputs want;
  } cases[] = {
      {"Return selects in the menu", Menu, false, {{D, kKeyReturn}}, {.select = 1}},
      {"releasing Return ends the selection", Menu, false, {{D, kKeyReturn}, {U, kKeyReturn}}, {}},
      {"Return does nothing in play", Play, true, {{D, kKeyReturn}}, {.menu = 0}},
      {"Space selects in the menu, no bomb", Menu, false, {{D, kKeySpace}}, {.select = 1}},
      {"Space in play asks for a smart bomb and never fires",
       Play,
       true,
       {{D, kKeySpace}},
       {.bomb = 1, .menu = 0}},
      {"no bomb without an active craft", PlayPlaced, true, {{D, kKeySpace}}, {.menu = 0}},
      {"releasing Space clears a held fire",
       Play,
       true,
       {{D, kKeyControl}, {D, kKeySpace}, {U, kKeySpace}},
       {.bomb = 1, .menu = 0}},
      {"Ctrl fires while the craft is active",
       Play,
       true,
       {{D, kKeyControl}},
       {.fire = 1, .menu = 0}},
      {"releasing Ctrl stops firing",
       Play,
       true,
       {{D, kKeyControl}, {U, kKeyControl}},
       {.menu = 0}},
      {"Ctrl brings a waiting craft in instead of firing",
       PlayPlaced,
       true,
       {{D, kKeyControl}},
       {.menu = 0, .enterNow = true}},
      {"Ctrl without a craft does nothing", PlayNoCraft, true, {{D, kKeyControl}}, {.menu = 0}},
      {"a tap of Shift stays a radar request",
       Play,
       true,
       {{D, kKeyShift}, {U, kKeyShift}},
       {.radar = 1, .menu = 0}},
      {"Esc does nothing before a level is loaded", Menu, false, {{D, kKeyEscape}}, {}},
      {"Esc leaves the menu for a loaded level",
       Menu,
       true,
       {{D, kKeyEscape}},
       {.menu = 0, .reset = 1}},
      {"Esc again returns to the menu",
       Menu,
       true,
       {{D, kKeyEscape}, {U, kKeyEscape}, {D, kKeyEscape}},
       {.menu = 1, .reset = 1}},
      {"Left steers in play", Play, true, {{D, kKeyLeft}}, {.steerX = -1, .menu = 0}},
      {"Right steers in play", Play, true, {{D, kKeyRight}}, {.steerX = 1, .menu = 0}},
      {"releasing Right stops steering", Play, true, {{D, kKeyRight}, {U, kKeyRight}}, {.menu = 0}},
      {"Left does not steer in the menu", Menu, false, {{D, kKeyLeft}}, {}},
      {"tapping Left ends a held Select",
       Menu,
       false,
       {{D, kKeyReturn}, {D, kKeyLeft}, {U, kKeyLeft}},
       {}},
      {"tapping Right ends a held Select",
       Menu,
       false,
       {{D, kKeyReturn}, {D, kKeyRight}, {U, kKeyRight}},
       {}},
      {"Up moves the menu", Menu, false, {{D, kKeyUp}}, {.up = 1}},
      {"Up steers forward in play", Play, true, {{D, kKeyUp}}, {.steerY = 1, .menu = 0}},
      {"Down moves the menu", Menu, false, {{D, kKeyDown}}, {.down = 1}},
      {"Down steers back in play", Play, true, {{D, kKeyDown}}, {.steerY = -1, .menu = 0}},
      {"releasing Down clears both uses", Menu, false, {{D, kKeyDown}, {U, kKeyDown}}, {}},
      {"F1 brings the camera close", Play, true, {{D, kKeyF1}}, {.camera = -160, .menu = 0}},
      {"F2 the middle distance", Play, true, {{D, kKeyF2}}, {.camera = -220, .menu = 0}},
      {"F3 back to far", Play, true, {{D, kKeyF1}, {D, kKeyF3}}, {.camera = -300, .menu = 0}},
      {"system keys (with Alt) do nothing",
       Menu,
       true,
       {{kMsgSysKeyDown, kKeyReturn}, {kMsgSysKeyDown, kKeyEscape}},
       {}},
      {"a held key survives the switch to the menu",
       Play,
       true,
       {{D, kKeyLeft}, {D, kKeyEscape}},
       {.steerX = -1, .menu = 1, .reset = 1}},
  };
  for (const bool withPlace : {false, true}) {
    for (const Case& c : cases) {
      // The reset must come before the mode is set, since it opens the menu and takes the craft
      // away.
      resetInputs();
      menuActive = c.mode == Menu ? 1 : 0;
      world.levelLoaded = c.levelLoaded;
      world.ships[0].active = c.mode == Play;
      world.ships[0].placed = c.mode == PlayPlaced || c.mode == Play;
      run(c.steps, withPlace);
      EXPECT_EQ(Inputs::now(), c.want) << c.what << (withPlace ? " (with the key's place)" : "");
    }
  }
}

TEST_F(WindowProcTest, EscDoesNotResumeALevelPausedForAnotherPlayer) {
  world.levelLoaded = true;
  menuActive = 1;
  frontEnd.playerChanged = true;  // the menu chose another player, or none
  run({{D, kKeyEscape}, {U, kKeyEscape}, {D, kKeyEscape}});
  EXPECT_EQ(menuActive, 1);
  // This is the check that tells. Had Esc worked, the first press would have left the menu and the
  // second come back, and menuActive would be 1 all the same; only the clock reset would have
  // stayed behind.
  EXPECT_EQ(resetFrameClock, 0);

  // From the game the menu is still reached.
  menuActive = 0;
  run({{D, kKeyEscape}});
  EXPECT_EQ(menuActive, 1);
}

// An entry becomes 3 on a press, and a reader sets it to 2 once it has seen it. A release clears a
// 2 to 0 but leaves a 3 alone, so a tap shorter than a frame is not lost.
TEST_F(WindowProcTest, KeyStateKeepsUnreadPresses) {
  const int k = 'A';
  run({{D, k}, {U, k}});
  EXPECT_EQ(keyState[k], 3) << "a tap nobody read stays pressed";
  keyState[k] = 2;  // a consumer reads it
  // The release came before the reading, so no key-up is left to clear this 2; the next press
  // turns it into 3.
  EXPECT_EQ(keyState[k], 2) << "read after the release: stays read";
  run({{D, k}});
  EXPECT_EQ(keyState[k], 3) << "pressed again";
  keyState[k] = 2;
  run({{U, k}});
  EXPECT_EQ(keyState[k], 0) << "read while down, then released";
  run({{D, k}, {D, k}});
  keyState[k] = 2;
  run({{D, k}});
  EXPECT_EQ(keyState[k], 3) << "an auto-repeat press counts as a new press";
  run({{kMsgSysKeyDown, 'B'}});
  EXPECT_EQ(keyState['B'], 0) << "system keys are not recorded";
  run({{D, kKeyF12}});
  EXPECT_EQ(keyState[kKeyF12], 3) << "keys without an action are recorded";
}

// The menu as the main loop drives it, one frame after each pump of messages.
class MenuKeysTest : public WindowProcTest {
 protected:
  void SetUp() override {
    // The base goes first, because its reset clears the stored presses and sets the bindings that
    // the menu frames below rely on.
    WindowProcTest::SetUp();
    menu.resetMenuState();
    // The frame numbers expected in these tests, such as 15 and 16, hold for a factor of 1.
    TimeFactor = 1.0f;
    settle();
  }
  // Frames without keys until the next input counts (the menu's first frame takes none and starts
  // the repeat delay).
  void settle() {
    // The first frame runs whatever the delay says, since it is the one that starts it. The limit
    // of 100 keeps a delay that does not run down from hanging the test.
    for (int i = 0; i < 100 && (i == 0 || menu.repeatDelay >= 1.0f); ++i) frame({});
  }
  void TearDown() override {
    TimeFactor = 0.0f;
    WindowProcTest::TearDown();
  }
  // One turn of the loop: messages first, then the menu reads the keys and takes its step.
  void frame(const std::vector<Step>& pump) {
    run(pump);
    const MenuKeys keys = menuKeysForFrame();
    menu.inputStep(keys.up, keys.down, keys.select);
    // Presses are dropped only when the menu took an input. A tap that falls into the repeat delay
    // therefore stays stored until the delay is over.
    if (menu.inputTaken) clearMenuPresses();
  }
  // The frames, counted from 0, in which the highlight moved.
  std::vector<int> moves(int frames, const std::vector<Step>& everyPump) {
    std::vector<int> at;
    for (int f = 0; f < frames; ++f) {
      const int32_t before = menu.item;
      frame(everyPump);
      if (menu.item != before) at.push_back(f);
    }
    return at;
  }
  // A menu of the test's own, apart from the global frontEnd that the window procedure looks at.
  FrontEnd menu;
};

TEST_F(MenuKeysTest, ATapWhosePressAndReleaseShareAPumpReachesTheMenuOnce) {
  frame({{D, kKeyDown}, {U, kKeyDown}});
  EXPECT_EQ(menu.item, 2);
  // These 40 idle frames also let the repeat delay run out, so the Up that follows counts at once.
  EXPECT_TRUE(moves(40, {}).empty()) << "the tap is used up";

  frame({{D, kKeyUp}, {U, kKeyUp}});
  EXPECT_EQ(menu.item, 1);
  // A second tap inside the repeat delay waits for it, then counts once.
  run({{D, kKeyDown}, {U, kKeyDown}});
  // The Up was taken one frame before this count starts. Frames 0 to 14 fall within the delay, and
  // frame 15, the 16th after the Up, takes the stored tap: the same spacing of 16 as when a key is
  // held.
  EXPECT_EQ(moves(40, {}), (std::vector<int>{15}));
  EXPECT_EQ(menu.item, 2);
}

TEST_F(MenuKeysTest, TappingSelectByReturnOrSpaceChoosesOnce) {
  for (int key : {kKeyReturn, kKeySpace}) {
    SCOPED_TRACE(key);
    menu.resetMenuState();
    settle();
    menu.item = 5;  // Exit
    frame({{D, key}, {U, key}});
    EXPECT_EQ(menu.screen, kScreenExitConfirm);
    EXPECT_EQ(menu.item, 1);
    EXPECT_TRUE(moves(40, {}).empty());
    // A selection still stored would have chosen the highlighted line of the confirm screen during
    // the 40 frames and left it.
    EXPECT_EQ(menu.screen, kScreenExitConfirm) << "chosen once";
  }
}

TEST_F(MenuKeysTest, HoldingAKeyStillRepeatsAsBefore) {
  // The system repeats the key-down while the key is held, flagged as a repeat.
  std::vector<int> at;
  for (int f = 0; f < 50; ++f) {
    const int32_t before = menu.item;
    // Only the first key-down comes without the repeat flag, as when a real key is held.
    if (f == 0) run({{D, kKeyDown}});
    else MainWindowProc(nullptr, kMsgKeyDown, uintptr_t(kKeyDown), kKeyRepeatFlag);
    frame({});
    if (menu.item != before) at.push_back(f);
  }
  // The first press counts at once, and after that the delay lets one through every 16 frames,
  // however many repeats arrive in between.
  EXPECT_EQ(at, (std::vector<int>{0, 16, 32, 48}));
  frame({{U, kKeyDown}});
  EXPECT_TRUE(moves(40, {}).empty()) << "nothing more after the release";
}

TEST_F(MenuKeysTest, PressesOutsideTheMenuAreNotForIt) {
  menuActive = 0;
  run({{D, kKeyDown}, {U, kKeyDown}});
  menuActive = 1;
  // The delay ran out in SetUp, so a press kept from play would move the highlight in frame 0.
  EXPECT_TRUE(moves(5, {}).empty());
}

TEST_F(WindowProcTest, FocusLossPausesAndActivationResumesWithAClockReset) {
  // The options are empty here, so this is the default: the whole loop is paused. The pause of the
  // game alone, set by an option, is tested further down.
  MainWindowProc(nullptr, kMsgKillFocus, 0, 0);
  EXPECT_EQ(paused, 1);
  MainWindowProc(nullptr, kMsgActivate, kActivateActive, 0);
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(resetFrameClock, 1);
}

TEST_F(WindowProcTest, JoystickButtons) {
  enum Mode { Active, Placed, Away };
  const struct {
    const char* what;
    Mode mode;
    uint32_t message;
    // The procedure gets the buttons now held and, by separate flags, the one that changed. In the
    // last row button 2 has just gone down while 1 is held: the held button 1 decides, so fire is
    // 1 and no bomb is asked for.
    uintptr_t buttons;
    Inputs want;
  } cases[] = {
      {"button 1 fires", Active, kMsgJoy1ButtonDown, kJoyButton1 | kJoyButton1Changed, {.fire = 1}},
      {"the second joystick's button 1 fires too",
       Active,
       kMsgJoy2ButtonDown,
       kJoyButton1 | kJoyButton1Changed,
       {.fire = 1}},
      {"button 1 brings a waiting craft in",
       Placed,
       kMsgJoy1ButtonDown,
       kJoyButton1 | kJoyButton1Changed,
       {.enterNow = true}},
      {"button 2 asks for a bomb",
       Active,
       kMsgJoy1ButtonDown,
       kJoyButton2 | kJoyButton2Changed,
       {.bomb = 1}},
      {"button 2 asks for a bomb without an active craft",
       Away,
       kMsgJoy1ButtonDown,
       kJoyButton2 | kJoyButton2Changed,
       {.bomb = 1}},
      {"button 1 held while 2 goes down: fire wins",
       Active,
       kMsgJoy1ButtonDown,
       kJoyButton1 | kJoyButton2 | kJoyButton2Changed,
       {.fire = 1}},
  };
  for (const auto& c : cases) {
    // The reset also leaves no level loaded, so these buttons are seen to work by the state of the
    // craft alone.
    resetInputs();
    menuActive = 0;
    world.ships[0].active = c.mode == Active;
    world.ships[0].placed = c.mode != Away;
    MainWindowProc(nullptr, c.message, c.buttons, 0);
    Inputs want = c.want;
    // Set once for all the rows, since the default of Inputs is an open menu and these cases run
    // in play.
    want.menu = 0;
    EXPECT_EQ(Inputs::now(), want) << c.what;
  }

  resetInputs();
  fireHeld = smartBombRequest = 1;
  // Each release ends its own value: button 1 changed clears fire and leaves the bomb request,
  // then button 2 changed clears the bomb.
  MainWindowProc(nullptr, kMsgJoy1ButtonUp, kJoyButton1Changed, 0);
  EXPECT_EQ(fireHeld, 0);
  EXPECT_EQ(smartBombRequest, 1) << "only button 1's release counts when both changed";
  MainWindowProc(nullptr, kMsgJoy1ButtonUp, kJoyButton2Changed, 0);
  EXPECT_EQ(smartBombRequest, 0);
}

TEST(JoystickDeadZone, StaysInsideTheAxis) {
  // The zone reaches 5000 to either side of the rest position, cut off at the ends of the axis, 0
  // and 65535. For a rest of 2000 the lower end is 0; the values are unsigned, so 2000 - 5000
  // without the cut would wrap to a huge number and every position would lie below the zone. At
  // 64000 the upper end is 65535 and not 69000.
  const struct {
    uint32_t rest, low, high;
  } cases[] = {{32767, 27767, 37767}, {5000, 0, 10000},      {2000, 0, 7000},
               {0, 0, 5000},          {64000, 59000, 65535}, {65535, 60535, 65535}};
  for (const auto& c : cases) {
    const DeadZone z = deadZoneAround(c.rest);
    EXPECT_EQ(z.low, c.low) << "rest " << c.rest;
    EXPECT_EQ(z.high, c.high) << "rest " << c.rest;
  }
}

class JoystickSteeringTest : public WindowProcTest {
 protected:
  void SetUp() override {
    WindowProcTest::SetUp();
    stick_ = std::make_unique<VirtualJoystick>();
    // A skip here passes over the test body, but TearDown still runs, so it has to cope with a
    // stick that never attached.
    if (!stick_->attached()) GTEST_SKIP() << "no virtual joystick";
    JoystickPosition p;
    // The tests send messages of the first joystick, so the virtual stick must be the one in slot
    // 0; with another stick there first, they would be reading that one.
    ASSERT_EQ(readJoystick(0, p), JoystickResult::Ok) << "the stick takes the first slot";
    joystickId = 0;
    joystickMissing = 0;
    // Stands in for the capture that a real window makes. A centre of 32767 gives a dead zone from
    // 27767 to 37767 on both axes.
    joystickCentre = JoystickPosition{32767, 32767, 0, 0};
  }
  void TearDown() override {
    // The stick goes before the base reset, so no device is left in the slot for the next test.
    stick_.reset();
    WindowProcTest::TearDown();
  }
  // The device is moved as well as the message sent, in that order, because a move message alone
  // is not enough: with the stick unplugged it changes nothing.
  void moveTo(uint32_t x, uint32_t y) {
    stick_->setPosition(x, y);
    MainWindowProc(nullptr, kMsgJoy1Move, 0, packJoyXY(x, y));
  }
  std::unique_ptr<VirtualJoystick> stick_;
};

TEST_F(JoystickSteeringTest, PositionOutsideTheDeadZoneSteers) {
  // Both ends of the dead zone still count as rest: 37767 gives 0 and 37768 gives 1. Steering is
  // full or nothing, and the y axis is turned round, so 0, the stick pushed forward, steers 1.
  const struct {
    uint32_t x, y;
    float steerX, steerY;
  } cases[] = {
      {32767, 32767, 0, 0},  {37767, 32767, 0, 0},  {37768, 32767, 1, 0},
      {27767, 32767, 0, 0},  {27766, 32767, -1, 0}, {32767, 0, 0, 1},
      {32767, 65535, 0, -1}, {0, 0, -1, 1},         {65535, 65535, 1, -1},
  };
  // There is no reset between the rows, so a position inside the zone must set the steering back
  // to 0 after a row that steered.
  for (const auto& c : cases) {
    moveTo(c.x, c.y);
    EXPECT_EQ(steerX, c.steerX) << c.x << "," << c.y;
    EXPECT_EQ(steerY, c.steerY) << c.x << "," << c.y;
  }
}

TEST_F(JoystickSteeringTest, ARestPositionNearAnAxisEndDoesNotSteerForEver) {
  // The dead zone is now 0 to 6000. No position lies below it, so this stick cannot steer left;
  // 6001 is the first that steers right.
  joystickCentre.x = 1000;
  moveTo(1000, 32767);
  EXPECT_EQ(steerX, 0.0f);
  moveTo(0, 32767);
  EXPECT_EQ(steerX, 0.0f);
  moveTo(6001, 32767);
  EXPECT_EQ(steerX, 1.0f);
}

TEST_F(JoystickSteeringTest, HeldArrowsDisabledOptionOrNoCaptureIgnoreTheStick) {
  menuActive = 0;
  MainWindowProc(nullptr, kMsgKeyDown, kKeyLeft, 0);
  // The stick asks for full right and forward. One held arrow shuts out both axes, so steerY stays
  // 0 as well.
  moveTo(65535, 0);
  EXPECT_EQ(steerX, -1.0f) << "Left held";
  EXPECT_EQ(steerY, 0.0f);
  MainWindowProc(nullptr, kMsgKeyUp, kKeyLeft, 0);
  EXPECT_EQ(steerX, 0.0f) << "released: 0 until the next move";
  moveTo(65535, 0);
  EXPECT_EQ(steerX, 1.0f) << "the next move steers again";

  for (int which = 0; which < 2; ++which) {
    // Cleared by hand because the move above left steerX at 1. A stick that was heard would now
    // make it -1.
    steerX = steerY = 0;
    joystickEnabled = which == 0 ? 0 : 1;
    joystickMissing = which == 1 ? 1 : 0;
    moveTo(0, 0);
    EXPECT_EQ(steerX, 0.0f) << (which == 0 ? "option off" : "not captured");
  }
}

TEST_F(JoystickSteeringTest, AnUnpluggedStickLeavesTheSteering) {
  moveTo(65535, 32767);
  ASSERT_EQ(steerX, 1.0f);
  stick_.reset();
  // The message says full left, but the device is gone, so the steering keeps its last value of 1
  // and does not become -1.
  MainWindowProc(nullptr, kMsgJoy1Move, 0, packJoyXY(0, 0));
  EXPECT_EQ(steerX, 1.0f);
}

// Key messages as the keyboard sends them: the key code and, in the lParam, the key's place.
void press(int key, const char* place, bool down = true) {
  MainWindowProc(nullptr, down ? kMsgKeyDown : kMsgKeyUp, uintptr_t(key),
                 keyPositionFromName(place));
}

TEST_F(WindowProcTest, ABindingFileWithARemappedFireKeyFires) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs side by side out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("hxd_bind_" + std::to_string(::getpid()));
  fs::create_directories(dir / "gamedata");
  // The stream is a temporary and closes at the end of this statement, so the whole text is on
  // disk before loadOptions reads it.
  std::ofstream(dir / "gamedata" / "options.cfg") << "version = 1\nbind.fire = key:F\n";
  ASSERT_EQ(loadOptions(gOptions, dir), OptionsLoad::Read);
  inputBindings.load(gOptions);
  // The file can go now: the presses below work from the bindings already loaded.
  fs::remove_all(dir);

  menuActive = 0;
  world.levelLoaded = true;
  world.ships[0].active = world.ships[0].placed = true;
  press(kKeyControl, "LeftCtrl");
  EXPECT_EQ(fireHeld, 0) << "Ctrl no longer fires";
  press('F', "F");
  EXPECT_EQ(fireHeld, 1);
  EXPECT_EQ(keyState['F'], 3) << "the key is still seen as itself";
  press('F', "F", false);
  EXPECT_EQ(fireHeld, 0);
  // On another layout the key at that place has another letter: the place counts.
  press('U', "F");
  EXPECT_EQ(fireHeld, 1);
}

TEST_F(WindowProcTest, WasdSteersInPlayAndMovesTheMenuButTypesInTheName) {
  menuActive = 0;
  world.levelLoaded = true;
  const struct {
    int key;
    const char* place;
    float steerX, steerY;
  } steer[] = {{'W', "W", 0, 1}, {'S', "S", 0, -1}, {'A', "A", -1, 0}, {'D', "D", 1, 0}};
  // Both axes are checked for each key, so a key that also moved the other axis would fail. The
  // release must bring both back to 0 before the next key.
  for (const auto& c : steer) {
    press(c.key, c.place);
    EXPECT_EQ(steerX, c.steerX) << c.place;
    EXPECT_EQ(steerY, c.steerY) << c.place;
    press(c.key, c.place, false);
    EXPECT_EQ(steerX, 0.0f);
    EXPECT_EQ(steerY, 0.0f);
  }
  // On a French keyboard the W place types Z: it still steers up, by its place.
  press('Z', "W");
  EXPECT_EQ(steerY, 1.0f);
  press('Z', "W", false);

  menuActive = 1;
  press('S', "S");
  EXPECT_EQ(menuDown, 1) << "S moves the menu";
  // Without this release menuDown would still be 1 when the name entry below expects 0.
  press('S', "S", false);

  frontEnd.screen = kScreenNameEntry;
  // The earlier taps left 3 in these entries, as nobody read them. Without clearing them, the
  // checks below would pass even if typing recorded nothing.
  keyState['W'] = keyState['S'] = 0;
  press('W', "W");
  press('S', "S");
  EXPECT_EQ(menuUp, 0) << "letters type in the name, nothing else";
  EXPECT_EQ(menuDown, 0);
  EXPECT_EQ(keyState['W'], 3);
  EXPECT_EQ(keyState['S'], 3);
  press(kKeyDown, "Down");
  EXPECT_EQ(menuDown, 1) << "the arrows still move it";
}

TEST_F(WindowProcTest, TheFrameRateKeyMovesWithItsBinding) {
  menuActive = 0;
  ASSERT_TRUE(gOptions.parse("version = 1\nbind.frame-rate = key:K\n"));
  inputBindings.load(gOptions);
  press(kKeyF12, "F12");
  // The entry belongs to the frame rate action once that is bound elsewhere, so the real F12 must
  // not write to it, although keys without an action are otherwise recorded under their own code.
  EXPECT_EQ(keyState[kKeyF12], 0) << "F12 no longer shows the frame rate";
  press('K', "K");
  EXPECT_EQ(keyState[kKeyF12], 3) << "K does, through the entry the HUD reads";
}

TEST_F(WindowProcTest, ADemosKeyDoesWhatItDidWhenRecorded) {
  menuActive = 0;
  world.ships[0].active = true;
  Message m;
  m.message = kMsgKeyDown;
  m.wParam = kKeyControl;
  m.lParam = keyPositionFromName("LeftCtrl");
  // This must happen before the new bindings are loaded, while Ctrl still means fire: the value
  // returned carries that meaning into playback, where it takes the place of the lParam.
  const uint32_t kept = keyMessageForDemo(m);
  ASSERT_TRUE(gOptions.parse("version = 1\nbind.fire = key:F\n"));
  inputBindings.load(gOptions);
  MainWindowProc(nullptr, kMsgKeyDown, kKeyControl, intptr_t(kept));
  EXPECT_EQ(fireHeld, 1) << "recorded as fire, played as fire";
  MainWindowProc(nullptr, kMsgKeyUp, kKeyControl, intptr_t(kept));
  EXPECT_EQ(fireHeld, 0);
  // The same key, now with its plain place in the lParam, goes through the new bindings, where
  // only F fires.
  press(kKeyControl, "LeftCtrl");
  EXPECT_EQ(fireHeld, 0) << "the live key follows the bindings";
}

TEST_F(WindowProcTest, WithoutAPlaceTheKeyCodeStandsForItsUsualKey) {
  // Scripted input and older demos send only the key code.
  menuActive = 0;
  world.ships[0].active = true;
  run({{D, kKeyControl}});
  EXPECT_EQ(fireHeld, 1);
  run({{D, 'D'}});
  EXPECT_EQ(steerX, 1.0f);
}

TEST_F(WindowProcTest, PauseIsAskedForInPlayOnly) {
  const struct {
    const char* what;
    bool menu;
    int key;
    const char* place;
    // Joined to the key's place in the lParam, so the repeat row differs from the first one by
    // that flag alone.
    intptr_t extra;
    int want;
  } cases[] = {
      {"P in play", false, 'P', "P", 0, 1},
      {"Pause in play", false, kKeyPause, "Pause", 0, 1},
      {"P held: its repeats ask nothing", false, 'P', "P", kKeyRepeatFlag, 0},
      {"P in the menu", true, 'P', "P", 0, 0},
  };
  for (const auto& c : cases) {
    resetInputs();
    menuActive = c.menu;
    world.levelLoaded = true;
    MainWindowProc(nullptr, kMsgKeyDown, uintptr_t(c.key), keyPositionFromName(c.place) | c.extra);
    EXPECT_EQ(pauseToggleRequested, c.want) << c.what;
  }
  // Esc to the menu ends a pause.
  resetInputs();
  menuActive = 0;
  world.levelLoaded = true;
  gamePaused = 1;
  run({{D, kKeyEscape}});
  EXPECT_EQ(gamePaused, 0);
  EXPECT_EQ(menuActive, 1);

  // In play the pause key leaves nothing else behind, so a demo can leave it out; in the menu
  // P is a letter like any other.
  Message m;
  m.message = kMsgKeyDown;
  m.wParam = 'P';
  m.lParam = keyPositionFromName("P");
  // The answer depends on the mode as well as the message: Esc has just opened the menu, so this P
  // is not a pause, and the same message is one below once play is on.
  EXPECT_FALSE(isPauseInput(m)) << "in the menu";
  press('P', "P");
  EXPECT_EQ(keyState['P'], 3);
  // Cleared so that the 0 expected after the next tap shows that the pause key recorded nothing in
  // play.
  keyState['P'] = 0;
  menuActive = 0;
  EXPECT_TRUE(isPauseInput(m));
  press('P', "P");
  press('P', "P", false);
  EXPECT_EQ(keyState['P'], 0);
  m.wParam = kKeyControl;
  m.lParam = 0;
  EXPECT_FALSE(isPauseInput(m));
}

TEST_F(WindowProcTest, FocusLossPausesTheGameInsteadWhenAsked) {
  // Parsing is enough here; unlike the key bindings, this choice needs no load into inputBindings.
  ASSERT_TRUE(gOptions.parse("version = 1\nwindow.on-focus-loss = pause\n"));
  menuActive = 0;
  world.levelLoaded = true;
  MainWindowProc(nullptr, kMsgKillFocus, 0, 0);
  EXPECT_EQ(paused, 0) << "the frames go on, nothing is minimised";
  EXPECT_EQ(pauseToggleRequested, 1) << "the game pauses as by its key";
  // No game frame runs to use the request up, so the test takes it back before the next loss of
  // focus.
  pauseToggleRequested = 0;
  gamePaused = 1;
  MainWindowProc(nullptr, kMsgKillFocus, 0, 0);
  // The request is a toggle. A second one while paused would resume the game behind the player's
  // back.
  EXPECT_EQ(pauseToggleRequested, 0) << "a paused game stays paused";
  MainWindowProc(nullptr, kMsgActivate, kActivateActive, 0);
  EXPECT_EQ(gamePaused, 1) << "coming back does not resume by itself";
}

TEST_F(WindowProcTest, ABindingBeingChangedTakesTheNextKeyOrButton) {
  menuActive = 1;
  bindingCapture.waiting = true;
  press(kKeyReturn, "Return");
  EXPECT_TRUE(bindingCapture.taken);
  // What is stored is the kind of input and the key's place, not its key code, so the binding
  // follows the place on any layout.
  EXPECT_EQ(bindingCapture.got, (Binding{Binding::Key, int16_t(keyPositionFromName("Return"))}));
  EXPECT_EQ(menuSelect, 0) << "the key did nothing else";

  bindingCapture = BindingCapture{};
  bindingCapture.waiting = true;
  // The Return that chose the line is usually still down when waiting begins, and its repeats
  // would otherwise be bound at once.
  MainWindowProc(nullptr, kMsgKeyDown, kKeyReturn, keyPositionFromName("Return") | kKeyRepeatFlag);
  EXPECT_TRUE(bindingCapture.waiting) << "the key held from choosing the line repeats: not taken";
  // With a level loaded, Esc in the menu would normally return to play, so menuActive staying 1
  // shows that the capture kept the key to itself.
  world.levelLoaded = true;
  press(kKeyEscape, "Escape");
  EXPECT_TRUE(bindingCapture.cancelled);
  EXPECT_EQ(menuActive, 1) << "Esc only cancelled";

  bindingCapture = BindingCapture{};
  bindingCapture.waiting = true;
  MainWindowProc(nullptr, kMsgJoy1ButtonDown,
                 (uintptr_t(1) << (kJoyPadButtonsShift + kPadStart)) | kJoyPadButtonsPresent, 0);
  EXPECT_TRUE(bindingCapture.taken);
  EXPECT_EQ(bindingCapture.got, (Binding{Binding::Pad, kPadStart}));
  MainWindowProc(nullptr, kMsgJoy1ButtonUp, kJoyPadButtonsPresent, 0);
}

TEST_F(JoystickSteeringTest, APadDrivesTheMenu) {
  FrontEnd menu;
  menu.resetMenuState();
  TimeFactor = 1.0f;
  // The same turn as in the menu key tests, with the back request added. It has to be set before
  // inputStep, which is where it takes effect.
  auto frame = [&] {
    const MenuKeys keys = menuKeysForFrame();
    menu.backRequested = keys.back;
    menu.inputStep(keys.up, keys.down, keys.select);
    if (menu.inputTaken) clearMenuPresses();
  };
  auto settle = [&] {
    for (int i = 0; i < 100 && (i == 0 || menu.repeatDelay >= 1.0f); ++i) frame();
  };
  settle();
  // The stick (or the cross, which the layer reads as the stick at its end) moves the highlight.
  moveTo(32767, 65535);
  // The stick is back at the centre before the menu runs a frame, so the move works only if it was
  // stored as a press, as a short tap of a key is.
  moveTo(32767, 32767);
  // One frame is enough, because settle has let the repeat delay run out; the same goes for each
  // input below.
  frame();
  EXPECT_EQ(menu.item, 2) << "down";
  settle();
  moveTo(32767, 0);
  moveTo(32767, 32767);
  frame();
  EXPECT_EQ(menu.item, 1) << "up";
  settle();

  // A selects, B goes back: the buttons as the pad reports them.
  auto buttons = [](uint32_t message, uint32_t held) {
    // A pad's message carries the held buttons twice: the lowest four as plain joystick buttons
    // and all of them again higher up, with a flag that says the upper part is filled in.
    MainWindowProc(nullptr, message,
                   (held & 0xfu) | (uintptr_t(held) << kJoyPadButtonsShift) | kJoyPadButtonsPresent,
                   0);
  };
  menu.item = 3;  // Setup
  buttons(kMsgJoy1ButtonDown, 1u << kPadA);
  buttons(kMsgJoy1ButtonUp, 0);
  frame();
  EXPECT_EQ(menu.screen, kScreenSetup);
  settle();
  buttons(kMsgJoy1ButtonDown, 1u << kPadB);
  buttons(kMsgJoy1ButtonUp, 0);
  frame();
  EXPECT_EQ(menu.screen, kScreenMain) << "B chose Go Back";
  // Going back also puts the highlight on the line that had led to Setup.
  EXPECT_EQ(menu.item, 3);
  settle();
  buttons(kMsgJoy1ButtonDown, 1u << kPadB);
  buttons(kMsgJoy1ButtonUp, 0);
  frame();
  EXPECT_EQ(menu.screen, kScreenMain) << "nothing to go back to from the main screen";
  EXPECT_EQ(menu.item, 3);
  // This fixture does not put the factor back by itself, so the test has to.
  TimeFactor = 0.0f;
}

TEST_F(JoystickSteeringTest, PadButtonsFromTheDeviceReachTheirActions) {
  // The real device path: buttons read from the virtual pad, messages posted by the layer.
  menuActive = 0;
  world.levelLoaded = true;
  world.ships[0].active = world.ships[0].placed = true;
  stick_->setPadButtons(1u << kPadStart);
  JoystickPosition p;
  ASSERT_EQ(readJoystick(0, p), JoystickResult::Ok);
  EXPECT_EQ(p.padButtons, 1u << kPadStart);
  // Start has no plain button of its own, so it can reach its action only through the pad part of
  // the message.
  EXPECT_EQ(p.buttons, 0u);
  // The message is put together from what was read off the device, with nothing in the plain
  // button bits.
  MainWindowProc(nullptr, kMsgJoy1ButtonDown,
                 (uintptr_t(p.padButtons) << kJoyPadButtonsShift) | kJoyPadButtonsPresent, 0);
  EXPECT_EQ(pauseToggleRequested, 1) << "Start pauses";
  MainWindowProc(nullptr, kMsgJoy1ButtonUp, kJoyPadButtonsPresent, 0);
  stick_->setPadButtons(0);
}

}  // namespace
}  // namespace hxd
