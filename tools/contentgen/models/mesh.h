#pragma once
// Geometry helpers over the assets' ModelBuilder for the generated models: textures from
// painted images, coloured triangles and quads, flat sprites, bevelled prisms, spheres and
// tubes, and the step that writes the finished model under its game path.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/model_builder.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/models/paint.h"

namespace hxd::contentgen {

struct Vtx {
  float x = 0, y = 0, z = 0;
  float s = 0, t = 0;
  Rgba c = rgb(1, 1, 1);
};

class Mesh {
 public:
  Mesh(int textureSize, bool hasAlpha)
      : builder_(textureSize, hasAlpha), size_(textureSize), alpha_(hasAlpha) {}

  int textureSize() const { return size_; }
  bool hasAlpha() const { return alpha_; }
  // Adds a texture (the next group); the image must be textureSize square, row 0 = t 0.
  int addTexture(const Image& img);
  int textureCount() const { return builder_.textureCount(); }
  int triangleCount() const { return triangles_; }

  // Counter-clockwise corners face the viewer.
  void tri(int group, const Vtx& a, const Vtx& b, const Vtx& c);
  void quad(int group, const Vtx& a, const Vtx& b, const Vtx& c, const Vtx& d);
  // An upright rectangle in the x-y plane at height z, facing +z, centred on (cx, cy), with the
  // texture rectangle [s0, s1] x [t0, t1] (t grows with y).
  void sprite(int group, float cx, float cy, float z, float halfW, float halfH, float s0 = 0,
              float t0 = 0, float s1 = 1, float t1 = 1, const Rgba& c = rgb(1, 1, 1));

  GameObjData build() const { return builder_.build(); }

 private:
  ModelBuilder builder_;
  int size_;
  bool alpha_;
  int triangles_ = 0;
};

// Texture coordinates and corner colour for a point of a generated surface.
using SurfaceMap = std::function<Vtx(float x, float y, float z)>;

// A convex polygon (counter-clockwise seen from +z) extruded from z0 to z1, its top inset by
// `bevel` over the last `bevelHeight` of its height. `shade(nx, ny, nz)` gives the corner
// colour for a face direction; `map` gives texture coordinates for a position.
void addPrism(Mesh& m, int group, const std::vector<Vec2>& poly, float z0, float z1, float bevel,
              float bevelHeight, const std::function<Rgba(float, float, float)>& shade,
              const std::function<void(float x, float y, float z, float& s, float& t)>& map,
              bool withBottom = true);

// A sphere of the given radius around the origin, faces toward the centre when `inward`.
// Texture: s = longitude x sRepeat, t = latitude x tRepeat (0 at the bottom pole).
void addSphere(Mesh& m, int group, float radius, int slices, int stacks, bool inward, float sRepeat,
               float tRepeat, const std::function<Rgba(float lon, float lat)>& colour);

// Lays a wide picture (any size; row 0 is its bottom) on the rectangle [x0, x1] x [y0, y1] at
// height z, facing +z. The picture is cut into vertical slices stacked in one square texture of
// the mesh's size, so a long banner keeps its resolution; a picture too big for that takes a
// grid of textures. Returns the (first) texture's group.
int addPicture(Mesh& m, const Image& picture, float x0, float y0, float x1, float y1, float z,
               const Rgba& c = rgb(1, 1, 1));

// Writes the model under its game path ("du2\\name.du2"); false (reported) when it does not
// encode.
bool writeModel(const GeneratorContext& ctx, std::string_view gamePath, const Mesh& m);

// Light direction used to bake shading into corner colours: from the upper left, above.
Rgba bakedShade(const Rgba& base, float nx, float ny, float nz);

}  // namespace hxd::contentgen
