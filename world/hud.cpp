// The head-up display; drawn by the frame after the scene. Filled in by the HUD code.
#include "world/world.h"

namespace hxd {

void World::hud() {}

}  // namespace hxd
