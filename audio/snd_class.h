#pragma once
// The game's sound object: 32 numbered effects and the music player.
// Placeholder: the shell relies on init(), loadEffects() and musicTick().
#include <cstdint>

namespace hxd {

class SndClass {
 public:
  bool init();
  void loadEffects();
  void musicTick(int64_t counterNow);
  void playSound(int number, bool spatial, int panInput, int distanceInput);
};

extern SndClass sndClass;

// Free-function form used by the game code.
void playSound(int number, bool spatial, int panInput, int distanceInput);

}  // namespace hxd
