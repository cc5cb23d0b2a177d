// Contacts between craft, shots and pick-ups; filled in by the gameplay code. The grid is left
// clear for the next frame.
#include <cstring>

#include "world/world.h"

namespace hxd {

void World::contactPass() {
  playerShield = ships[0].repair(0);
  std::memset(contactGrid, 0, sizeof contactGrid);
}

void World::collect(int) {}

}  // namespace hxd
