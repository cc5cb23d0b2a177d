#pragma once
// Shapes for the level models on top of the model builder: boxes, extruded footprints, roofs,
// cylinders, cones and domes, mapped in world units and shaded through their vertex colours.
//
// The game lights everything from the viewer's side, so upward faces come out bright and walls at
// about 0.6 of their colour. The kit adds the rest of the modelling light: a sun from the -x, +y
// side, darker wall feet, and a colour per paint.
#include <cstdint>
#include <functional>
#include <vector>

#include "assets/model_builder.h"
#include "tools/contentgen/levels/texture_synth.h"

namespace hxd::contentgen {

struct V3 {
  float x = 0, y = 0, z = 0;
};

// How a surface is drawn: texture group, tint, and world units per texture repeat.
struct Paint {
  int32_t group = 0;
  Rgb tint{1, 1, 1};
  float unitsU = 32;  // horizontal world units per repeat
  float unitsV = 32;  // vertical (walls) or second horizontal axis (tops)
  float vOffset = 0;  // shifts the texture vertically on walls (floors line up from the ground)
  bool flat = false;  // no sun and foot shading (glowing or translucent surfaces)
};

class MeshKit {
 public:
  MeshKit(int32_t textureSize, bool alpha)
      : builder_(textureSize, alpha), size_(textureSize), alpha_(alpha) {}

  int32_t addTexture(const TexImage& image);
  int32_t textureSize() const { return size_; }
  int triangles() const { return int(tris_.size()); }
  GameObjData build() const;

  // A closed box the kit built (walls and top; the bottom is closed by whatever it stands on).
  struct Solid {
    float x0, y0, z0, x1, y1, z1;
    const MeshKit* owner;
    size_t firstTri, endTri;  // its own faces in the owner's triangle list
  };
  const std::vector<Solid>& solids() const { return solids_; }
  // Drops the triangles nobody looking down on the field can see: those facing downward, those
  // under the ground and those wholly inside one of `solids` (opaque boxes, from any kit) other
  // than their own. `groundMin` gives the lowest ground over a rectangle; a solid whose foot is
  // at or below it is taken to reach down without end. The solids' triangle ranges must be those
  // from before any kit dropped anything. `isGround`: the kit is the land itself, so only the
  // solids' rule applies. Returns how many were dropped.
  int dropHidden(const std::vector<Solid>& solids,
                 const std::function<float(float, float, float, float)>& groundMin,
                 bool isGround = false);

  // Colour a face of normal n at height z gets under paint p (before the game's own lighting).
  Rgb shade(const Paint& p, V3 n, float z, float footZ) const;

  // Triangle with its own corner colours (no shading by the kit).
  void rawTri(int32_t group, V3 a, V3 b, V3 c, const float st[6], Rgb ca, Rgb cb, Rgb cc);
  // Triangle or quad with explicit texture coordinates; corners counter-clockwise seen from the
  // front.
  void tri(const Paint& p, V3 a, V3 b, V3 c, float sa, float ta, float sb, float tb, float sc,
           float tc);
  void quad(const Paint& p, V3 a, V3 b, V3 c, V3 d, const float st[8]);
  // Horizontal quad facing up (or down), mapped by x and y.
  void topQuad(const Paint& p, float x0, float y0, float x1, float y1, float z,
               bool facingDown = false);
  // Horizontal polygon (convex, counter-clockwise from above) facing up, mapped by x and y.
  void topPolygon(const Paint& p, const std::vector<V3>& ring);
  // Vertical wall from a to b (outside on the right when walking a to b), from z0 to z1; texture
  // u runs along the wall from `u0` world units.
  void wall(const Paint& p, float ax, float ay, float bx, float by, float z0, float z1,
            float u0 = 0);
  // A wall with separate heights at each end (gables, slopes).
  void wallSloped(const Paint& p, float ax, float ay, float bx, float by, float z0a, float z0b,
                  float z1a, float z1b, float u0 = 0);

  // Box without its bottom face: walls painted `side`, top painted `top`.
  void box(const Paint& side, const Paint& top, float x0, float y0, float z0, float x1, float y1,
           float z1);
  // Walls of a counter-clockwise footprint from z0 to z1.
  void extrude(const Paint& side, const std::vector<V3>& footprint, float z0, float z1);
  // Gable roof over a rectangle, ridge along x (alongX) or y, eaves at z0, ridge at z1, overhang o.
  void gableRoof(const Paint& roof, const Paint& gable, float x0, float y0, float x1, float y1,
                 float z0, float z1, bool alongX, float o = 0);
  // Hip roof (pyramid when the rectangle is square), eaves z0, top z1, overhang o.
  void hipRoof(const Paint& roof, float x0, float y0, float x1, float y1, float z0, float z1,
               float o = 0);
  // Upright cylinder (n sides) with a top cap; open at the bottom.
  void cylinder(const Paint& side, const Paint& top, float cx, float cy, float r, float z0,
                float z1, int n);
  // Upright cone or frustum (r1 > 0) with n sides.
  void cone(const Paint& side, float cx, float cy, float r0, float r1, float z0, float z1, int n);
  // Dome: a half ellipsoid of radius r, height h, n sides and `rings` bands.
  void dome(const Paint& p, float cx, float cy, float z, float r, float h, int n, int rings);
  // Horizontal cylinder between two points (pipes, beams), n sides.
  void tube(const Paint& p, V3 a, V3 b, float r, int n);

 private:
  void emit(const Paint& p, V3 a, V3 b, V3 c, float sa, float ta, float sb, float tb, float sc,
            float tc, float footZ);
  void add(int32_t group, V3 a, V3 b, V3 c, const float st[6], const ModelColour col[3]);

 public:
  struct KitTri {
    int32_t group;
    ModelCorner c[3];
    ModelColour col[3];
  };
  // The triangles as they stand, for passes that rework a finished mesh (the ground merge).
  std::vector<KitTri>& triangleList() { return tris_; }
  const std::vector<KitTri>& triangleList() const { return tris_; }

 private:
  ModelBuilder builder_;  // holds the pictures; triangles join it when the model is built
  int32_t size_;
  bool alpha_;  // see-through pictures: its boxes hide nothing
  std::vector<KitTri> tris_;
  std::vector<Solid> solids_;

 public:
  // Height under which wall colours darken toward the ground (set per building).
  float footZ = 0;
  float footShade = 0.35f;  // how much darker the very foot of a wall is
  float footBand = 14;      // over how many units the darkening fades
};

}  // namespace hxd::contentgen
