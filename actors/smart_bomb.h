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

  // Gameplay operations, filled in by the hazards code.
  void trigger();
  void run(float x, float y, float z);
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
