/*
 * Decides whether a model's bounding box can be seen. A box is measured once from the vertices,
 * the two GL matrices are multiplied into one clip matrix, and the box's corners are then tested
 * in clip space. When in doubt the answer is yes, so a block is drawn needlessly rather than lost.
 */
#include "world/view_culling.h"

#include <GL/gl.h>

#include <algorithm>

namespace hxd {

BoundingBox boundsOf(const GameObjData& data) {
  BoundingBox b;
  const size_t n = data.vertices.size() / 3;
  for (size_t i = 0; i < n; ++i) {
    for (int k = 0; k < 3; ++k) {
      const float v = data.vertices[3 * i + size_t(k)];
      // The first vertex sets both bounds; otherwise the initial zeros would stretch the box to
      // the origin.
      if (b.empty || v < b.min[k]) b.min[k] = v;
      if (b.empty || v > b.max[k]) b.max[k] = v;
    }
    b.empty = false;
  }
  return b;
}

void ViewVolume::set(const float p[16], const float m[16]) {
  bool any = false;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      // Row r of the projection times column c of the model-view; the model-view acts on a point
      // first.
      for (int k = 0; k < 4; ++k) s += p[k * 4 + r] * m[c * 4 + k];
      clip_[c * 4 + r] = s;
      any = any || s != 0.0f;
    }
  // Without a context GL leaves the matrices as they were given: all zero means "unknown".
  valid_ = any;
}

void ViewVolume::setFromGl() {
  float p[16] = {}, m[16] = {};
  glGetFloatv(GL_PROJECTION_MATRIX, p);
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  set(p, m);
}

bool ViewVolume::mayShow(const BoundingBox& box) const {
  if (!valid_ || box.empty) return true;
  // Outcodes: bit per clip plane, and-ed over the eight corners.
  unsigned common = 0x3F;
  for (int corner = 0; corner < 8 && common != 0; ++corner) {
    const float v[3] = {(corner & 1) ? box.max[0] : box.min[0],
                        (corner & 2) ? box.max[1] : box.min[1],
                        (corner & 4) ? box.max[2] : box.min[2]};
    float c[4];
    for (int r = 0; r < 4; ++r)
      c[r] = clip_[0 * 4 + r] * v[0] + clip_[1 * 4 + r] * v[1] + clip_[2 * 4 + r] * v[2] +
             clip_[3 * 4 + r];
    unsigned code = 0;
    // Comparing with w instead of dividing by it also copes with a corner whose w is zero.
    if (c[0] < -c[3]) code |= 1;
    if (c[0] > c[3]) code |= 2;
    if (c[1] < -c[3]) code |= 4;
    if (c[1] > c[3]) code |= 8;
    if (c[2] < -c[3]) code |= 16;
    if (c[2] > c[3]) code |= 32;
    // Corners beyond different planes cancel out: codes 1 and 8 leave 0, and the box counts as
    // visible.
    common &= code;
  }
  return common == 0;
}

}  // namespace hxd
