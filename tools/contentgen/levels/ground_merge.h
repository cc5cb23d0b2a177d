#pragma once
// The land in few large triangles (see ground_merge.cpp).
#include "tools/contentgen/levels/level_plan.h"
#include "tools/contentgen/levels/mesh_kit.h"

namespace hxd::contentgen {

struct GroundMergeLimits {
  // How far a merged rectangle may leave the height of any grid corner it covers (world units)
  // and its colour (0..1 per channel). The ground drawn stays within twice these of the quads it
  // replaces.
  float height = 0.5f;
  float colour = 0.03f;
  int maxQuads = 16;  // rectangles at most this many ground quads a side
};

// Replaces rectangles of ground quads of the land and the road (as buildLand and buildRoads make
// them, after any hidden ones were dropped) by the fewest triangles their borders allow: every
// corner of a neighbouring rectangle, kept quad or road quad that lies on a rectangle's border is a
// corner of it, so neighbours meet corner to corner and no crack opens. Returns how many triangles
// fewer the two have.
int mergeGround(MeshKit& land, MeshKit& road, const GroundMergeLimits& landLimits,
                const GroundMergeLimits& roadLimits);

}  // namespace hxd::contentgen
