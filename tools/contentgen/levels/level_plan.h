#pragma once
// The plan of one level, from which its land images and models are made.
//
// Lanes run on a lattice: lattice point (i, j) is a junction block of 16 x 16 units at
// (64 i + 16, 64 j + 16), so every junction lies 64 units or more from the next one along its
// line, all junctions of a line share their rows, and the spawn scan meets each at its first
// cell. A lane segment joins two neighbouring lattice points; every lattice point on a lane is a
// junction. Points 0 and 23 lie under the rim of the field.
//
// The ground is a height grid with vertex lines at 0, 8, 40, 72, ... 1512, 1536: quad 2 i + 1 is
// the 32-unit road square around lattice line i, so roads are whole quads of the same grid as the
// land and never overlap it. Road quads are flat at junctions and ramp between them.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/contentgen/levels/level_rng.h"
#include "tools/contentgen/levels/mesh_kit.h"
#include "world/land_image.h"

namespace hxd::contentgen {

constexpr int kLatticePoints = 24;
constexpr int kLatticePitch = 64;
constexpr int kJunctionUnits = 16;
constexpr int kGridQuads = 49;  // ground quads per axis
constexpr int kFirstInnerLattice = 1, kLastInnerLattice = 22;
constexpr float kRimInner = 40;  // the rim covers x, y < 40 and >= 1480
constexpr float kRimOuter = 1480;
constexpr uint8_t kZoneLane = 100;
constexpr uint8_t kZoneOffLane = 252;  // open ground that is no lane: closes lane directions

// Grid line k in world units (k = 0..49).
float gridLine(int k);
// The quad holding coordinate v.
int quadAt(float v);
// Lattice helpers.
inline float latticeJunction(int i) {
  return float(kLatticePitch * i + 16);
}  // first unit of the block
inline int latticeQuad(int i) { return 2 * i + 1; }

// Pictures shared by the models of a level; each model takes the ones it uses.
class TextureLibrary {
 public:
  int add(TexImage image);
  const TexImage& get(int id) const { return images_[size_t(id)]; }

 private:
  std::vector<TexImage> images_;
};

// A model being built: a mesh kit plus the library pictures it has taken as groups.
class ModelSink {
 public:
  ModelSink(const TextureLibrary& lib, int32_t textureSize, bool alpha)
      : lib_(&lib), kit_(std::make_unique<MeshKit>(textureSize, alpha)), alpha_(alpha) {}
  MeshKit& kit() { return *kit_; }
  const MeshKit& kit() const { return *kit_; }
  // A paint of library picture `tex` (added as a group on first use; its size must match).
  Paint paint(int tex, Rgb tint = {1, 1, 1}, float unitsU = 32, float unitsV = 32);
  bool empty() const { return kit_->triangles() == 0; }

 private:
  const TextureLibrary* lib_;
  std::unique_ptr<MeshKit> kit_;
  std::map<int, int32_t> groups_;
  bool alpha_;
};

struct CellRect {
  int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // inclusive cells
};

class LevelPlan {
 public:
  explicit LevelPlan(int level);
  int level() const { return level_; }

  // --- lanes
  bool hSeg(int i, int j) const { return inLattice(i, j) && i < kLatticePoints - 1 && h_[j][i]; }
  bool vSeg(int i, int j) const { return inLattice(i, j) && j < kLatticePoints - 1 && v_[i][j]; }
  void setH(int i, int j, bool on);  // lane on row j between points i and i + 1
  void setV(int i, int j, bool on);  // lane on column i between points j and j + 1
  // Lane along row j from point i0 to i1 (either order), or column i from j0 to j1.
  void laneRow(int j, int i0, int i1, bool on = true);
  void laneColumn(int i, int j0, int j1, bool on = true);
  bool junction(int i, int j) const;
  int degree(int i, int j) const;
  // Removes lane stubs (points with a single lane) and every part not joined to the largest.
  void tidyLanes();
  // Quad kinds: true for the road quads (junction squares and segments).
  bool roadQuad(int qx, int qy) const;
  bool rimQuad(int qx, int qy) const;

  // --- ground
  // Base height (gentle: junction squares take it) and hills added away from roads.
  std::function<float(float, float)> baseHeight = [](float, float) { return 16.0f; };
  std::function<float(float, float)> hillHeight = [](float, float) { return 0.0f; };
  float hillRoadDistance = 20;  // hills reach full height this far beyond the edge of a road quad
  float hillFade = 60;
  void buildTerrain();
  float vertexZ(int kx, int ky) const { return z_[ky][kx]; }
  // Height of the ground surface at (x, y) on the triangles of the grid.
  float groundAt(float x, float y) const;
  // Lowest and highest ground under a rectangle (sampled on the grid and the corners).
  float groundMin(float x0, float y0, float x1, float y1) const;
  float groundMax(float x0, float y0, float x1, float y1) const;

  // --- walls and open ground
  // Marks the cells under a world rectangle as wall (clipped to the field).
  void wallRect(float x0, float y0, float x1, float y1);
  // Marks the cells whose centres lie within radius r of (cx, cy).
  void wallDisc(float cx, float cy, float r);
  bool wallCell(int cx, int cy) const;
  // True when no wall, road quad or kept-open cell lies under the rectangle (with a margin).
  bool freeRect(float x0, float y0, float x1, float y1, float margin = 0) const;
  // Cells that must stay open ground (player starts and plazas).
  void keepOpen(float x0, float y0, float x1, float y1);
  bool keptOpen(float x0, float y0, float x1, float y1) const;

  // --- land texture choice per quad (index into the level's ground paints)
  std::array<std::array<uint8_t, kGridQuads>, kGridQuads> groundKind{};

  // --- the images
  void rasterise(LandImage& height, LandImage& zone) const;

 private:
  static bool inLattice(int i, int j) {
    return i >= 0 && j >= 0 && i < kLatticePoints && j < kLatticePoints;
  }
  int level_;
  bool h_[kLatticePoints][kLatticePoints] = {};
  bool v_[kLatticePoints][kLatticePoints] = {};
  float z_[kGridQuads + 1][kGridQuads + 1] = {};
  std::vector<uint8_t> wall_;  // per cell
  std::vector<uint8_t> open_;  // per cell: must stay open
};

// Distance from (x, y) to the nearest road quad, in world units (0 on a road); infinity when the
// level has no roads.
float roadDistance(const LevelPlan& plan, float x, float y);

}  // namespace hxd::contentgen
