#include "actors/ship_record.h"

namespace hxd {

ShipRecord::ShipRecord() = default;
ShipRecord::~ShipRecord() = default;

}  // namespace hxd
