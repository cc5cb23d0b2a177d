#pragma once
// The radar instrument of the HUD with the HUD's fixed labels.
#include <cstdint>

#include "assets/animated_model.h"
#include "assets/game_obj.h"

namespace hxd {

class Radar {
 public:
  static constexpr const char* kLabelsFile = "du2\\natpisi.du2";
  static constexpr const char* kDialFile = "du2\\radar2.du2";
  static constexpr const char* kNeedleFile = "du2\\radar2s.du2";
  static constexpr const char* kButtonsFile = "du2\\radbutton.du2";

  // Loads and compiles the four models once (level load).
  void load();
  // Frees them once (level unload).
  void release();

  void drawButtons(int32_t frame) { buttons.drawFrame(frame); }

  // Degrees by which the needle turns to point from (x1, y1) toward (x2, y2): 57 degrees to the
  // radian, results for a negative x difference lie between about 181 and 539.
  static int32_t bearing(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  AnimatedModel buttons;  // "du2\radbutton.du2", list 92; frame = the followed pick-up
  bool loaded = false;
  GameObj dial;    // "du2\radar2.du2", list 76
  GameObj needle;  // "du2\radar2s.du2", list 77
  GameObj labels;  // "du2\natpisi.du2", list 11: the HUD's frame and captions
};

}  // namespace hxd
