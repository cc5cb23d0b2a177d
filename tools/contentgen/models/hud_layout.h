#pragma once
// Where the HUD draws its readouts, in the units of the HUD frame (285 units in front of the
// eye), and the panels the HUD frame model puts round them. The readout places follow from the
// translations the HUD makes; the lives and smart-bomb texts are drawn 100 units nearer the
// eye and scaled, so they are given here where they appear on the HUD plane.
namespace hxd::contentgen {

struct HudPanel {
  float x0, y0, x1, y1;
  float divider = -1e9f;  // x of the line between readout and caption, if any
};

struct HudLayout {
  // Readouts: centre of the first glyph (x) and the middle of the line (y).
  float readoutX = -260;
  float ammoY = -150, shieldY = -212, cubesY = 173;
  float scoreX = 58, scoreY = -194;
  float livesY = 90 * 285.0f / 185.0f, bombsY = (90 - 35 * 0.6f) * 285.0f / 185.0f;
  float livesX = -170 * 285.0f / 185.0f;

  HudPanel cubes{-286, 157, -96, 189, -171};
  HudPanel livesBombs{-286, 90, -96, 154, -171};
  HudPanel ammo{-286, -167, -96, -133, -171};
  HudPanel shield{-286, -229, -96, -195, -171};
  HudPanel score{-30, -223, 304, -165, 40};

  // Radar models, round the radar's own origin.
  float dialRadius = 68;
  float needleLength = 62;
  float needleInner = 40;  // the needle keeps out of this radius: the range readout lies there
  HudPanel distanceWindow{-25, -18, 23, 0};
  float buttonX = -100, buttonY = 4, buttonHalf = 25;
};

// Caption capital heights, units: at 640 x 480 a unit of the HUD plane is one pixel, and a
// caption under 10 pixels tall is hard to read there.
constexpr float kHudCaptionCap = 12.0f;
constexpr float kRangeCaptionCap = 12.0f;

inline const HudLayout& hudLayout() {
  static const HudLayout layout;
  return layout;
}

}  // namespace hxd::contentgen
