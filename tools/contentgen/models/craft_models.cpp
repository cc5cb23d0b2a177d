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

std::vector<Vec2> toPixels(const std::vector<Vec2>& poly, int size) {
  std::vector<Vec2> out;
  for (const Vec2& v : poly) out.push_back({craftToPixel(v.x, size), craftToPixel(v.y, size)});
  return out;
}

Mesh craftMesh(const CraftDesign& d) {
  std::vector<CraftPart> parts = craftPartsBuilt(d);
  Mesh m(kTex, false);
  int g = m.addTexture(craftPicture(d, kTex, scaled(d.parts.front().colour, 0.5f)));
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

// A dark translucent outline of the craft on a flat quad, drawn on the ground under it.
Mesh shadowMesh(const CraftDesign& d) {
  std::vector<CraftPart> parts = craftPartsBuilt(d);
  Image img(kShadowTex, kShadowTex, rgb(0, 0, 0, 0));
  for (const CraftPart& p : parts)
    img.fillPolygon(toPixels(p.poly, kShadowTex), rgb(0, 0, 0, 1), 1.0f);
  img.blur(1);
  img.forEach([](float, float, Rgba& c) {
    c.r = c.g = c.b = 0.02f;
    c.a *= 0.55f;
  });
  // Clear the border texels: the quad's edges must show nothing even with mipmaps.
  for (int i = 0; i < kShadowTex; ++i) {
    img.at(i, 0).a = img.at(i, kShadowTex - 1).a = 0;
    img.at(0, i).a = img.at(kShadowTex - 1, i).a = 0;
  }
  Mesh m(kShadowTex, true);
  int g = m.addTexture(img);
  m.sprite(g, 0, 0, 0, kExtent, kExtent);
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
