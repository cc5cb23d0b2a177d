#pragma once
// A picture of each level's look from above, for the level carousel of the menu: the theme's
// ground, its lanes and its buildings, denser on later levels.
#include "tools/contentgen/models/paint.h"

namespace hxd::contentgen {

Image levelPicture(int level, int size);  // level 1..10, opaque, GL row order
const char* levelName(int level);         // the zone's name as the level intro calls it

}  // namespace hxd::contentgen
