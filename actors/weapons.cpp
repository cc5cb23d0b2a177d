// Firing of the craft. The weapon table and the shot are filled in by the gameplay code.
#include "actors/ship_record.h"

namespace hxd {

void ShipRecord::fire() {}

}  // namespace hxd
