// The menu's screens: item counts, the texts of each screen, and the name field.
#include <cstdarg>
#include <cstdio>

#include "actors/game_values.h"
#include "audio/snd_class.h"
#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/options_page.h"
#include "frontend/profile_store.h"
#include "frontend/text_input.h"

namespace hxd {

namespace {

constexpr int32_t kMenuTextSize = 19;
constexpr float kSlotRowY[kProfileSlots] = {50, 10, -30, -70, -110};

// The number of items the highlight goes round, which must agree with the item numbers in choose()
// and backItem() and with the lines made by screenLines(). The 1 for the hi-scores is not used by
// screenStep(), which fixes the item there.
int32_t itemCount(int32_t which) {
  switch (which) {
    case kScreenMain: return 5;
    case kScreenNameEntry: return 3;
    case kScreenSelectPlayer: return 6;
    case kScreenHiScores: return 1;
    case kScreenExitConfirm: return 2;
    case kScreenLevelSelect: return 4;
    case kScreenSlotSelect: return 6;
    case kScreenSetup: return 6;
    case kScreenOptions: return optionsPage.itemCount();
  }
  return 1;
}

// Appends one line; the caller must keep the count within the lines array. Text too long for the
// line is cut and still ends in NUL.
void add(MenuLines& out, float y, const char* format, ...) {
  MenuLines::Line& l = out.lines[out.count++];
  l.y = y;
  va_list args;
  va_start(args, format);
  std::vsnprintf(l.text, sizeof l.text, format, args);
  va_end(args);
}

// An item line in its highlighted or plain form; marks it when highlighted.
template <typename... Args>
void addItem(MenuLines& out, bool lit, float y, const char* litFormat, const char* plainFormat,
             Args... args) {
  // Taken before add() raises the count, so it is the index of the line about to be added.
  if (lit) out.highlighted = out.count;
  add(out, y, lit ? litFormat : plainFormat, args...);
}

// Both results, like the " NA" used beside them, are three characters long, so a line keeps its
// length when the value changes.
const char* onOff(bool on) { return on ? " ON" : "OFF"; }

}  // namespace

// Runs with each drawing of the screen and brings back an item that inputStep() moved past an end:
// with five items 0 becomes 5 and 6 becomes 1. The hi-score screen holds item at 6, the number
// choose() expects for its Go Back.
void FrontEnd::screenStep(int32_t which) {
  if (which == kScreenHiScores) {
    item = 6;
  } else {
    const int32_t n = itemCount(which);
    if (item > n) item = 1;
    if (item < 1) item = n;
  }
  if (which == kScreenLevelSelect) {
    turnCarousel();
    keepCarouselInRange();
  }
  // Asked on every frame, because inputStep() ignores the keys while a binding waits; this call is
  // what ends the wait.
  if (which == kScreenOptions) optionsPage.takeCapture();
  if (which == kScreenNameEntry) {
    // Leaving the field sets the flag, so that coming back to it resets the text input before the
    // next poll.
    if (item == 1) nameField();
    else nameFieldReset = true;
  }
}

void FrontEnd::nameField() {
  if (nameFieldReset) {
    textInput.resetText(false);
    nameFieldReset = false;
  }
  // Once pollText() returns true the highlight moves on to Start Game.
  if (textInput.pollText(nameBuffer.get(), kNameMaxLength)) item = 2;
}

void FrontEnd::drawScreen(int32_t which) {
  // The step comes first, so that the texts see an item already in range and the carousel is drawn
  // at its new angle.
  screenStep(which);
  if (which == kScreenLevelSelect) drawCarousel();
  drawScreenTexts(which);
}

void FrontEnd::drawScreenTexts(int32_t which) {
  MenuLines m;
  screenLines(which, m);
  // The depth test is off here, so later lines lie over earlier ones. The highlighted line is left
  // for last, since it grows as it pulses and could be covered by a neighbour; a screen with
  // topToBottom set keeps the list order instead.
  for (int i = 0; i < m.count; ++i)
    if (m.topToBottom || i != m.highlighted)
      drawMenuText(0, m.lines[i].y, 0, m.lines[i].text, kMenuTextSize);
  if (!m.topToBottom && m.highlighted >= 0) {
    const MenuLines::Line& l = m.lines[m.highlighted];
    drawMenuText(0, l.y, 0, l.text, kMenuTextSize);
  }
}

// Only fills the list and draws nothing. The leading '[' of a highlighted form is what
// drawMenuText() tests to make a line pulse, so a plain form must start with another character.
void FrontEnd::screenLines(int32_t which, MenuLines& out) const {
  out = MenuLines{};
  switch (which) {
    case kScreenMain:
      addItem(out, item == 1, 100, "[(New Game      )]", "*(New Game      )*");
      addItem(out, item == 2, 50, "[(Load Game     )]", "*(Load Game     )*");
      addItem(out, item == 3, 0, "[(Setup         )]", "*(Setup         )*");
      addItem(out, item == 4, -50, "[(View Hi-Score )]", "*(View Hi-Score )*");
      addItem(out, item == 5, -100, "[(Exit Game     )]", "*(Exit Game     )*");
      break;

    case kScreenSetup: {
      out.topToBottom = true;
      // " NA" appears in the same cases in which choose() refuses to switch the setting.
      const char* joystick = joystickMissing ? " NA" : onOff(joystickEnabled != 0);
      const bool sound = sndClass.deviceAvailable;
      const char* effects = sound ? onOff(sndClass.effectsEnabled) : " NA";
      const char* music = sound ? onOff(sndClass.musicEnabled) : " NA";
      addItem(out, item == 1, 100, "[(Rotate view: %s)]", "*(Rotate view: %s)*",
              onOff(cameraFollowsCraft));
      addItem(out, item == 2, 50, "[(Joystick: %s   )]", "*(Joystick: %s   )*", joystick);
      addItem(out, item == 3, 0, "[(FX Sound: %s   )]", "*(FX Sound: %s   )*", effects);
      addItem(out, item == 4, -50, "[(Music: %s      )]", "*(Music: %s      )*", music);
      addItem(out, item == 5, -100, "[(Go Back         )]", "*(Go Back         )*");
      addItem(out, item == 6, -150, "[(Options...      )]", "*(Options...      )*");
      break;
    }

    case kScreenOptions: optionsPage.lines(item, out); break;

    case kScreenNameEntry: {
      out.topToBottom = true;
      const char* name = nameBuffer ? nameBuffer.get() : "";
      add(out, 100, "(Enter your Name   )");
      addItem(out, item == 1, 50, "[( %s )]", "*( %s )*", name);
      addItem(out, item == 2, 0, "[(Start Game       )]", "*(Start Game       )*");
      addItem(out, item == 3, -50, "[(Go Back          )]", "*(Go Back          )*");
      break;
    }

    case kScreenSelectPlayer:
      add(out, 100, "(Select player:   )");
      // slotLines is a copy made by buildSlotLines() on entering the screen; a later change to the
      // slots shows only after it is built again.
      for (int i = 0; i < kProfileSlots; ++i)
        addItem(out, item == i + 1, kSlotRowY[i], "[(%d. %s)]", "*(%d. %s)*", i + 1, slotLines[i]);
      addItem(out, item == 6, -150, "[(Go Back        )]", "*(Go Back        )*");
      break;

    case kScreenSlotSelect:
      add(out, 100, "( Select auto-save game slot: )");
      for (int i = 0; i < kProfileSlots; ++i) {
        // The highlighted row shows the offer to use the slot in place of the player stored there.
        // The plain format is empty because this call is always lit.
        if (item == i + 1) {
          addItem(out, true, kSlotRowY[i], "[(Use auto-save slot %d    )]", "", i + 1);
        } else {
          add(out, kSlotRowY[i], "*(%d. %s)*", i + 1, slotLines[i]);
        }
      }
      addItem(out, item == 6, -150, "[(    Go Back    )]", "*(Go Back        )*");
      break;

    case kScreenHiScores:
      add(out, 100, "( Hi-Score Table: )");
      // Lit without a test, as this is the screen's only item. The score rows follow from y = 0
      // downwards, 40 apart, so the third lies at -80.
      addItem(out, true, 50, "[(Go Back        )]", "");
      for (int i = 0; i < kHiScoreEntries; ++i) {
        MenuLines::Line& l = out.lines[out.count++];
        l.y = float(-40 * i);
        formatHiScoreRow(i + 1, profileStore.hiScores[i], l.text, sizeof l.text);
      }
      break;

    case kScreenExitConfirm:
      add(out, 60, "(Are you sure?  )");
      addItem(out, item == 1, 10, "[(Yes, exit game...)]", "*(Yes, exit game...)*");
      addItem(out, item == 2, -40, "[(No, go back...   )]", "*(No, go back...   )*");
      break;

    // The first item's text tells what selecting it does. With maxLevel 4, level 5 reads "not yet
    // available" and choose() ignores it, level 4 reads "last saved level" and level 3 reads "03".
    case kScreenLevelSelect:
      add(out, 115, "(Select starting level:   )");
      if (chosenLevel > maxLevel)
        addItem(out, item == 1, 75, "[(Level %d not yet available)]",
                "*(Level %d not yet available)*", chosenLevel);
      else if (chosenLevel == maxLevel)
        addItem(out, item == 1, 75, "[(Start at last saved level)]",
                "*(Start at last saved level)*");
      else
        addItem(out, item == 1, 75, "[(Start at level: %02d       )]",
                "*(Start at level: %02d       )*", chosenLevel);
      addItem(out, item == 2, -90, "[(Next level      )]", "*(Next level      )*");
      addItem(out, item == 3, -125, "[(Previous level  )]", "*(Previous level  )*");
      addItem(out, item == 4, -160, "[(Go Back         )]", "*(Go Back         )*");
      break;
  }
}

}  // namespace hxd
