#pragma once
// Where the picture goes in the window's drawable area, at which size it is drawn and with which
// projection aspect. Pure arithmetic, so that every shape of window can be tried without GL.
namespace hxd {

struct PictureConfig {
  // False: the picture fills the drawable area and the aspect stays fixed, whatever the shape
  // (tools and tests that set a viewport of their own size).
  bool fitted = false;
  // The picture keeps this shape, with black bars around it...
  int shapeWidth = 4, shapeHeight = 3;
  // ...unless it is wider than 4:3 and widescreen is on: then it fills the width and the world's
  // view widens (same vertical field of view).
  bool widescreen = false;
  // Positive: the picture is drawn at most this high (the width following its shape) and a
  // scaled copy fills its place, so a large screen costs the pixels of the chosen mode.
  int renderHeight = 0;
};

struct PictureLayout {
  int x = 0, y = 0, width = 0, height = 0;  // the picture in the drawable area, y from the bottom
  int renderWidth = 0, renderHeight = 0;    // the size it is drawn at
  bool scaled = false;  // drawn at the lower left corner, then copied up into its place
  double aspect = 0;    // of the projection
  bool covers = true;   // the picture is the whole drawable area, drawn in place
};

PictureLayout pictureLayout(const PictureConfig& config, int drawableWidth, int drawableHeight);

}  // namespace hxd
