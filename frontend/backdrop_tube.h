#pragma once
// The tubes that tumble upward through the menu's scene, each waiting a random time, rising from
// y = -500 to 450 while it turns, then starting again from below.
#include <cstdint>

namespace hxd {

constexpr int kBackdropTubes = 27;
constexpr int kTubeShapes = 3;

struct BackdropTube {
  bool active = false;
  float z = 0, x = 0;                        // -200..199 across the scene
  float y = 0;                               // -500 at the start; finished above 450
  float angleZ = 0, angleX = 0, angleY = 0;  // degrees
  float spinZ = 0, spinX = 0, spinY = 0;     // degrees per time unit
  float riseSpeed = 0;                       // units per time unit, 1.0..3.9
  float delay = 0;                           // time units before it moves
  int32_t model = 0;                         // 0..2
};

// A fresh start below the scene with random place, turn, speeds, wait and shape.
void respawnTube(BackdropTube& t);
// One frame of a tube: waits out its delay, else rises and turns, else starts again.
void updateTube(BackdropTube& t, float timeFactor);

}  // namespace hxd
