#include "actors/smart_bomb.h"

#include "actors/ship_record.h"

namespace hxd {

SmartBomb smartBomb;

void SmartBomb::load(int32_t n) {
  count = n;
  model.load(kModelFile, 9835, false);
  model.compile();
  released = false;
  duration = 50.0f;
  spin = 1.0f;
  growth = 0.05f;
  active = false;
  ready = true;
}

void SmartBomb::release() {
  if (!released) model.release();
  released = true;
}

void SmartBomb::trigger() {}
void SmartBomb::run(float, float, float) {}
void SmartBomb::strike(ShipRecord&) {}

}  // namespace hxd
