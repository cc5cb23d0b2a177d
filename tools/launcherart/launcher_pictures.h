#pragma once
// The launcher dialog's pictures: the background with every control in its resting look, and
// for each control the picture laid over it (pressed, chosen, or the other state), cut from a
// painting of the whole dialog with that control lit, so both line up to the pixel.
#include <string>
#include <vector>

#include "tools/contentgen/models/paint.h"

namespace hxd::launcherart {

struct NamedPicture {
  std::string name;         // component name ("iBig", "iHelp", ...) or "icon"
  contentgen::Image image;  // row 0 at the top
};

struct ControlRect {
  const char* name;
  int left, top, width, height;
};

// The pictures of the dialog's components at their exact sizes, from the component table.
const std::vector<ControlRect>& controlRects();

// The program's icon at `size` x `size` pixels (the desktop's icon theme wants several sizes).
contentgen::Image paintIcon(int size);

// Every picture: "iBig" (400 x 300), the highlights, and "icon" (64 x 64).
std::vector<NamedPicture> paintLauncherPictures();

}  // namespace hxd::launcherart
