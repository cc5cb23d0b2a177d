// The level shapes face outward: the game culls back faces, so a shape wound the wrong way
// vanishes from view. And the lattice helpers agree with each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/levels/level_plan.h"
#include "tools/contentgen/levels/mesh_kit.h"

namespace hxd::contentgen {
namespace {

struct Stats {
  int triangles = 0;
  int inward = 0;  // faces whose normal points toward the shape's centre
  // Faces whose normal has z below -0.01; the margin keeps upright walls with rounding noise out
  // of the count.
  int downward = 0;
};

// Normals of every triangle against the direction from `centre` to the triangle.
Stats faces(const GameObjData& d, V3 centre) {
  Stats s;
  for (size_t t = 0; t < d.faceVertexIndices.size() / 3; ++t) {
    float cx = 0, cy = 0, cz = 0;
    for (int k = 0; k < 3; ++k) {
      // Three indices make a triangle; floatIndexOffset turns each into the place of the corner's
      // x, with y and z right after it. Adding a third of each corner gives the triangle's middle.
      size_t o = size_t(floatIndexOffset(d.faceVertexIndices[3 * t + size_t(k)]));
      cx += d.vertices[o] / 3, cy += d.vertices[o + 1] / 3, cz += d.vertices[o + 2] / 3;
    }
    float nx = d.faceNormals[3 * t], ny = d.faceNormals[3 * t + 1], nz = d.faceNormals[3 * t + 2];
    ++s.triangles;
    // The sign of the dot product tells the side: a box top at z = 8 with normal (0, 0, 1) and a
    // centre at z = 4 gives +4, outward. A result of exactly 0 isn't counted as inward.
    if (nx * (cx - centre.x) + ny * (cy - centre.y) + nz * (cz - centre.z) < 0) ++s.inward;
    if (nz < -0.01f) ++s.downward;
  }
  return s;
}

// The check holds only if the centre lies behind the plane of each face, so every case brings a
// point suited to its shape.
TEST(LevelShapes, ClosedShapesFaceOutward) {
  TexImage picture(16);
  Paint p;
  struct Case {
    const char* name;
    std::function<void(MeshKit&)> build;
    V3 centre;
  } cases[] = {
      {"box", [&](MeshKit& k) { k.box(p, p, 0, 0, 0, 20, 10, 8); }, {10, 5, 4}},
      {"cylinder", [&](MeshKit& k) { k.cylinder(p, p, 5, 5, 4, 0, 10, 8); }, {5, 5, 5}},
      {"cone", [&](MeshKit& k) { k.cone(p, 0, 0, 6, 0, 0, 12, 6); }, {0, 0, 3}},
      {"frustum", [&](MeshKit& k) { k.cone(p, 0, 0, 6, 3, 0, 12, 6); }, {0, 0, 6}},
      {"dome", [&](MeshKit& k) { k.dome(p, 0, 0, 0, 10, 8, 8, 3); }, {0, 0, 0}},
      {"tube",
       [&](MeshKit& k) {
         k.tube(p, {0, 0, 5}, {30, 10, 5}, 2, 6);
       },
       {15, 5, 5}},
      {"gable roof along x",
       [&](MeshKit& k) { k.gableRoof(p, p, 0, 0, 20, 10, 0, 6, true, 0); },
       {10, 5, 1}},
      {"gable roof along y",
       [&](MeshKit& k) { k.gableRoof(p, p, 0, 0, 10, 20, 0, 6, false, 0); },
       {5, 10, 1}},
      {"hip roof", [&](MeshKit& k) { k.hipRoof(p, 0, 0, 20, 12, 0, 6, 0); }, {10, 6, 1}},
  };
  for (const Case& c : cases) {
    MeshKit k(16, false);
    k.addTexture(picture);
    c.build(k);
    Stats s = faces(k.build(), c.centre);
    // A shape that built nothing would pass the inward check below without testing anything.
    EXPECT_GT(s.triangles, 0) << c.name;
    EXPECT_EQ(s.inward, 0) << c.name << ": " << s.inward << " of " << s.triangles
                           << " faces point inward";
  }
}

TEST(LevelShapes, GroundPiecesFaceUp) {
  TexImage picture(16);
  Paint p;
  MeshKit k(16, false);
  k.addTexture(picture);
  k.topQuad(p, 0, 0, 32, 32, 5);
  k.topPolygon(p, {{0, 0, 0}, {10, 0, 0}, {12, 8, 0}, {2, 10, 0}});
  const float st[6] = {0, 0, 1, 0, 1, 1};
  // The corners run counter-clockwise seen from above: edges (8, 0, 1) and (8, 8, 2) have the
  // cross product (-8, -8, 64), which points up.
  k.rawTri(0, {0, 0, 0}, {8, 0, 1}, {8, 8, 2}, st, {1, 1, 1}, {1, 1, 1}, {1, 1, 1});
  // Only the downward count is read here, so the centre passed in doesn't affect the result.
  Stats s = faces(k.build(), {0, 0, -100});
  EXPECT_EQ(s.downward, 0);
  MeshKit under(16, false);
  under.addTexture(picture);
  // The last argument turns the quad over, so both of its triangles count as downward.
  under.topQuad(p, 0, 0, 32, 32, 5, true);
  EXPECT_EQ(faces(under.build(), {0, 0, 0}).downward, 2);
}

TEST(LevelShapes, WallsFaceTheRightHandSide) {
  TexImage picture(16);
  Paint p;
  MeshKit k(16, false);
  k.addTexture(picture);
  k.wall(p, 0, 0, 10, 0, 0, 5);  // walking +x: the outside is -y
  GameObjData d = k.build();
  // Six floats are two triangles with one normal each; entries 1 and 4 read below are their y
  // components.
  ASSERT_EQ(d.faceNormals.size(), 6u);
  EXPECT_NEAR(d.faceNormals[1], -1.0f, 1e-5f);
  EXPECT_NEAR(d.faceNormals[4], -1.0f, 1e-5f);
}

TEST(LevelLattice, GridLinesAndQuadsAgree) {
  struct Case {
    float v;
    int quad;
  } cases[] = {{0, 0},  {7.9f, 0},     {8, 1},     {39.9f, 1},
               {40, 2}, {1511.9f, 47}, {1512, 48}, {1535.9f, 48}};
  // Quad 0 is only 8 units wide; after it a line comes every 32 units, and a line belongs to the
  // quad that starts on it. So 39.9 is still in quad 1, 40 opens quad 2, and 1512 = 8 + 47 * 32
  // opens quad 48.
  for (const Case& c : cases) EXPECT_EQ(quadAt(c.v), c.quad) << c.v;
  for (int k = 0; k < kGridQuads; ++k) {
    EXPECT_EQ(quadAt(gridLine(k)), k) << k;
    EXPECT_LT(gridLine(k), gridLine(k + 1));
  }
  // A lattice junction sits in the middle of its road quad.
  for (int i = 1; i < kLatticePoints - 1; ++i) {
    int q = latticeQuad(i);
    EXPECT_FLOAT_EQ(latticeJunction(i) - gridLine(q), 8.0f) << i;
    // With 8 units free on both sides, a 32-unit quad leaves 16 for the junction.
    EXPECT_FLOAT_EQ(gridLine(q + 1) - (latticeJunction(i) + kJunctionUnits), 8.0f) << i;
  }
}

TEST(LevelLattice, TidyingRemovesStubsAndDetachedLanes) {
  LevelPlan plan(1);
  plan.laneRow(2, 2, 6);
  plan.laneRow(4, 2, 6);
  plan.laneColumn(2, 2, 4);
  plan.laneColumn(6, 2, 4);  // a loop
  // Leaves the loop at (6, 3) and ends at column 9. Taking away just the last segment would leave
  // a new dead end at column 8, so the whole run has to go.
  plan.laneRow(3, 6, 9);     // a stub off the loop
  // It has no dead ends, so only its being detached can remove it: 8 segments against the first
  // loop's 12.
  plan.laneRow(10, 10, 12);  // a smaller loop, not joined to the first
  plan.laneColumn(10, 10, 12);
  plan.laneColumn(12, 10, 12);
  plan.laneRow(12, 10, 12);
  plan.tidyLanes();
  // vSeg(6, 3) starts where the stub met the loop and must survive its removal.
  EXPECT_TRUE(plan.hSeg(2, 2) && plan.vSeg(6, 3));
  // The stub's first and last segments.
  EXPECT_FALSE(plan.hSeg(6, 3) || plan.hSeg(8, 3));
  EXPECT_FALSE(plan.junction(10, 10) || plan.junction(12, 12));
  // A corner and a point midway along a side: both keep exactly two lanes.
  EXPECT_EQ(plan.degree(2, 2), 2);
  EXPECT_EQ(plan.degree(4, 2), 2);
}

}  // namespace
}  // namespace hxd::contentgen
