#include "world/world.h"

#include <GL/gl.h>

namespace hxd {

World world;
float skyColour[4] = {0.5f, 0.788f, 1.0f, 1.0f};

bool World::frame(int, int, bool) {
  glClearColor(skyColour[0], skyColour[1], skyColour[2], skyColour[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

void World::load(int) {}
void World::unload() {}

}  // namespace hxd
