#pragma once
// A model whose list binds no texture: each draw picks one of the model's textures (its
// frames) and calls the list, so the whole model shows one frame at a time.
#include <cstdint>
#include <string_view>

#include "assets/du2_file.h"

namespace hxd {

// Caller-owned record of a one-shot or looping animation. The current name is an absolute
// texture name, wide enough for any model's names.
struct FrameAnimState {
  int32_t currentName = 0;
  uint8_t restart = 0;  // 1: start over on the next draw
  float timer = 0;
  uint8_t active = 0;  // the one-shot draw clears it once the last frame has shown
};

class AnimatedModel {
 public:
  AnimatedModel() = default;
  AnimatedModel(const AnimatedModel&) = delete;
  AnimatedModel& operator=(const AnimatedModel&) = delete;
  ~AnimatedModel();

  void load(std::string_view file, uint32_t listId);
  void compile();
  void drawFrame(int32_t frame) const;
  void drawCycling(bool advance);
  // Nothing is drawn for a model without frames.
  void drawRandomFrame() const;
  void drawWithTexture(int32_t name) const;
  // Each frame shows for 3 time units, first to last, once.
  void drawOneShot(FrameAnimState& state) const;
  // Starts at a random frame once the timer first passes 5, then one frame per 5 time units.
  void drawLoop(FrameAnimState& state) const;
  void release();

  int32_t frameIndex = 0;
  uint32_t listId = 0;
  bool released = false;
  int32_t textureBase = 0;
  GameObjData data;

 private:
  void show(int32_t name) const;
  bool compiled_ = false;
};

}  // namespace hxd
