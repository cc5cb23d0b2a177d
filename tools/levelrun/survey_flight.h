#pragma once
// A flight over the whole field for the frame benchmark and the tests that compare drawing paths:
// diagonal legs that grow longer at every turn, so the craft spirals out over the land, sliding
// along whatever it meets, with fire held throughout. After losing a life it presses fire again
// once the craft has stood ready for half a second, as a player does, so it keeps flying however
// long it is run.
#include "world/world.h"

namespace hxd {

class SurveyFlight {
 public:
  // The steering and fire for `frame` (counted from the level's first frame); presses fire to
  // re-enter when the craft waits to come back.
  void step(World& w, int frame, int& dx, int& dy, bool& fire) {
    static constexpr int kDirs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // Legs of 40, 60, 80, ... frames up to 600, then the spiral starts again.
    int leg = 0, start = 0;
    for (int length = 40; frame >= start + length; length = length >= 600 ? 40 : length + 20) {
      start += length;
      ++leg;
    }
    dx = kDirs[leg % 4][0];
    dy = kDirs[leg % 4][1];
    fire = true;
    ShipRecord& craft = w.ships[0];
    if (craft.placed && !craft.active) {
      if (++waiting_ >= kReenterFrames) {
        craft.enterNow = true;  // what pressing fire does while the craft waits
        waiting_ = 0;
      }
    } else {
      waiting_ = 0;
    }
  }

 private:
  static constexpr int kReenterFrames = 25;  // half a second at TimeFactor 1
  int waiting_ = 0;
};

}  // namespace hxd
