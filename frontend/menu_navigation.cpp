// The menu's input step and what each choice does.
#include <cstring>

#include "actors/game_values.h"
#include "audio/snd_class.h"
#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/options_page.h"
#include "frontend/profile_store.h"
#include "frontend/sequence_table.h"
#include "frontend/text_input.h"
#include "platform/window.h"

namespace hxd {

namespace {
constexpr float kRepeatDelay = 15.0f;  // time units between accepted inputs of held keys
constexpr int kSoundMenuMove = 9;
constexpr int kSoundMenuSelect = 10;
constexpr float kCarouselStep = 36.0f;  // degrees between two levels
}  // namespace

void FrontEnd::restartPulse() {
  pulseDir = 1;
  pulseScale = 1.0f;
}

// The third value goes into returnPoint, whose meaning depends on the screen entered: the level
// screen reads it as the player row to highlight again, the slot screen as the screen to return
// to.
void FrontEnd::goTo(int32_t which, int32_t highlighted, int32_t back) {
  screen = which;
  item = highlighted;
  returnPoint = back;
}

// The item that acts as the way back on the current screen, matching the cases in choose(); 0
// means there is none. The hi-score screen gives 6 although it has a single item, because
// screenStep() holds item at 6 there.
int32_t FrontEnd::backItem() const {
  switch (screen) {
    case kScreenNameEntry: return 3;
    case kScreenSelectPlayer:
    case kScreenHiScores:
    case kScreenSlotSelect: return 6;
    case kScreenExitConfirm: return 2;
    case kScreenLevelSelect: return 4;
    case kScreenSetup: return 5;
    case kScreenOptions: return optionsPage.backItem();
    default: return 0;
  }
}

// Accepts one input step per repeat delay. With TimeFactor 1, an accepted key sets the delay to
// 15, the next 15 passes with the key held each take 1 off, and the 16th is accepted. True only
// when choose() started a game.
bool FrontEnd::inputStep(bool up, bool down, bool select) {
  inputTaken = false;
  // While a binding waits for its key, the keys are not the menu's.
  if (screen == kScreenOptions && optionsPage.waitingForKey()) return false;
  const bool adjust = screen == kScreenOptions && adjustRequested != 0;
  // The first frame goes past this test without a key, so that the pulse is started. Without input
  // the delay still runs down step by step; releasing a key does not clear it.
  if (!up && !down && !select && !adjust && !firstFrame) {
    if (repeatDelay > 0) repeatDelay -= TimeFactor;
    return false;
  }
  if (repeatDelay >= 1.0f) {
    repeatDelay -= TimeFactor;
    return false;
  }
  // The name field keeps its pulse while letters are typed.
  if (!(screen == kScreenNameEntry && item == 1)) restartPulse();
  firstFrame = false;
  repeatDelay = kRepeatDelay;
  inputTaken = true;
  if (up) {
    // This can leave item at 0, and a step down can leave it one past the last; screenStep() wraps
    // it when the frame is drawn.
    --item;
    playSound(kSoundMenuMove, false, 0, 0);
  }
  if (down) {
    ++item;
    playSound(kSoundMenuMove, false, 0, 0);
  }
  if (adjust && !up && !down && !select) {
    optionsPage.adjust(item, adjustRequested);
    playSound(kSoundMenuMove, false, 0, 0);
  }
  if (select && backRequested) {
    backRequested = false;
    // The way back is taken by moving to its item and letting choose() handle it as if selected.
    // The main screen has none, so the request is dropped there.
    const int32_t back = backItem();
    if (!back) return false;
    item = back;
  }
  return select && choose();
}

// True when the choice started a game.
bool FrontEnd::choose() {
  if (screen != kScreenNameEntry || item == 2 || item == 3)
    playSound(kSoundMenuSelect, false, 0, 0);

  switch (screen) {
    case kScreenMain:
      switch (item) {
        case 1:
          textInput.resetText(true);
          std::memset(nameBuffer.get(), 0, kNameBufferBytes);
          // Makes nameField() reset the text input once more before its first poll.
          nameFieldReset = true;
          goTo(kScreenNameEntry, 1, 1);
          break;
        case 2:
          profileStore.loadProfiles(kProfileFile);
          buildSlotLines();
          goTo(kScreenSelectPlayer, 1, 1);
          break;
        case 3: goTo(kScreenSetup, 1, 1); break;
        case 4:
          profileStore.loadHiScores();
          goTo(kScreenHiScores, 1, 1);
          break;
        case 5: goTo(kScreenExitConfirm, 1, 1); break;
      }
      break;

    case kScreenNameEntry:
      if (item == 2) {
        profileStore.loadProfiles(kProfileFile);
        buildSlotLines();
        // Go Back is highlighted first, so a second select leaves the screen instead of
        // overwriting a slot.
        goTo(kScreenSlotSelect, 6, kScreenNameEntry);
      } else if (item == 3) {
        goTo(kScreenMain, 1, 1);
      }
      break;

    case kScreenSelectPlayer:
      if (item >= 1 && item <= 5) {
        // For an empty slot selectProfile() returns false and the screen stays. Otherwise the row
        // is kept as returnPoint, so that Go Back on the level screen highlights the same player.
        if (selectProfile(item - 1)) goTo(kScreenLevelSelect, 1, item);
      } else if (item == 6) {
        screen = kScreenMain;
        item = 2;
      }
      break;

    case kScreenHiScores:
      if (item == 6) goTo(kScreenMain, 4, 1);
      break;

    case kScreenExitConfirm:
      if (item == 1) {
        if (activeProfile.inUse) {
          submitActiveProfileScore();
          // Cleared so that another Yes before the window is gone does not submit the score twice.
          activeProfile.inUse = 0;
        }
        postDestroyMessage(mainWindow);
      } else if (item == 2) {
        goTo(kScreenMain, 5, 1);
      }
      break;

    case kScreenLevelSelect:
      switch (item) {
        case 1:
          // A level past maxLevel can be looked at on the carousel but not started.
          if (chosenLevel <= maxLevel) {
            activeProfile.currentLevel = chosenLevel;
            startGame(chosenLevel);
            return true;
          }
          break;
        case 2:
          if (chosenLevel < kLastLevel) {
            ++chosenLevel;
            // Keeps the target on the chosen level's picture: from level 3 at 288 degrees the next
            // is level 4 at 252.
            carouselTarget -= kCarouselStep;
            carouselTurning = true;
            carouselDown = true;
          }
          break;
        case 3:
          if (chosenLevel > 1) {
            --chosenLevel;
            carouselTarget += kCarouselStep;
            carouselTurning = true;
            carouselDown = false;
          }
          break;
        case 4: goTo(kScreenSelectPlayer, returnPoint, 1); break;
      }
      break;

    case kScreenSlotSelect:
      if (item >= 1 && item <= 5) {
        newProfile(item - 1);
        startGame(activeProfile.lastSavedLevel);
        return true;
      }
      if (item == 6) goTo(returnPoint, 3, 1);
      break;

    case kScreenSetup:
      switch (item) {
        case 1: cameraFollowsCraft = !cameraFollowsCraft; break;
        case 2:
          if (!joystickMissing) joystickEnabled = joystickEnabled ? 0 : 1;
          break;
        case 3:
          if (sndClass.deviceAvailable) sndClass.effectsEnabled = !sndClass.effectsEnabled;
          break;
        case 4:
          if (sndClass.deviceAvailable) sndClass.musicEnabled = !sndClass.musicEnabled;
          break;
        case 5: goTo(kScreenMain, 3, 1); break;
        case 6: goTo(kScreenOptions, 1, 6); break;
      }
      break;

    case kScreenOptions:
      if (optionsPage.choose(item)) goTo(kScreenSetup, 6, 1);
      break;
  }
  return false;
}

}  // namespace hxd
