// The craft: the player's fighter and every enemy kind, each with its shadow. Seen from above at
// 170 to 400 units, so each kind has its own outline and colours; about 36 units long (the
// contact pass marks 3 x 3 cells of 12), nose toward +y. Shading is baked into corner colours
// because the game draws craft with the normal (0, 0, 1).
#include <algorithm>
#include <cmath>

#include "tools/contentgen/models/craft_designs.h"
#include "tools/contentgen/models/mesh.h"

namespace hxd::contentgen {

namespace {

constexpr float kExtent = kCraftExtent;
constexpr int kTex = 128;
constexpr int kShadowTex = 64;

// Relative luminance of a colour (sRGB channels in 0..1), as the accessibility guidelines
// define it.
float relativeLuminance(const Rgba& c) {
  auto lin = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The colour at full value with as much white as it takes to reach `target` luminance: its hue
// stays, so each kind keeps its own colours, but every enemy reads bright on the dark roads.
Rgba lifted(const Rgba& c, float target) {
  float top = std::max({c.r, c.g, c.b, 0.001f});
  Rgba full = rgb(c.r / top, c.g / top, c.b / top, c.a);
  for (float t = 0; t < 1.0f; t += 0.02f) {
    Rgba m = mix(full, rgb(1, 1, 1, c.a), t);
    if (relativeLuminance(m) >= target) return m;
  }
  return rgb(1, 1, 1, c.a);
}

constexpr float kEnemyLuminance = 0.8f;
constexpr float kEnemyAccentLuminance = 0.55f;
constexpr float kEnemyShadeKept =
    0.75f;  // of each texel's distance from white  // stripes and panel lines, darker than the hull

// Enemies fly low over the lanes at 300 units and more: each of their colours is lifted so the
// hull stands out at least 3:1 from every level's road.
CraftDesign readableEnemy(const CraftDesign& d) {
  CraftDesign e = d;
  for (CraftPart& p : e.parts) {
    p.colour = lifted(p.colour, kEnemyLuminance);
    if (p.style == PartStyle::Glass || p.style == PartStyle::Glow)
      p.colour2 = lifted(p.colour2, kEnemyLuminance);
    if (p.style == PartStyle::Stripe) p.colour2 = lifted(p.colour2, kEnemyAccentLuminance);
  }
  for (CraftDecal& dc : e.decals)
    if (!dc.spot) dc.colour = lifted(dc.colour, kEnemyAccentLuminance);
  return e;
}

Mesh craftMesh(const CraftDesign& design) {
  const CraftDesign d = design.name == "np2" ? design : readableEnemy(design);
  std::vector<CraftPart> parts = craftPartsBuilt(d);
  Mesh m(kTex, false);
  Image picture = craftPicture(d, kTex, scaled(d.parts.front().colour, 0.5f));
  if (d.name != "np2") {
    // The painted seams and edges stay, a little lighter, so the hull's mean stays bright.
    picture.forEach([](float, float, Rgba& c) {
      c.r = 1 - (1 - c.r) * kEnemyShadeKept;
      c.g = 1 - (1 - c.g) * kEnemyShadeKept;
      c.b = 1 - (1 - c.b) * kEnemyShadeKept;
    });
  }
  int g = m.addTexture(picture);
  auto map = [](float x, float y, float, float& s, float& t) {
    s = (x + kExtent) / (2 * kExtent);
    t = (y + kExtent) / (2 * kExtent);
  };
  for (const CraftPart& p : parts) {
    Rgba base = rgb(1, 1, 1);
    bool lit = p.style != PartStyle::Glow;
    addPrism(
        m, g, p.poly, p.z0, p.z1, p.bevel, std::min(p.bevel, (p.z1 - p.z0) * 0.5f),
        [&](float nx, float ny, float nz) { return lit ? bakedShade(base, nx, ny, nz) : base; },
        map, true);
  }
  return m;
}

// How far the shadow reaches beyond the craft's outline, in model units: a dark halo on the
// ground round the hull (the game draws it 8 units to one side), so that a craft reads against a
// bright ground as well as against a dark road.
constexpr float kShadowHalo = 9.0f;

// A dark translucent outline of the craft, grown by the halo, on a flat quad drawn on the ground
// under it.
Mesh shadowMesh(const CraftDesign& d) {
  std::vector<CraftPart> parts = craftPartsBuilt(d);
  const float extent = kExtent + kShadowHalo;
  auto toShadow = [&](const std::vector<Vec2>& poly) {
    std::vector<Vec2> out;
    for (const Vec2& v : poly)
      out.push_back({(v.x + extent) / (2 * extent) * float(kShadowTex),
                     (v.y + extent) / (2 * extent) * float(kShadowTex)});
    return out;
  };
  Image img(kShadowTex, kShadowTex, rgb(0, 0, 0, 0));
  for (const CraftPart& p : parts) img.fillPolygon(toShadow(p.poly), rgb(0, 0, 0, 1), 1.0f);
  const bool enemy = d.name != "np2";
  if (enemy) {
    // Grow the outline by about the halo, then soften its edge.
    img.blur(int(kShadowHalo * float(kShadowTex) / (2 * extent) * 0.8f));
    img.forEach([](float, float, Rgba& c) { c.a = std::min(1.0f, c.a * 3.0f); });
  }
  img.blur(1);
  img.forEach([enemy](float, float, Rgba& c) {
    c.r = c.g = c.b = 0.02f;
    c.a *= enemy ? 0.78f : 0.55f;
  });
  // Clear the border texels: the quad's edges must show nothing even with mipmaps.
  for (int i = 0; i < kShadowTex; ++i) {
    img.at(i, 0).a = img.at(i, kShadowTex - 1).a = 0;
    img.at(0, i).a = img.at(kShadowTex - 1, i).a = 0;
  }
  Mesh m(kShadowTex, true);
  int g = m.addTexture(img);
  m.sprite(g, 0, 0, 0, extent, extent);
  return m;
}

bool generateCraft(const GeneratorContext& ctx) {
  bool ok = true;
  for (const CraftDesign& d : craftDesigns()) {
    ok = writeModel(ctx, "du2\\" + d.name + ".du2", craftMesh(d)) && ok;
    ok = writeModel(ctx, "du2\\" + d.shadowName + ".du2", shadowMesh(d)) && ok;
  }
  return ok;
}

GeneratorRegistration registration("craft", generateCraft);

}  // namespace

}  // namespace hxd::contentgen
