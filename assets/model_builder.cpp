/*
 * Collects triangles per texture group and turns them into a GameObjData. Textures must be added
 * before the triangles that use them, since each one opens its group. build then walks the groups
 * in order, computes a normal per triangle and stores equal triples once. It changes nothing in
 * the builder, so more can be added and built again.
 */
#include "assets/model_builder.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace hxd {
namespace {

// Returns the index of a triple in `array`, adding it when new.
float indexOf(std::map<std::tuple<float, float, float>, float>& seen, std::vector<float>& array,
              float a, float b, float c) {
  // The new index is computed before the insert: with 6 floats stored, the next triple becomes
  // index 2. A triple already seen keeps its first index.
  auto [it, added] = seen.try_emplace({a, b, c}, float(array.size() / 3));
  if (added) array.insert(array.end(), {a, b, c});
  return it->second;
}

}  // namespace

int32_t ModelBuilder::addTexture(const uint8_t* pixels) {
  size_t n = isModelTextureSize(size_) ? size_t(size_) * size_ * (alpha_ ? 4 : 3) : 0;
  if (pixels) images_.insert(images_.end(), pixels, pixels + n);
  else images_.resize(images_.size() + n, 0);
  groups_.emplace_back();
  return int32_t(groups_.size()) - 1;
}

void ModelBuilder::addTriangle(int32_t group, const ModelCorner& a, const ModelCorner& b,
                               const ModelCorner& c) {
  addTriangle(group, a, b, c, {}, {}, {});
}

void ModelBuilder::addTriangle(int32_t group, const ModelCorner& a, const ModelCorner& b,
                               const ModelCorner& c, const ModelColour& ca, const ModelColour& cb,
                               const ModelColour& cc) {
  if (group < 0 || group >= int32_t(groups_.size()))
    throw std::out_of_range("ModelBuilder: triangle for a group without texture");
  groups_[size_t(group)].push_back(Tri{{a, b, c}, {ca, cb, cc}});
  // Only a corner that is not white turns colours on, so passing white explicitly adds no colour
  // section.
  for (const ModelColour* k : {&ca, &cb, &cc})
    if (k->r != 1 || k->g != 1 || k->b != 1) coloured_ = true;
}

void ModelBuilder::addQuad(int32_t group, const ModelCorner& a, const ModelCorner& b,
                           const ModelCorner& c, const ModelCorner& d) {
  // Both halves share the diagonal a-c and keep the winding of the quad, so a flat one gets equal
  // normals.
  addTriangle(group, a, b, c);
  addTriangle(group, a, c, d);
}

GameObjData ModelBuilder::build() const {
  GameObjData d;
  d.hasAlpha = alpha_ ? 1 : 0;
  d.textureSize = size_;
  d.textureCount = int32_t(groups_.size());
  d.textureImages = images_;
  std::map<std::tuple<float, float, float>, float> verts, coords, colours;
  for (const std::vector<Tri>& g : groups_) {
    d.groupTriangleCounts.push_back(int32_t(g.size()));
    for (const Tri& t : g) {
      float ux = t.c[1].x - t.c[0].x, uy = t.c[1].y - t.c[0].y, uz = t.c[1].z - t.c[0].z;
      float vx = t.c[2].x - t.c[0].x, vy = t.c[2].y - t.c[0].y, vz = t.c[2].z - t.c[0].z;
      // Cross product of the edges a-b and a-c. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1),
      // facing the side from which they run counter-clockwise.
      float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
      float len = std::sqrt(nx * nx + ny * ny + nz * nz);
      if (len > 0) {
        nx /= len;
        ny /= len;
        nz /= len;
      } else {
        // A triangle without area has no direction, and dividing by its zero length would give
        // NaN, so it faces up.
        nx = ny = 0;
        nz = 1;
      }
      d.faceNormals.insert(d.faceNormals.end(), {nx, ny, nz});
      for (int k = 0; k < 3; ++k) {
        d.faceVertexIndices.push_back(indexOf(verts, d.vertices, t.c[k].x, t.c[k].y, t.c[k].z));
        d.faceTexCoordIndices.push_back(indexOf(coords, d.texCoords, t.c[k].s, t.c[k].t, 0));
        // Once any corner is coloured, every corner gets an index, which keeps this array in step
        // with faceVertexIndices.
        if (coloured_) {
          float ci = indexOf(colours, d.colours, t.col[k].r, t.col[k].g, t.col[k].b);
          d.faceColourIndices.push_back(int32_t(ci));
        }
      }
    }
  }
  d.faceCount = int32_t(d.faceVertexIndices.size() / 3);
  return d;
}

}  // namespace hxd
