#pragma once
// The menu's Options page, under Setup: the player's volumes, key and pad bindings, what losing
// the focus does, and the options of the other parts of the game, each shown by its value and
// changed by selecting it. Leaving the page writes the options file.
#include <cstdint>
#include <filesystem>

namespace hxd {

struct MenuLines;
class OptionsFile;

class OptionsPage {
 public:
  int32_t itemCount() const;
  int32_t backItem() const { return itemCount(); }
  // The lines shown with `item` highlighted: a window of the list around it.
  void lines(int32_t item, MenuLines& out) const;
  // Selecting `item`: the next value, or waiting for a key or button for a binding. True for
  // the way back (the options are then saved).
  bool choose(int32_t item);
  // Left or right on `item`: the value one step down (-1) or up (+1); volumes stop at their
  // ends, the other values go round.
  void adjust(int32_t item, int32_t direction);
  // Takes a key or button the window procedure caught for the binding being changed.
  void takeCapture();
  // Writes the bindings into the options and saves the file when anything changed.
  void save();
  bool waitingForKey() const;

  OptionsFile* options = nullptr;  // the game's own unless a test sets another
  std::filesystem::path base;      // where the file is saved: the game's place when empty

 private:
  int32_t captureAction_ = -1;
};

extern OptionsPage optionsPage;

}  // namespace hxd
