#pragma once
// The look of every craft kind: convex parts in model units (nose toward +y, within +-20),
// their heights and paint, and a few painted details. Used by the craft models and the
// pictures that show a craft (the launcher icon, the title).
#include <string>
#include <vector>

#include "tools/contentgen/models/paint.h"

namespace hxd::contentgen {

enum class PartStyle { Hull, Stripe, Glass, Engine, Glow };

struct CraftPart {
  std::vector<Vec2> poly;  // any order: the part is the convex hull of its points
  float z0 = 0, z1 = 4;
  float bevel = 1.0f;
  PartStyle style = PartStyle::Hull;
  Rgba colour = rgb(0.7f, 0.7f, 0.7f);
  Rgba colour2 = rgb(1, 1, 1);  // stripe, glass top or exhaust colour
  bool mirror = false;          // also build the copy mirrored across x = 0
  float stripeX = 0, stripeWidth = 0;
};

struct CraftDecal {
  float ax = 0, ay = 0, bx = 0, by = 0;
  float width = 1;
  Rgba colour = rgb(1, 1, 1);
  bool spot = false;  // a glowing light at (ax, ay) instead of a line
};

struct CraftDesign {
  std::string name;        // model file name without "du2\" and ".du2"
  std::string shadowName;  // its shadow model
  std::vector<CraftPart> parts;
  std::vector<CraftDecal> decals;
};

// The player's np2 first, then ne2, ne3, nsh1, ship1e ... ship8e.
const std::vector<CraftDesign>& craftDesigns();

// Craft are designed within [-kCraftExtent, kCraftExtent] in x and y.
constexpr float kCraftExtent = 20.0f;
inline float craftToPixel(float v, int size) {
  return (v + kCraftExtent) / (2 * kCraftExtent) * float(size);
}

// The parts as built: mirrored copies added, each outline its convex hull, lowest top first.
std::vector<CraftPart> craftPartsBuilt(const CraftDesign& d);
// The craft seen from above, painted, on `background` (transparent for a picture of the craft
// alone); row 0 is its tail side (-y), so it doubles as the model's texture.
Image craftPicture(const CraftDesign& d, int size, const Rgba& background);

}  // namespace hxd::contentgen
