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

constexpr float kExtent = 20.0f;  // the texture maps [-20, 20] in x and y
constexpr int kTex = 128;
constexpr int kShadowTex = 64;

std::vector<Vec2> hull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Vec2> h(p.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

float toPx(float v, int size) { return (v + kExtent) / (2 * kExtent) * float(size); }

std::vector<Vec2> toPixels(const std::vector<Vec2>& poly, int size) {
  std::vector<Vec2> out;
  for (const Vec2& v : poly) out.push_back({toPx(v.x, size), toPx(v.y, size)});
  return out;
}

// Every part of a design as it is built: the mirrored copies added, outlines made convex.
std::vector<CraftPart> expandedParts(const CraftDesign& d) {
  std::vector<CraftPart> out;
  for (const CraftPart& p : d.parts) {
    CraftPart a = p;
    a.poly = hull(p.poly);
    out.push_back(a);
    if (p.mirror) {
      CraftPart b = p;
      b.poly = hull(mirroredX(p.poly));
      b.stripeX = -p.stripeX;
      out.push_back(b);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const CraftPart& a, const CraftPart& b) { return a.z1 < b.z1; });
  return out;
}

void paintPart(Image& img, const CraftPart& p, uint32_t seed) {
  std::vector<Vec2> px = toPixels(p.poly, img.width());
  float ppu = float(img.width()) / (2 * kExtent);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const Vec2& v : px) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  float band = std::max(1.5f, p.bevel * ppu);
  for (int y = std::max(0, int(y0) - 2); y < std::min(img.height(), int(y1) + 3); ++y)
    for (int x = std::max(0, int(x0) - 2); x < std::min(img.width(), int(x1) + 3); ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      float d = sdPolygon(fx, fy, px);
      float cov = clamp01(0.5f - d);
      if (cov <= 0) continue;
      float u = (fx - x0) / std::max(1.0f, x1 - x0), v = (fy - y0) / std::max(1.0f, y1 - y0);
      Rgba c = p.colour;
      switch (p.style) {
        case PartStyle::Hull:
        case PartStyle::Stripe: {
          if (p.style == PartStyle::Stripe) {
            float cxp = toPx(p.stripeX, img.width());
            float w = p.stripeWidth * ppu;
            float sd = std::fabs(fx - cxp) - w / 2;
            c = mix(c, p.colour2, clamp01(0.5f - sd));
          }
          // Panel seams across the part.
          float seam = std::fmod(fy / ppu + 40.0f, 7.0f);
          if (seam < 0.45f && d < -band) c = scaled(c, 0.8f);
          float n = periodicFbm(fx / 16.0f, fy / 16.0f, 8, 3, seed);
          c = scaled(c, 0.93f + 0.14f * n);
          // Light from the upper left brightens that side of every part.
          c = scaled(c, 0.92f + 0.16f * (1 - u) * 0.5f + 0.16f * v * 0.5f);
          if (d > -band) c = scaled(c, 0.72f);
          break;
        }
        case PartStyle::Glass: {
          c = mix(p.colour, p.colour2, v);
          float streak = std::fabs((u - 0.3f) + (v - 0.6f) * 0.6f);
          if (streak < 0.08f) c = mix(c, rgb(1, 1, 1), 0.7f * (1 - streak / 0.08f));
          if (d > -1.2f) c = scaled(c, 0.5f);
          break;
        }
        case PartStyle::Engine: {
          float ring = std::fmod(fy / ppu + 40.0f, 2.5f);
          c = scaled(c, ring < 0.6f ? 0.7f : 1.0f);
          if (d > -band) c = scaled(c, 0.7f);
          // The exhaust glows at the rear end.
          float g = clamp01(1.0f - (fy - y0) / (3.0f * ppu));
          c = mix(c, p.colour2, g * 0.9f);
          break;
        }
        case PartStyle::Glow: {
          c = mix(p.colour, p.colour2, clamp01(-d / (std::min(x1 - x0, y1 - y0) * 0.5f)));
          break;
        }
      }
      img.blend(x, y, withAlpha(c, 1.0f), cov);
    }
}

Image craftTexture(const CraftDesign& d, const std::vector<CraftPart>& parts) {
  Image img(kTex, kTex, scaled(d.parts.front().colour, 0.5f));
  uint32_t seed = hash32(uint32_t(d.name.size()), uint32_t(d.name[0]), uint32_t(d.name.back()));
  for (const CraftPart& p : parts) paintPart(img, p, seed);
  float ppu = float(kTex) / (2 * kExtent);
  for (const CraftDecal& dc : d.decals) {
    float ax = toPx(dc.ax, kTex), ay = toPx(dc.ay, kTex), bx = toPx(dc.bx, kTex), by = toPx(dc.by, kTex);
    if (dc.spot) {
      img.softSpot(ax, ay, dc.width * ppu * 2.2f, withAlpha(dc.colour, 0.8f), 1.5f, true);
      img.fillCircle(ax, ay, dc.width * ppu * 0.6f, mix(dc.colour, rgb(1, 1, 1), 0.6f));
    } else {
      img.line(ax, ay, bx, by, dc.width * ppu, dc.colour);
    }
  }
  return img;
}

Mesh craftMesh(const CraftDesign& d) {
  std::vector<CraftPart> parts = expandedParts(d);
  Mesh m(kTex, false);
  int g = m.addTexture(craftTexture(d, parts));
  auto map = [](float x, float y, float, float& s, float& t) {
    s = (x + kExtent) / (2 * kExtent);
    t = (y + kExtent) / (2 * kExtent);
  };
  for (const CraftPart& p : parts) {
    Rgba base = rgb(1, 1, 1);
    bool lit = p.style != PartStyle::Glow;
    addPrism(m, g, p.poly, p.z0, p.z1, p.bevel, std::min(p.bevel, (p.z1 - p.z0) * 0.5f),
             [&](float nx, float ny, float nz) { return lit ? bakedShade(base, nx, ny, nz) : base; }, map, true);
  }
  return m;
}

// A dark translucent outline of the craft on a flat quad, drawn on the ground under it.
Mesh shadowMesh(const CraftDesign& d) {
  std::vector<CraftPart> parts = expandedParts(d);
  Image img(kShadowTex, kShadowTex, rgb(0, 0, 0, 0));
  for (const CraftPart& p : parts) img.fillPolygon(toPixels(p.poly, kShadowTex), rgb(0, 0, 0, 1), 1.0f);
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
