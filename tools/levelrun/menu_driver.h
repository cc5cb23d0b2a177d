#pragma once
// The menu worked through the player's keys: New Game, a name typed letter by letter, the first
// auto-save slot; after the game the hi-score table and Exit Game. Like the autopilot it only
// looks at what the menu shows (screen, highlighted item, the name typed so far) and sends key
// changes through a sink; each press is held until the menu has taken it and let go before the
// next, and nothing is pressed while the menu still ignores input.
#include <cstdint>

namespace hxd {

class MenuDriver {
 public:
  using KeySink = void (*)(int key, bool down, void* user);
  enum class Goal { none, newGame, hiScores, exitGame };

  MenuDriver(KeySink sink, void* user) : sink_(sink), user_(user) {}

  // What the driver works toward from the next call of beforePass; the name is copied.
  void setGoal(Goal goal, const char* name = "");
  // Looks at the menu and sends the key changes for the next pass; call it while the menu runs.
  void beforePass();
  // True once the goal is reached (the game started, the table shown, the exit confirmed).
  bool done() const { return step_ == Step::done; }
  // Lets go of every key it holds.
  void releaseAll();

 private:
  enum class Step {
    idle,
    toItem,
    select,
    typeName,
    confirmName,
    startGame,
    toSlot,
    pickSlot,
    toGoBack,
    confirmExit,
    done
  };

  bool menuReady() const;
  void press(int key);
  void move(int32_t wantedItem, int32_t itemCount);

  KeySink sink_;
  void* user_;
  Goal goal_ = Goal::none;
  Step step_ = Step::idle;
  char name_[16] = {};
  int typed_ = 0;
  int heldKey_ = 0;  // 0 for none
  bool heldShift_ = false;
  int32_t seenScreen_ = 0, seenItem_ = 0, seenLength_ = 0;
  int holdFrames_ = 0;
};

}  // namespace hxd
