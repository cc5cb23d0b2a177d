#pragma once
// Flat land merged into large rectangles of few triangles (see ground_merge.cpp).
#include "tools/contentgen/levels/level_plan.h"
#include "tools/contentgen/levels/mesh_kit.h"

namespace hxd::contentgen {

// Replaces rectangles of flat ground quads of the land kit (as buildLand makes them, after any
// hidden ones were dropped) by fans around their centres; rectangles are at most `maxQuads` quads
// a side, and a vertex colour may move by at most `tolerance` (0..1 per channel). Returns how
// many triangles fewer the land has.
int mergeFlatLand(MeshKit& kit, float tolerance, int maxQuads);

}  // namespace hxd::contentgen
