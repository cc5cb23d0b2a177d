#pragma once
// The game's menu: its screens and their three-key navigation, the name entry, the choice of the
// starting level and save slot, and its presentation (backdrop, tubes, title, level carousel,
// pulsing texts). The main loop calls enter() (loads the menu once), frame() and then swaps;
// leave() frees the menu once the game runs. One global instance.
#include <cstdint>
#include <memory>

#include "assets/animated_model.h"
#include "assets/bitmap_font.h"
#include "assets/game_obj.h"
#include "frontend/backdrop_tube.h"
#include "frontend/game_setup.h"
#include "frontend/player_profile.h"

namespace hxd {

enum MenuScreen : int32_t {
  kScreenMain = 1,
  kScreenNameEntry = 2,
  kScreenSelectPlayer = 3,
  kScreenHiScores = 4,
  kScreenExitConfirm = 5,
  kScreenLevelSelect = 7,
  kScreenSlotSelect = 8,
  kScreenSetup = 10,
  kScreenOptions = 11,  // the player's options beyond the four switches (frontend/options_page.h)
};

constexpr int kNameBufferBytes = 30;
constexpr int32_t kNameMaxLength = 10;
constexpr int kSlotLineBytes = 30;

// The texts of one screen as drawn, top to bottom. Unless `topToBottom`, the highlighted line
// is drawn after all the others.
struct MenuLines {
  struct Line {
    float y;
    char text[64];
  };
  Line lines[8];
  int count = 0;
  int highlighted = -1;  // index into lines, -1 for none
  bool topToBottom = false;
};

class FrontEnd {
 public:
  FrontEnd() = default;
  // Writes nothing: the shell's shutdown calls leave() while the files and the GL context are
  // still there.
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Loads the menu's models and font, reads the options and opens the menu on Main; does
  // nothing while loaded.
  void enter();
  // One menu frame: the input step, then the drawing (nothing is drawn in the frame that starts
  // a game).
  void frame(bool up, bool down, bool select);
  // Frees what enter() loaded and writes the options; does nothing while not loaded.
  void leave();

  // The screen's texts, after wrapping `item` and, on the name field, reading the keyboard.
  void drawScreen(int32_t which);
  void drawMenuText(float x, float y, float z, const char* text, int32_t size);

  void readSetup();
  void writeSetup();

  void buildSlotLines();
  bool selectProfile(int32_t slot);
  void newProfile(int32_t slot);

  // The parts of a frame that decide, without drawing, so that the menu's logic runs without
  // GL: the input step (true when it started a game) and the screen step of drawScreen.
  bool inputStep(bool up, bool down, bool select);
  void screenStep(int32_t which);
  // The menu state every entry starts from (enter's last step).
  void resetMenuState();
  // The texts a screen shows now.
  void screenLines(int32_t which, MenuLines& out) const;

  BackdropTube tubes[kBackdropTubes];
  // The options as this program last read or wrote them: a write puts in only those the player
  // changed since, so another game's changes on the same folder stay.
  GameSetup setupRecord;
  bool setupRead = false;  // readSetup ran since enter(): only then has leave() anything to write
  BitmapFont menuFont;
  GameObj tubeModels[kTubeShapes];
  GameObj backdropA2;
  AnimatedModel backdropA1;
  float animTimer = 3.0f;
  GameObj titleModel;
  GameObj carouselModel, carouselOverlay;
  float carouselTarget = 0, carouselAngle = 0;  // degrees about the vertical axis
  int32_t chosenLevel = 1;
  int32_t maxLevel = 1;
  bool carouselDown = false, carouselTurning = false;
  bool loaded = false;
  int32_t item = 1, screen = kScreenMain, returnPoint = 1;
  float repeatDelay = -1.0f;  // input counts only below 1; 15 after each accepted input
  bool inputTaken = false;    // the last input step accepted its input
  // The menu put another player in play, or none, since it last started a level: a level paused
  // behind the menu belongs to the player it was started for and is not resumed.
  bool playerChanged = false;
  bool firstFrame = true;
  // The pad's back button came with this frame's select: the screen's way back is chosen.
  bool backRequested = false;
  // Left (-1) or right (+1) held this frame: the options page turns the value down or up.
  int32_t adjustRequested = 0;
  int32_t pulseDir = 1;
  float pulseScale = 1.0f;
  float spinAngle = 0;
  std::unique_ptr<char[]> nameBuffer;  // kNameBufferBytes, the name being typed
  bool nameFieldReset = true;
  char slotLines[kProfileSlots][kSlotLineBytes] = {};

 private:
  bool choose();  // true when the choice started a game
  void startGame(int32_t level);
  void drawMenuFrame();
  void drawTubes();
  void turnCarousel();
  void drawCarousel();
  void keepCarouselInRange();
  void drawScreenTexts(int32_t which);
  void nameField();
  void restartPulse();
  void goTo(int32_t which, int32_t highlighted, int32_t back);
  int32_t backItem() const;  // the screen's Go Back item, 0 for none
};

extern FrontEnd frontEnd;

}  // namespace hxd
