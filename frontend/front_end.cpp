#include "frontend/front_end.h"

#include <GL/gl.h>

#include "world/world.h"

namespace hxd {

FrontEnd frontEnd;

void FrontEnd::enter() { loaded = true; }

void FrontEnd::frame(bool, bool, bool) {
  glClearColor(skyColour[0], skyColour[1], skyColour[2], skyColour[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FrontEnd::leave() { loaded = false; }

}  // namespace hxd
