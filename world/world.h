#pragma once
// The World: the level being played. Placeholder until the World is built; the shell relies on
// frame(), levelLoaded and ships[0].
#include "actors/ship_record.h"

namespace hxd {

class World {
 public:
  // Runs and draws one game frame; false only for a frame in which a level was loaded.
  bool frame(int steerHorizontal, int steerVertical, bool fire);
  void load(int level);
  void unload();

  bool levelLoaded = false;
  ShipRecord ships[10];
};

extern World world;

extern float skyColour[4];

}  // namespace hxd
