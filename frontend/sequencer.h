#pragma once
// Scripted sequences (logo, title, intros, game over, completion). Placeholder: start() does
// not activate anything yet, so the main loop goes straight to the menu.

namespace hxd {

class Sequencer {
 public:
  void start(int durationMs, int code);
  void frame();
  bool active = false;
};

extern Sequencer sequencer;

}  // namespace hxd
