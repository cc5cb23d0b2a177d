#pragma once
// Building the software renderer's shader variants for play before the first level is loaded.
// The renderer builds a variant the first time a render state meets a kind of model, which costs
// a first level load about half a second on an empty shader cache; the logo, the title and the
// menus run for seconds first with the renderer nearly idle. So the game compiles one small
// model of every kind a model can be and draws them under every render state of the frame, a
// few draws in each of those frames, into the one pixel the frame then clears, and then a sample
// sprite sheet every way the effects draw theirs. The level load's own warm-up stays: it finds
// every variant built and costs little.
#include <cstdint>

#include "actors/sprite_sheet.h"

namespace hxd {

class ShaderWarmup {
 public:
  // Draws the next samples for about `budgetMs` (at least one draw); compiles the samples on the
  // first call and frees them after the last. Call before a frame that clears the whole screen.
  void step(double budgetMs);
  bool finished() const { return finished_; }
  // Frees the samples (the GL context is about to go); later steps do nothing.
  void abandon();
  // Starts over, as on a new context (for tools that make one after another).
  void restart();

 private:
  void compileSamples();
  void freeSamples();
  bool stepSheet();  // one way of the sample sheet; false once every way is drawn
  bool started_ = false;
  bool finished_ = false;
  int sample_ = 0;  // next sample and step
  int drawStep_ = 0;
  SpriteSheet sheet_;
  int sheetWay_ = -1;  // -1: the sheet is not built yet
};

extern ShaderWarmup shaderWarmup;

// The time of one step in the frames of the logo, the title and the menus.
constexpr double kShaderWarmupBudgetMs = 3.0;

}  // namespace hxd
