#include "tools/levelrun/menu_driver.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/process_values.h"
#include "frontend/front_end.h"
#include "platform/keys.h"

namespace hxd {

namespace {
constexpr int kMainItems = 5;
constexpr int kItemNewGame = 1, kItemHiScores = 4, kItemExit = 5;
constexpr int kSlotItems = 6, kFirstSlot = 1;
// A press the menu has not taken after this many frames is let go and made again. Long: the name
// field reads keys only every 100 ms of real time, and a letter pressed twice would be typed twice.
constexpr int kLongestHold = 3000;

int32_t nameLength() {
  return frontEnd.nameBuffer ? int32_t(std::strlen(frontEnd.nameBuffer.get())) : 0;
}
}  // namespace

void MenuDriver::setGoal(Goal goal, const char* name) {
  goal_ = goal;
  std::snprintf(name_, sizeof name_, "%s", name);
  typed_ = 0;
  step_ = goal == Goal::none ? Step::idle : Step::toItem;
}

bool MenuDriver::menuReady() const {
  // The menu takes a key only once its repeat delay has run out.
  return menuActive && frontEnd.loaded && !frontEnd.firstFrame && frontEnd.repeatDelay < 1.0f;
}

void MenuDriver::releaseAll() {
  if (heldKey_) sink_(heldKey_, false, user_);
  if (heldShift_) sink_(kKeyShift, false, user_);
  heldKey_ = 0;
  heldShift_ = false;
}

void MenuDriver::press(int key) {
  seenScreen_ = frontEnd.screen;
  seenItem_ = frontEnd.item;
  seenLength_ = nameLength();
  heldKey_ = key;
  holdFrames_ = 0;
  sink_(key, true, user_);
}

void MenuDriver::move(int32_t wantedItem, int32_t itemCount) {
  // The shorter way round; the menu wraps at both ends.
  const int32_t down = (wantedItem - frontEnd.item + itemCount) % itemCount;
  press(down <= itemCount - down ? kKeyDown : kKeyUp);
}

void MenuDriver::beforePass() {
  if (heldKey_) {
    // Held until the menu shows that it took the press.
    const bool taken = frontEnd.screen != seenScreen_ || frontEnd.item != seenItem_ ||
                       nameLength() != seenLength_ || !menuActive;
    if (taken || ++holdFrames_ > kLongestHold) releaseAll();
    return;
  }
  if (step_ == Step::idle || step_ == Step::done || !menuReady()) return;

  const int32_t screen = frontEnd.screen, item = frontEnd.item;
  switch (step_) {
    case Step::toItem: {
      if (screen != kScreenMain) {
        // Back to the main screen first: every other screen has a Go Back as its last item.
        step_ = Step::toGoBack;
        return;
      }
      const int32_t wanted = goal_ == Goal::newGame    ? kItemNewGame
                             : goal_ == Goal::hiScores ? kItemHiScores
                                                       : kItemExit;
      if (item != wanted) {
        move(wanted, kMainItems);
        return;
      }
      step_ = Step::select;
      [[fallthrough]];
    }
    case Step::select:
      if (screen == kScreenMain) {
        press(kKeyReturn);
        return;
      }
      if (goal_ == Goal::newGame && screen == kScreenNameEntry) step_ = Step::typeName;
      else if (goal_ == Goal::hiScores && screen == kScreenHiScores) step_ = Step::done;
      else if (goal_ == Goal::exitGame && screen == kScreenExitConfirm) step_ = Step::confirmExit;
      return;
    case Step::typeName: {
      if (screen != kScreenNameEntry) return;
      const int32_t length = nameLength();
      if (name_[length] == '\0' || length >= 10) {
        step_ = Step::confirmName;
        return;
      }
      const char c = name_[length];
      if (std::isupper(static_cast<unsigned char>(c))) {
        sink_(kKeyShift, true, user_);
        heldShift_ = true;
      }
      // Letters have the key codes of their capitals, digits of themselves.
      press(std::isalpha(static_cast<unsigned char>(c))
                ? std::toupper(static_cast<unsigned char>(c))
                : (c == ' ' ? int(kKeySpace) : int(c)));
      return;
    }
    case Step::confirmName:
      // Enter on the name field highlights Start Game, a second Return chooses it.
      if (screen == kScreenNameEntry && item == 1) {
        press(kKeyReturn);
      } else if (screen == kScreenNameEntry && item == 2) {
        step_ = Step::startGame;
        press(kKeyReturn);
      }
      return;
    case Step::startGame:
      if (screen == kScreenSlotSelect) step_ = Step::toSlot;
      return;
    case Step::toSlot:
      if (screen != kScreenSlotSelect) return;
      if (item != kFirstSlot) {
        move(kFirstSlot, kSlotItems);
        return;
      }
      step_ = Step::pickSlot;
      press(kKeyReturn);
      return;
    case Step::pickSlot:
      if (!menuActive) step_ = Step::done;
      return;
    case Step::toGoBack: {
      if (screen == kScreenMain) {
        step_ = Step::toItem;
        return;
      }
      // HiScores has its one item always highlighted; the others end with Go Back (No on the
      // exit question).
      const int32_t count = screen == kScreenNameEntry     ? 3
                            : screen == kScreenExitConfirm ? 2
                            : screen == kScreenLevelSelect ? 4
                            : screen == kScreenSetup       ? 5
                                                           : 6;
      if (screen != kScreenHiScores && item != count) {
        move(count, count);
        return;
      }
      press(kKeyReturn);
      return;
    }
    case Step::confirmExit:
      if (screen == kScreenExitConfirm && item != 1) {
        move(1, 2);
        return;
      }
      press(kKeyReturn);
      step_ = Step::done;
      return;
    default: return;
  }
}

}  // namespace hxd
