#pragma once
// Skipping building blocks that lie wholly outside the view. The generated levels split their
// buildings into blocks by area, and a block the camera cannot see costs the whole of its vertex
// work for no pixel; skipping it leaves the picture unchanged.
#include <cstdint>

#include "assets/du2_file.h"

namespace hxd {

struct BoundingBox {
  float min[3] = {0, 0, 0};
  float max[3] = {0, 0, 0};
  bool empty = true;
};

// The box around every vertex of a model.
BoundingBox boundsOf(const GameObjData& data);

class ViewVolume {
 public:
  // From the projection and model-view matrices (column-major, as GL gives them).
  void set(const float projection[16], const float modelView[16]);
  // Reads both matrices from the current GL state.
  void setFromGl();
  // False only when every corner of the box lies beyond one and the same clip plane.
  bool mayShow(const BoundingBox& box) const;

 private:
  float clip_[16] = {};  // projection x model-view, column-major
  bool valid_ = false;
};

}  // namespace hxd
