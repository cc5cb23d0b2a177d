#pragma once
// The program's icon (resource 121): a hexagon in the sky colour on a dark ground.
#include "platform/window.h"

namespace hxd {

constexpr int kGameIconResource = 121;

// The icon for a resource number; null for numbers the program has no icon for.
const IconImage* loadGameIcon(int resource);

}  // namespace hxd
