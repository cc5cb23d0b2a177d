#pragma once
// The player's smart bomb: an expanding, spinning disc that hits every enemy it covers.
#include <cstdint>

#include "assets/game_obj.h"

namespace hxd {

class ShipRecord;

class SmartBomb {
 public:
  static constexpr const char* kModelFile = "du2\\sbomb.du2";

  SmartBomb() = default;
  ~SmartBomb() { release(); }
  SmartBomb(const SmartBomb&) = delete;
  SmartBomb& operator=(const SmartBomb&) = delete;

  // Level load: `count` := n, the bomb model "du2\sbomb.du2" into list 9835, ready.
  void load(int32_t n);
  // Frees the model once.
  void release();

  // The smart-bomb key: starts a blast when one is ready and a bomb is left; with none left it
  // only sounds empty. Does nothing while a blast is in progress.
  void trigger();
  // Once per frame at the player's position: grows, spins and draws an active blast.
  void run(float x, float y, float z);
  // Once per frame per enemy: a craft the disc covers takes a hit.
  void strike(ShipRecord& craft);

  GameObj model;
  float scaleX = 1.0f, scaleY = 1.0f, scaleZ = 1.0f;
  float growth = 0.05f;
  float angle = 0;
  float spin = 1.0f;
  float centreX = 0, centreY = 0, centreZ = 0;
  float elapsed = 0;
  float duration = 50.0f;
  bool released = true;  // no model loaded
  bool active = false;   // a blast is in progress
  bool ready = true;     // a new blast may start
  int32_t count = 3;     // bombs left
};

extern SmartBomb smartBomb;

}  // namespace hxd
