// Faces dropped before a level's blocks are written: only what no camera above the field can see.
#include <gtest/gtest.h>

#include <vector>

#include "tools/contentgen/levels/mesh_kit.h"

namespace hxd::contentgen {
namespace {

// Flat ground at height 0 everywhere.
float flatGround(float, float, float, float) { return 0; }

std::vector<MeshKit::Solid> solidsOf(const std::vector<const MeshKit*>& kits) {
  std::vector<MeshKit::Solid> all;
  for (const MeshKit* k : kits) all.insert(all.end(), k->solids().begin(), k->solids().end());
  return all;
}

TEST(HiddenFaces, TouchingBoxesLoseTheWallsBetweenThem) {
  MeshKit k(16, false);
  Paint p;
  k.box(p, p, 0, 0, -2, 10, 10, 20);   // 10 triangles: 4 walls and a top
  k.box(p, p, 10, 0, -2, 20, 10, 20);  // shares the wall at x = 10
  ASSERT_EQ(k.triangles(), 20);
  EXPECT_EQ(k.dropHidden(solidsOf({&k}), flatGround), 4);
  EXPECT_EQ(k.triangles(), 16);
}

TEST(HiddenFaces, LowerNeighbourWallInsideTallerBoxGoesTallerWallStays) {
  MeshKit low(16, false), tall(16, false);  // two kits: a solid hides faces of other blocks too
  Paint p;
  low.box(p, p, 0, 0, -2, 10, 10, 10);
  tall.box(p, p, 10, 0, -2, 20, 10, 30);
  std::vector<MeshKit::Solid> all = solidsOf({&low, &tall});
  EXPECT_EQ(low.dropHidden(all, flatGround), 2);   // its +x wall lies against the taller box
  EXPECT_EQ(tall.dropHidden(all, flatGround), 0);  // its -x wall shows above the low one
}

TEST(HiddenFaces, SkinOnTheSurfaceAndThingsOnTopStay) {
  MeshKit k(16, false);
  Paint p;
  k.box(p, p, 0, 0, -2, 10, 10, 20);
  k.topQuad(p, 2, 2, 4, 4, 20);     // a hatch flush with the roof, facing up
  k.wall(p, 10, 2, 10, 4, 5, 8);    // a sign flush with the +x wall, facing out
  k.box(p, p, 3, 3, 20, 5, 5, 24);  // a chimney on the roof
  int before = k.triangles();
  EXPECT_EQ(k.dropHidden(solidsOf({&k}), flatGround), 0);
  EXPECT_EQ(k.triangles(), before);
}

TEST(HiddenFaces, InsideDownwardAndUnderGroundFacesGo) {
  MeshKit k(16, false);
  Paint p;
  k.box(p, p, 0, 0, -2, 10, 10, 20);
  k.box(p, p, 2, 2, -2, 4, 4, 8);          // wholly inside: 10 triangles
  k.topQuad(p, 30, 30, 40, 40, 15, true);  // an underside, turned down: 2
  k.wall(p, 50, 50, 60, 50, -8, -1);       // a wall foot under the ground: 2
  k.wall(p, 50, 60, 60, 60, -8, 5);        // reaches above the ground: stays
  EXPECT_EQ(k.dropHidden(solidsOf({&k}), flatGround), 14);
  EXPECT_EQ(k.triangles(), 12);
}

TEST(HiddenFaces, FloatingOrSeeThroughBoxesHideLess) {
  Paint p;
  // A box held above the ground leaves what is under it in view.
  MeshKit floating(16, false);
  floating.box(p, p, 0, 0, 10, 10, 10, 20);
  floating.topQuad(p, 2, 2, 8, 8, 5);
  EXPECT_EQ(floating.dropHidden(solidsOf({&floating}), flatGround), 0);
  // The land itself keeps its ground-level faces unless a standing box covers them.
  MeshKit land(16, false), blocks(16, false);
  land.topQuad(p, 0, 0, 10, 10, 0);
  land.topQuad(p, 20, 0, 30, 10, 0);
  blocks.box(p, p, -1, -1, -2, 11, 11, 12);
  EXPECT_EQ(land.dropHidden(solidsOf({&blocks}), flatGround, true), 2);
  EXPECT_EQ(land.triangles(), 2);
  // Boxes of see-through pictures close nothing.
  MeshKit glass(16, true);
  glass.box(p, p, 0, 0, -2, 10, 10, 20);
  EXPECT_TRUE(glass.solids().empty());
}

}  // namespace
}  // namespace hxd::contentgen
