#pragma once
// Drawing every compiled model once under every render state of the frame, at level load: the
// software renderer builds a shader variant the first time a state meets a kind of model, and a
// build in the middle of play is a visible hitch.
namespace hxd {

// Draws each list into the one pixel at the lower-left corner (the first frame of the level
// paints over it and clears the depth), then puts the render state back.
void warmDrawStates();

}  // namespace hxd
