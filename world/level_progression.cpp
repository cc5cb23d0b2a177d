// What follows a level's end (game over, next level, game completed); filled in with the
// front end's profile and sequence work.
#include "world/world.h"

namespace hxd {

void World::progression() {}

}  // namespace hxd
