#pragma once
// Drawing every compiled model once under every render state of the frame, at level load: the
// software renderer builds a shader variant the first time a state meets a kind of model, and a
// build in the middle of play is a visible hitch.
#include "assets/model_list.h"

namespace hxd {

// Draws each list into the one pixel at the lower-left corner (the first frame of the level
// paints over it and clears the depth), then puts the render state back.
void warmDrawStates();

// The draws of a warm-up one at a time, for warming ahead of a load in frames that clear the
// screen after it: while one lives, drawing is cut to the lower-left pixel; its end puts the
// render state back as warmDrawStates leaves it.
class WarmDrawing {
 public:
  WarmDrawing();
  ~WarmDrawing();
  WarmDrawing(const WarmDrawing&) = delete;
  WarmDrawing& operator=(const WarmDrawing&) = delete;
  // Draws `list` under the frame's render state of `step` (0 .. warmDrawSteps() - 1); false,
  // drawing nothing, when play never draws the list under that state.
  bool draw(int step, const CompiledList& list);

 private:
  int box_[4] = {};
};
int warmDrawSteps();

}  // namespace hxd
