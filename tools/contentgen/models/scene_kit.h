#pragma once
// Pieces shared by the sequence and menu scenes: gradient lettering, space backdrops, stars,
// glowing bands laid along strips, rings and frames, planets, light bursts and grid plains.
#include <string_view>

#include "tools/contentgen/fonts/text_raster.h"
#include "tools/contentgen/models/mesh.h"

namespace hxd::contentgen {

struct GradientText {
  Rgba top, middle, bottom;  // fill from the top of the capitals to the baseline
  Rgba outline = rgb(0, 0, 0, 0);
  float outlineWidth = 0;
  Rgba glow = rgb(0, 0, 0, 0);
  int glowRadius = 0;
};
// Text centred on (cx, cy) in GL row order, its fill shaded from top to bottom.
void drawGradientText(Image& img, const FontFace& face, std::string_view text, float cx, float cy,
                      float pixelSize, float tracking, const GradientText& style);

// A soft space backdrop (opaque) of three colours, 256 pixels.
Image nebula(uint32_t seed, const Rgba& deep, const Rgba& mid, const Rgba& bright);
// One round star with a soft halo, 256 pixels, transparent round it.
Image starSprite();
// Seeded stars as small quads in [x0, x1] x [y0, y1] at height z, tinted by corner colours.
void addStars(Mesh& m, int group, int count, float x0, float y0, float x1, float y1, float z,
              uint32_t seed);
// A band of light across t (bright in the middle of the strip), the same all along s.
Image glowBand(const Rgba& colour);
// A strip of the given width from a to b at height z, facing +z, texture t across it.
void addStrip(Mesh& m, int group, float ax, float ay, float bx, float by, float width, float z);
// A hexagonal ring of strips round (cx, cy); a rectangle frame of strips.
void addHexRing(Mesh& m, int group, float cx, float cy, float z, float radius, float width);
void addFrame(Mesh& m, int group, float x0, float y0, float x1, float y1, float width, float z);
// A lit planet with an atmosphere rim, transparent round it, 256 pixels.
Image planetPicture(const Rgba& lit, const Rgba& dark, const Rgba& atmosphere);
// A starburst of light, transparent round it, 256 pixels.
Image burstPicture();
// Glowing grid lines on dark ground, seamless, 256 pixels.
Image gridGround();

}  // namespace hxd::contentgen
