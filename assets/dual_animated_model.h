#pragma once
// Two frame-animated models in one: an instance model whose frames come in rows (the row picks
// the kind of instance) and a shared model animated once for all its uses.
#include <cstdint>
#include <string_view>

#include "assets/du2_file.h"

namespace hxd {

// Caller-owned state of one instance.
struct InstanceAnimState {
  int32_t row = 0;
  int32_t frame = 0;
  float timer = 0;
};

class DualAnimatedModel {
 public:
  DualAnimatedModel() = default;
  DualAnimatedModel(const DualAnimatedModel&) = delete;
  DualAnimatedModel& operator=(const DualAnimatedModel&) = delete;
  ~DualAnimatedModel();

  void load(std::string_view sharedFile, std::string_view instanceFile, uint32_t instanceList,
            uint32_t sharedList);
  // The instance model takes the next counter names, the shared model the ones after.
  void compile();
  // Frames advance every 5 time units, in rows of `framesPerRow`.
  void drawInstance(InstanceAnimState& state, int32_t framesPerRow) const;
  // Advances once per call, every 2 time units.
  void drawShared();
  void release();

  GameObjData instanceData;
  GameObjData sharedData;
  uint32_t instanceList = 0;
  uint32_t sharedList = 0;
  int32_t instanceTextureBase = 0;
  int32_t sharedTextureBase = 0;
  bool released = false;
  int32_t sharedFrame = 0;
  float sharedTimer = 0;

 private:
  bool compiled_ = false;
};

}  // namespace hxd
