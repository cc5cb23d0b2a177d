/*
 * Describes each craft as a stack of convex outlines with painted details, and turns that
 * description into final parts and a picture from above. build() fills the table on the first call
 * of craftDesigns(). craftPartsBuilt() adds the mirrored copies, reduces outlines to their hulls
 * and sorts by top height; craftPicture() paints in that order, so higher parts cover lower ones,
 * and puts the decals over everything. Shapes, heights, bevels and line widths are in model units
 * until the painting code converts them to texels.
 */
#include "tools/contentgen/models/craft_designs.h"

#include <algorithm>
#include <cmath>

namespace hxd::contentgen {

namespace {

// Many calls pass {} for colour2 just to reach the mirror argument. That is harmless for Hull,
// whose painting never reads colour2; the other styles need a real second colour.
CraftPart part(std::vector<Vec2> poly, float z0, float z1, PartStyle style, Rgba colour,
               Rgba colour2 = rgb(1, 1, 1), bool mirror = false, float bevel = 1.0f) {
  CraftPart p;
  p.poly = std::move(poly);
  p.z0 = z0;
  p.z1 = z1;
  p.style = style;
  p.colour = colour;
  p.colour2 = colour2;
  p.mirror = mirror;
  p.bevel = bevel;
  return p;
}

// The stripe runs along y, centred on x and width units across. There is no mirror argument, so a
// mirrored striped part has to set the flag afterwards, as ship5e does.
CraftPart striped(std::vector<Vec2> poly, float z0, float z1, Rgba colour, Rgba stripe, float width,
                  float x = 0) {
  CraftPart p = part(std::move(poly), z0, z1, PartStyle::Stripe, colour, stripe);
  p.stripeX = x;
  p.stripeWidth = width;
  return p;
}

CraftDecal lineDecal(float ax, float ay, float bx, float by, float w, Rgba c) {
  return {ax, ay, bx, by, w, c, false};
}
// Both ends are the same point and width carries the radius; the true at the end selects the spot
// branch in craftPicture().
CraftDecal light(float x, float y, float r, Rgba c) { return {x, y, x, y, r, c, true}; }

// Both sides of a symmetric detail.
void pair(std::vector<CraftDecal>& out, CraftDecal d) {
  // Meant for details off the centre line: one at x = 0 would land on itself and be painted twice.
  out.push_back(d);
  d.ax = -d.ax;
  d.bx = -d.bx;
  out.push_back(d);
}

// For Glass, the first colour shows at the tail end and the second at the nose end, so canopies
// brighten toward the front.
const Rgba kGlass = hex(0x0c1c3a);
const Rgba kGlassTop = hex(0x4fb0e8);
const Rgba kMetal = hex(0x50555e);
const Rgba kExhaustHot = hex(0xffb040);
const Rgba kExhaustBlue = hex(0x60d0ff);
const Rgba kRedLight = hex(0xff3020);
const Rgba kGreenLight = hex(0x30ff60);

// Parts may be listed in any height order, because craftPartsBuilt() sorts them by z1; only
// between equal tops does the order here decide which one is painted last. Mirrored parts are
// given for the +x side.
std::vector<CraftDesign> build() {
  std::vector<CraftDesign> all;

  {  // Player: a white arrowhead with blue wings and orange tips.
    CraftDesign d{"np2", "np2sh", {}, {}};
    d.parts.push_back(striped(
        {{0, 19}, {3.5f, 10}, {4.2f, -12}, {2.6f, -16}, {-2.6f, -16}, {-4.2f, -12}, {-3.5f, 10}}, 0,
        6, hex(0xe4e8ee), hex(0xff8a1c), 1.4f));
    // The wing root starts just inside the body's side, and its top of 3.5 is below the body's 6,
    // so the body covers the joint and no gap shows.
    d.parts.push_back(part({{3.6f, 6}, {17, -7}, {17, -12}, {4, -11}}, 1, 3.5f, PartStyle::Hull,
                           hex(0x2a5fd8), {}, true));
    d.parts.push_back(part({{15.5f, -5}, {18, -6.5f}, {18, -14}, {15.5f, -13}}, 1, 5,
                           PartStyle::Hull, hex(0xff8a1c), {}, true, 0.6f));
    d.parts.push_back(part({{4, -7}, {7.5f, -7}, {7.5f, -17.5f}, {4, -17.5f}}, 0.5f, 5,
                           PartStyle::Engine, kMetal, kExhaustBlue, true));
    // z0 = 6 is the top of the body, so the canopy stands on it. The same stacking is used for the
    // domes, spines and turrets below.
    d.parts.push_back(part({{0, 13}, {2.2f, 8}, {2.2f, 1}, {-2.2f, 1}, {-2.2f, 8}}, 6, 8,
                           PartStyle::Glass, kGlass, kGlassTop, false, 0.8f));
    pair(d.decals, lineDecal(6, -1, 14, -8.5f, 0.8f, hex(0xbfd8ff)));
    // Added one by one instead of through pair(), since the two wing lights differ in colour: red
    // on -x, green on +x.
    d.decals.push_back(light(-17, -9, 0.9f, kRedLight));
    d.decals.push_back(light(17, -9, 0.9f, kGreenLight));
    all.push_back(d);
  }
  {  // ne2: a red drone, octagonal body, forward claws, one glowing eye.
    CraftDesign d{"ne2", "ne2sh", {}, {}};
    d.parts.push_back(part({{6, 6}, {14, 14}, {12, 17}, {4, 10}}, 0.5f, 3, PartStyle::Hull,
                           hex(0x8a1010), {}, true));
    d.parts.push_back(part({{3, -8}, {7, -8}, {7, -16}, {3, -16}}, 0.5f, 4, PartStyle::Engine,
                           kMetal, kExhaustHot, true));
    CraftPart body = part({}, 0, 5, PartStyle::Hull, hex(0xd02424));
    body.poly = {{4.6f, 11},   {11, 4.6f},   {11, -4.6f}, {4.6f, -11},
                 {-4.6f, -11}, {-11, -4.6f}, {-11, 4.6f}, {-4.6f, 11}};
    d.parts.push_back(body);
    // Glow parts fade from the first colour at the rim to the second in the middle, and the craft
    // mesh leaves them without baked shading.
    CraftPart dome = part({{2, 5}, {5, 2}, {5, -2}, {2, -5}, {-2, -5}, {-5, -2}, {-5, 2}, {-2, 5}},
                          5, 8, PartStyle::Glow, hex(0x701010), hex(0xffe040));
    d.parts.push_back(dome);
    pair(d.decals, lineDecal(4, 9, 9, 4, 0.8f, hex(0x400000)));
    d.decals.push_back(light(0, 10, 0.9f, hex(0xffd040)));
    all.push_back(d);
  }
  {  // ne3: an orange crab with two long forward prongs and short side wings.
    CraftDesign d{"ne3", "ne3sh", {}, {}};
    d.parts.push_back(part({{5.5f, 0}, {15, -4}, {15, -9}, {5, -9}}, 1, 3, PartStyle::Hull,
                           hex(0xa04a08), {}, true));
    d.parts.push_back(part({{5, 5}, {9, 4}, {8, 19}, {6.2f, 19}}, 1, 4, PartStyle::Hull,
                           hex(0xf07a14), {}, true));
    d.parts.push_back(striped({{0, 8}, {6, 3}, {5, -11}, {-5, -11}, {-6, 3}}, 0, 6, hex(0xff9a30),
                              hex(0x402010), 1.2f));
    // An engine that spans x = 0 covers both sides already, so it is not mirrored.
    d.parts.push_back(part({{-3, -11}, {3, -11}, {3, -16}, {-3, -16}}, 0.5f, 4.5f,
                           PartStyle::Engine, kMetal, kExhaustHot));
    d.parts.push_back(part({{0, 6}, {2.2f, 2}, {-2.2f, 2}}, 6, 7.5f, PartStyle::Glass, kGlass,
                           kGlassTop, false, 0.6f));
    pair(d.decals, light(7.1f, 18, 0.8f, hex(0xffe080)));
    all.push_back(d);
  }
  {  // nsh1: a blocky olive gunship with side pods and forward guns.
    CraftDesign d{"nsh1", "nsh1_sh", {}, {}};
    d.parts.push_back(part({{11, 10}, {13, 10}, {13, 18.5f}, {11, 18.5f}}, 2, 4, PartStyle::Hull,
                           hex(0x3a3f38), {}, true, 0.5f));
    d.parts.push_back(
        part({{10, 10}, {14, 10}, {16, 6}, {16, -12}, {14, -14}, {10, -14}, {9, -12}, {9, 6}}, 0, 5,
             PartStyle::Hull, hex(0x4d6a2a), {}, true));
    d.parts.push_back(
        striped({{-5, 16}, {5, 16}, {8, 10}, {8, -12}, {5, -16}, {-5, -16}, {-8, -12}, {-8, 10}}, 0,
                6, hex(0x7a9a3a), hex(0xd8d040), 1.0f));
    d.parts.push_back(
        part({{-3, 6}, {3, 6}, {3, -2}, {-3, -2}}, 6, 9, PartStyle::Glass, kGlass, kGlassTop));
    // The pod's top of 5 is above the engine's 4, so the pod hides the engine from y = -12 to -14
    // and only the last two units show in the picture.
    d.parts.push_back(part({{10.5f, -12}, {14.5f, -12}, {14.5f, -16}, {10.5f, -16}}, 0.5f, 4,
                           PartStyle::Engine, kMetal, kExhaustHot, true));
    pair(d.decals, lineDecal(10, 4, 15, 4, 0.7f, hex(0x262e1a)));
    pair(d.decals, lineDecal(10, -4, 15, -4, 0.7f, hex(0x262e1a)));
    all.push_back(d);
  }
  {  // ship1e: a purple X with four swept blades.
    CraftDesign d{"ship1e", "ship1esh", {}, {}};
    // Two mirrored parts make the four blades: this one gives the front pair, the next one the
    // rear pair.
    d.parts.push_back(part({{2, 4}, {16, 15}, {17.5f, 13}, {4, 1}}, 1, 3.5f, PartStyle::Hull,
                           hex(0xa070e0), {}, true));
    d.parts.push_back(part({{3, -2}, {17.5f, -13}, {16, -15.5f}, {1, -6}}, 1, 3.5f, PartStyle::Hull,
                           hex(0x8050c0), {}, true));
    d.parts.push_back(striped({{0, 14}, {4.5f, 0}, {0, -13}, {-4.5f, 0}}, 0, 6, hex(0x6a2aa8),
                              hex(0xe0c8ff), 1.0f));
    d.parts.push_back(part({{0, 9}, {1.8f, 3}, {-1.8f, 3}}, 6, 7.5f, PartStyle::Glass, kGlass,
                           kGlassTop, false, 0.5f));
    pair(d.decals, light(16.5f, 14, 0.8f, hex(0xff60ff)));
    pair(d.decals, light(16.5f, -14.2f, 0.8f, hex(0xff60ff)));
    all.push_back(d);
  }
  {  // ship2e: a teal manta: a broad swept wing and a tail stinger.
    CraftDesign d{"ship2e", "ship2esh", {}, {}};
    d.parts.push_back(part({{5, 7}, {19, -6}, {17, -10}, {5, -8}}, 0.5f, 3, PartStyle::Hull,
                           hex(0x168c86), {}, true));
    // The tail narrows to 0.8 units, hence the bevel of 0.4 instead of the default 1.
    d.parts.push_back(part({{-1, -10}, {1, -10}, {0.4f, -19.5f}, {-0.4f, -19.5f}}, 1, 2.5f,
                           PartStyle::Hull, hex(0x0c4c48), {}, false, 0.4f));
    d.parts.push_back(striped({{0, 14}, {6, 6}, {6, -8}, {0, -12}, {-6, -8}, {-6, 6}}, 0, 5,
                              hex(0x24c0b4), hex(0x0a5e58), 3.0f));
    pair(d.decals, light(3, 9, 1.0f, hex(0x80fff0)));
    pair(d.decals, lineDecal(7, 2, 16, -6, 0.6f, hex(0x9ff5ec)));
    all.push_back(d);
  }
  {  // ship3e: a yellow and black trident.
    CraftDesign d{"ship3e", "ship3esh", {}, {}};
    d.parts.push_back(
        part({{-10, -4}, {10, -4}, {10, -10}, {-10, -10}}, 0, 3, PartStyle::Hull, hex(0x1c1c1c)));
    d.parts.push_back(part({{7, 16}, {9.5f, 12}, {9.5f, -8}, {7, -8}}, 1, 4.5f, PartStyle::Hull,
                           hex(0xf0c818), {}, true));
    d.parts.push_back(part({{-4, -10}, {4, -10}, {4, -17}, {-4, -17}}, 0, 5, PartStyle::Engine,
                           kMetal, kExhaustHot));
    d.parts.push_back(striped({{0, 19.5f}, {2.2f, 12}, {2.2f, -14}, {-2.2f, -14}, {-2.2f, 12}}, 1,
                              6.5f, hex(0xffe040), hex(0x202020), 0.9f));
    pair(d.decals, lineDecal(7.5f, -5.5f, 9.5f, -8.5f, 0.8f, hex(0x202020)));
    pair(d.decals, light(8.2f, 15, 0.8f, hex(0xfff0a0)));
    all.push_back(d);
  }
  {  // ship4e: a crimson diamond interceptor with a white spine.
    CraftDesign d{"ship4e", "ship4esh", {}, {}};
    // These pods and the diamond both have a top of 4, so the list order counts: the diamond comes
    // second and is painted over the pods' inner edges.
    d.parts.push_back(part({{12, 4}, {14.5f, 4}, {14.5f, -7}, {12, -7}}, 1, 4, PartStyle::Hull,
                           hex(0x6a6a70), {}, true, 0.5f));
    d.parts.push_back(
        part({{0, 18}, {12.5f, 0}, {0, -14}, {-12.5f, 0}}, 0, 4, PartStyle::Hull, hex(0xb0102c)));
    d.parts.push_back(
        striped({{0, 14}, {3, 0}, {0, -10}, {-3, 0}}, 4, 7, hex(0xf4f4f4), hex(0xb0102c), 0.8f));
    d.parts.push_back(part({{-2.5f, -12}, {2.5f, -12}, {2.5f, -17}, {-2.5f, -17}}, 0.5f, 3.5f,
                           PartStyle::Engine, kMetal, kExhaustHot));
    pair(d.decals, lineDecal(3, 12, 10, 2, 0.9f, hex(0xffffff)));
    all.push_back(d);
  }
  {  // ship5e: a navy catamaran: two hulls, a cyan deck and a glass pod.
    CraftDesign d{"ship5e", "ship5esh", {}, {}};
    d.parts.push_back(
        part({{-5, 6}, {5, 6}, {5, -8}, {-5, -8}}, 1, 4, PartStyle::Hull, hex(0x5aa8c8)));
    d.parts.push_back(striped({{5, 17}, {9, 17}, {10.5f, -12}, {8.5f, -16}, {5.5f, -16}, {4, -12}},
                              0, 6, hex(0x182c70), hex(0x40e0ff), 0.8f, 7.2f));
    // Sets the flag on the hull just added. Its stripe lies off centre at x = 7.2, and
    // craftPartsBuilt() moves the copy's stripe to -7.2.
    d.parts.back().mirror = true;
    d.parts.push_back(part({{-2.5f, 10}, {2.5f, 10}, {2.5f, -4}, {-2.5f, -4}}, 4, 7.5f,
                           PartStyle::Glass, kGlass, kGlassTop));
    d.parts.push_back(part({{5.5f, -13}, {9, -13}, {9, -17.5f}, {5.5f, -17.5f}}, 0.5f, 4.5f,
                           PartStyle::Engine, kMetal, kExhaustBlue, true));
    pair(d.decals, light(7, 16, 0.8f, hex(0x80f0ff)));
    all.push_back(d);
  }
  {  // ship6e: a magenta ring round a bright core.
    CraftDesign d{"ship6e", "ship6esh", {}, {}};
    const float pi = 3.14159265f;
    // A part is always convex and cannot have a hole, so the ring is made of eight separate
    // blocks. Each spans 40 of its 45 degrees, leaving 5 degree gaps. Block k = 2 is centred on 90
    // degrees, the nose, and its paler colour marks the front.
    for (int k = 0; k < 8; ++k) {
      float a0 = (float(k) * 45 - 20) * pi / 180, a1 = (float(k) * 45 + 20) * pi / 180;
      float ri = 11, ro = 16.5f;
      CraftPart seg = part({{ri * std::cos(a0), ri * std::sin(a0)},
                            {ro * std::cos(a0), ro * std::sin(a0)},
                            {ro * std::cos(a1), ro * std::sin(a1)},
                            {ri * std::cos(a1), ri * std::sin(a1)}},
                           0, 4, PartStyle::Hull, k == 2 ? hex(0xffa0f0) : hex(0xc020a8));
      d.parts.push_back(seg);
    }
    // Four spokes on the diagonals, 2 * w = 2.4 units wide; (-sa, ca) is the sideways direction.
    // They run from radius 4, inside the core, to 11.5, inside the ring, and their top of 2.5 is
    // below both, so both ends are hidden.
    for (int k = 0; k < 4; ++k) {
      float a = (float(k) * 90 + 45) * pi / 180, ca = std::cos(a), sa = std::sin(a);
      float w = 1.2f;
      d.parts.push_back(part({{4 * ca - w * sa, 4 * sa + w * ca},
                              {11.5f * ca - w * sa, 11.5f * sa + w * ca},
                              {11.5f * ca + w * sa, 11.5f * sa - w * ca},
                              {4 * ca + w * sa, 4 * sa - w * ca}},
                             1, 2.5f, PartStyle::Hull, hex(0x60104c), {}, false, 0.4f));
    }
    d.parts.push_back(part({{2, 5}, {5, 2}, {5, -2}, {2, -5}, {-2, -5}, {-5, -2}, {-5, 2}, {-2, 5}},
                           0, 7, PartStyle::Glow, hex(0xa01080), hex(0xfff0ff)));
    d.decals.push_back(light(0, 14, 1.0f, hex(0xffd0ff)));
    all.push_back(d);
  }
  {  // ship7e: a black bat wing with red spikes and red eyes.
    CraftDesign d{"ship7e", "ship7esh", {}, {}};
    d.parts.push_back(part({{3, 4}, {17, 3}, {19.5f, -4}, {3, -7}}, 0.5f, 3, PartStyle::Hull,
                           hex(0x262630), {}, true));
    // The spikes' top of 2.5 is below the wing's 3, so the wing covers their roots and they seem
    // to grow out of its rear edge.
    d.parts.push_back(part({{9.5f, -4}, {12, -4}, {11, -14.5f}}, 0.5f, 2.5f, PartStyle::Hull,
                           hex(0xc01818), {}, true, 0.5f));
    d.parts.push_back(part({{15, -3}, {17.5f, -3}, {17.8f, -12}}, 0.5f, 2.5f, PartStyle::Hull,
                           hex(0xc01818), {}, true, 0.5f));
    d.parts.push_back(striped({{0, 13}, {3.2f, 4}, {3.2f, -10}, {0, -14}, {-3.2f, -10}, {-3.2f, 4}},
                              0, 6, hex(0x3a3a46), hex(0xc01818), 0.8f));
    pair(d.decals, light(1.4f, 9, 0.8f, hex(0xff2020)));
    pair(d.decals, lineDecal(4, 1, 17, 0, 0.6f, hex(0x70101a)));
    all.push_back(d);
  }
  {  // ship8e: a long gold dreadnought with brown wings and two turrets.
    CraftDesign d{"ship8e", "ship8esh", {}, {}};
    d.parts.push_back(part({{7, 4}, {18, -4}, {18, -12}, {7, -12}}, 1, 4, PartStyle::Hull,
                           hex(0x6a4420), {}, true));
    d.parts.push_back(part({{16.5f, -1}, {19.5f, -1}, {19.5f, -14}, {16.5f, -14}}, 1, 6,
                           PartStyle::Hull, hex(0xd8a830), {}, true, 0.6f));
    // This outline uses the whole design range in y: -20 and 20 map exactly to the two edges of
    // the picture, so a longer hull would be cut off.
    d.parts.push_back(
        striped({{-4, 20}, {4, 20}, {7, 10}, {7, -16}, {4, -20}, {-4, -20}, {-7, -16}, {-7, 10}}, 0,
                7, hex(0xe0b440), hex(0x6a4420), 1.6f));
    d.parts.push_back(part(regularPolygon(8, 2.8f, 22.5f, 0, 9), 7, 9.5f, PartStyle::Hull,
                           hex(0x403020), {}, false, 0.6f));
    d.parts.push_back(part(regularPolygon(8, 2.8f, 22.5f, 0, -7), 7, 9.5f, PartStyle::Hull,
                           hex(0x403020), {}, false, 0.6f));
    // The gun barrels are paint only, without geometry. They lie on x = 0, so they are pushed once
    // instead of through pair().
    d.decals.push_back(lineDecal(0, 9, 0, 14, 0.9f, hex(0x202020)));
    d.decals.push_back(lineDecal(0, -7, 0, -2, 0.9f, hex(0x202020)));
    pair(d.decals, light(18, -13, 0.8f, hex(0xffe070)));
    all.push_back(d);
  }
  return all;
}

// Convex hull by the monotone chain method, returned counterclockwise. Needs at least one point,
// because the second loop starts from p.size() - 1.
std::vector<Vec2> hull(std::vector<Vec2> p) {
  // Both passes rely on this order, by x and then by y.
  std::sort(p.begin(), p.end(),
            [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Vec2> h(p.size() * 2);
  size_t k = 0;
  // Lower chain: a point is dropped when the turn through it is not strictly to the left. For
  // (0,0), (1,0), (2,0) the cross product is 0, so the middle point goes, as do duplicates.
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Upper chain, walking back from the second last point. t keeps the pops from eating into the
  // finished lower chain.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The upper chain ends on the starting point again, so the last entry is removed; a single point
  // is kept.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// At size 128, x = 0 becomes (0 + 20) / 40 * 128 = 64.
std::vector<Vec2> toPixels(const std::vector<Vec2>& poly, int size) {
  std::vector<Vec2> out;
  for (const Vec2& v : poly) out.push_back({craftToPixel(v.x, size), craftToPixel(v.y, size)});
  return out;
}

// Visits the texels around the part's bounding box and shades each by its signed distance d to the
// outline, which is negative inside. Expects p as craftPartsBuilt() returns it.
void paintPart(Image& img, const CraftPart& p, uint32_t seed) {
  std::vector<Vec2> px = toPixels(p.poly, img.width());
  // Texels per model unit: 128 / 40 = 3.2 for a 128 texel picture.
  float ppu = float(img.width()) / (2 * kCraftExtent);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const Vec2& v : px) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  // Width of the dark rim. The floor of 1.5 texels keeps it visible on small bevels: 0.4 * 3.2 =
  // 1.28 is raised to 1.5.
  float band = std::max(1.5f, p.bevel * ppu);
  // The margin leaves room for the soft edge outside the outline, and the clamps keep parts near
  // the border inside the image.
  for (int y = std::max(0, int(y0) - 2); y < std::min(img.height(), int(y1) + 3); ++y)
    for (int x = std::max(0, int(x0) - 2); x < std::min(img.width(), int(x1) + 3); ++x) {
      float fx = x + 0.5f, fy = y + 0.5f;
      float d = sdPolygon(fx, fy, px);
      // Gives a one texel soft edge: d = -0.5 is fully covered, 0 is half covered, 0.5 and beyond
      // is skipped.
      float cov = clamp01(0.5f - d);
      if (cov <= 0) continue;
      // Position within the part's box: u from left to right, v from tail to nose. The floor of
      // one texel avoids dividing by zero on very thin parts.
      float u = (fx - x0) / std::max(1.0f, x1 - x0), v = (fy - y0) / std::max(1.0f, y1 - y0);
      Rgba c = p.colour;
      switch (p.style) {
        case PartStyle::Hull:
        case PartStyle::Stripe: {
          // The stripe is mixed in first, so that seams, grain, light and rim fall across it like
          // the rest of the hull.
          if (p.style == PartStyle::Stripe) {
            float cxp = craftToPixel(p.stripeX, img.width());
            float w = p.stripeWidth * ppu;
            float sd = std::fabs(fx - cxp) - w / 2;
            c = mix(c, p.colour2, clamp01(0.5f - sd));
          }
          // Panel seams across the part.
          float seam = std::fmod(fy / ppu + 40.0f, 7.0f);
          // Seams depend on the position in the picture, not in the part, so they line up across
          // neighbouring parts. The offset of 40 puts them at y = -18, -11, -4 and so on, every 7
          // units; the test on d keeps them off the rim.
          if (seam < 0.45f && d < -band) c = scaled(c, 0.8f);
          float n = periodicFbm(fx / 16.0f, fy / 16.0f, 8, 3, seed);
          // A noise value of 0.5 leaves the colour as it is: 0.93 + 0.07 = 1.
          c = scaled(c, 0.93f + 0.14f * n);
          // Light from the upper left brightens that side of every part.
          c = scaled(c, 0.92f + 0.16f * (1 - u) * 0.5f + 0.16f * v * 0.5f);
          if (d > -band) c = scaled(c, 0.72f);
          break;
        }
        case PartStyle::Glass: {
          c = mix(p.colour, p.colour2, v);
          // A slanted reflection through u = 0.3, v = 0.6: strongest on its centre line, gone at a
          // distance of 0.08.
          float streak = std::fabs((u - 0.3f) + (v - 0.6f) * 0.6f);
          if (streak < 0.08f) c = mix(c, rgb(1, 1, 1), 0.7f * (1 - streak / 0.08f));
          if (d > -1.2f) c = scaled(c, 0.5f);
          break;
        }
        case PartStyle::Engine: {
          float ring = std::fmod(fy / ppu + 40.0f, 2.5f);
          // Dark rings 0.6 units wide, repeating every 2.5 units along the engine.
          c = scaled(c, ring < 0.6f ? 0.7f : 1.0f);
          if (d > -band) c = scaled(c, 0.7f);
          // The exhaust glows at the rear end.
          float g = clamp01(1.0f - (fy - y0) / (3.0f * ppu));
          // g falls from 1 at the tail edge to 0 three units further forward. Mixing after the rim
          // was darkened keeps the exhaust bright right up to the edge.
          c = mix(c, p.colour2, g * 0.9f);
          break;
        }
        case PartStyle::Glow: {
          // Depth inside the outline divided by half the shorter side of the box. The ship6e core
          // is about 4.95 units deep in a 10 unit box, so its middle reaches 0.99, almost pure
          // colour2.
          c = mix(p.colour, p.colour2, clamp01(-d / (std::min(x1 - x0, y1 - y0) * 0.5f)));
          break;
        }
      }
      img.blend(x, y, withAlpha(c, 1.0f), cov);
    }
}

}  // namespace

// Both the picture and the meshes are made from this list, which keeps the paint lined up with the
// geometry. Copies keep mirror = true, so do not run the result through here again.
std::vector<CraftPart> craftPartsBuilt(const CraftDesign& d) {
  std::vector<CraftPart> out;
  for (const CraftPart& p : d.parts) {
    CraftPart a = p;
    a.poly = hull(p.poly);
    out.push_back(a);
    if (p.mirror) {
      CraftPart b = p;
      // The hull is taken after mirroring, so the copy ends up counterclockwise as well.
      b.poly = hull(mirroredX(p.poly));
      b.stripeX = -p.stripeX;
      out.push_back(b);
    }
  }
  // Stable, so parts with equal tops keep their order from the design and the picture does not
  // depend on the sort.
  std::stable_sort(out.begin(), out.end(),
                   [](const CraftPart& a, const CraftPart& b) { return a.z1 < b.z1; });
  return out;
}

Image craftPicture(const CraftDesign& d, int size, const Rgba& background) {
  const int kTex = size;
  Image img(kTex, kTex, background);
  std::vector<CraftPart> parts = craftPartsBuilt(d);
  // Derived from the name, which must not be empty, so each run paints the same grain. Only the
  // length and the first and last letters count: ship1e to ship8e share one seed.
  uint32_t seed = hash32(uint32_t(d.name.size()), uint32_t(d.name[0]), uint32_t(d.name.back()));
  for (const CraftPart& p : parts) paintPart(img, p, seed);
  float ppu = float(kTex) / (2 * kCraftExtent);
  // Decals come after all parts and carry no height, so no part can hide them.
  for (const CraftDecal& dc : d.decals) {
    float ax = craftToPixel(dc.ax, kTex), ay = craftToPixel(dc.ay, kTex),
          bx = craftToPixel(dc.bx, kTex), by = craftToPixel(dc.by, kTex);
    if (dc.spot) {
      // A wide halo first, then a small whitened core on top. For a light of 0.9 at 3.2 texels per
      // unit, the sizes are about 6.3 and 1.7 texels.
      img.softSpot(ax, ay, dc.width * ppu * 2.2f, withAlpha(dc.colour, 0.8f), 1.5f, true);
      img.fillCircle(ax, ay, dc.width * ppu * 0.6f, mix(dc.colour, rgb(1, 1, 1), 0.6f));
    } else {
      img.line(ax, ay, bx, by, dc.width * ppu, dc.colour);
    }
  }
  return img;
}

const std::vector<CraftDesign>& craftDesigns() {
  // Built once, on first use. The language makes this initialisation thread-safe, which matters
  // because contentgen runs its parts on several threads; the reference stays valid afterwards.
  static const std::vector<CraftDesign> designs = build();
  return designs;
}

}  // namespace hxd::contentgen
