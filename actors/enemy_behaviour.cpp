// Enemy craft and pick-up movement along the lanes; filled in by the gameplay code. Until then
// the records enter the field at spawn points and stand where they entered.
#include "actors/ship_record.h"

namespace hxd {

void ShipRecord::enemyUpdate(float rx, float ry, bool, float, float) {
  refX = rx;
  refY = ry;
  stepAndDraw(0, 0, false);
}

bool ShipRecord::randomJump(float, float) { return false; }
bool ShipRecord::campingCheck() { return false; }
void ShipRecord::campResponse(bool) {}

void ShipRecord::pickupUpdate(float px, float py) {
  refX = px;
  refY = py;
  stepAndDraw(0, 0, false);
}

}  // namespace hxd
