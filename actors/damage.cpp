// Hits on a craft and its destruction; filled in by the gameplay code.
#include "actors/ship_record.h"

namespace hxd {

void ShipRecord::hit(int32_t, int32_t) {}
void ShipRecord::sparkBurst() {}

}  // namespace hxd
