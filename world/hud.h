#pragma once
// The head-up display: readouts of the game in play drawn in eye space after the scene, and the
// radar's needle toward one of the pick-ups.
#include <cstddef>
#include <cstdint>

namespace hxd {

class World;

// The last `shown` characters (1..10) of the ten-character field "**********" with the number
// written into its right end, so that it is right-aligned behind '*'s; a number longer than the
// field keeps its last digits. `out` receives at most outSize - 1 characters and a NUL.
void formatNumberField(int32_t value, int shown, char* out, size_t outSize);

constexpr int kReadoutDigits = 4;  // ammunition, shield, cubes, radar distance
constexpr int kScoreDigits = 9;
constexpr int32_t kKillsPerExtraLife = 30;

// What the HUD draws this frame.
struct HudReadouts {
  char ammo[kReadoutDigits + 1] = {};
  char shield[kReadoutDigits + 1] = {};
  char cubes[kReadoutDigits + 1] = {};
  char score[kScoreDigits + 1] = {};
  char lives[12] = {};
  char smartBombs[12] = {};
  bool showFps = false;
  char fps[12] = {};
  int32_t radarButtons = 0;  // the followed pick-up
  bool needle = false;       // the followed pick-up is in play
  int32_t needleAngle = 0;
  char distance[kReadoutDigits + 1] = {};
};

// The HUD's game steps in their order: the values in play copied into the active profile, the
// extra life, the frame-rate key, the radar key; returns what is to be drawn.
HudReadouts updateHud(World& w);
// The values the player carries from level to level, copied from the game into the active
// profile as the HUD copies them, without its extra life: the frame copies them again after the
// contact pass, so that a level change saves and submits what the frame's last contacts earned.
void copyCarriedValues(World& w);
// Draws the readouts, the labels and the radar (depth test, fog and lighting off meanwhile).
void drawHud(World& w, const HudReadouts& r);

}  // namespace hxd
