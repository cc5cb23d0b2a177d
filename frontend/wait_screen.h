#pragma once
// The "wait" picture, drawn for one frame before and after a level loads and left on the screen
// while it loads. Its model is loaded and freed at every showing.
#include "assets/game_obj.h"

namespace hxd {

class WaitScreen {
 public:
  WaitScreen() = default;
  ~WaitScreen();
  WaitScreen(const WaitScreen&) = delete;
  WaitScreen& operator=(const WaitScreen&) = delete;

  void show();
  // Gives back the model (the program is ending).
  void release();

  GameObj waitModel;
  bool loaded = false;
};

extern WaitScreen waitScreen;

}  // namespace hxd
