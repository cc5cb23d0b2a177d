#pragma once
// The fill limit of the game window's context: the median time of a frame that is one full-screen
// quad in the game's projection, textured (a mipmapped picture with the default filters, as the
// game's surfaces are), fogged and lit, then the swap and a finish. A frame benchmark's figures
// are read against it.
namespace hxd {

double fillLimitMs(int frames);

}  // namespace hxd
