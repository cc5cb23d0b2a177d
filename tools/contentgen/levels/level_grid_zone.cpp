// Level 1, "GRID ZONE 1": a training arena of dark tiles ruled with glowing lines, wide lanes
// every other lattice line, low geometric blocks and open plazas; the bowl of the arena rises
// around it in the same ruled tiles.
#include <cmath>

#include "tools/contentgen/levels/level_props.h"

namespace hxd::contentgen {
namespace {

// Shared accent colour: road edges, plaza frames and the rim's light line all use it, so one
// change here retints them together.
constexpr Rgb kGlow{0.25f, 0.95f, 1.0f};

// Thin lines go in at quarter-tile spacing and the glowing line at full-tile spacing, so each
// repeat of the picture shows four small cells inside one bright frame. The pale 2-wide line comes
// after the 4-wide glow because it has to lie on top as its core.
TexImage groundTiles(int size, uint32_t seed) {
  TexImage t(size);
  t.fill(rgb(40, 56, 84));
  t.noiseShade(8, 3, 0.85f, 1.1f, seed);
  t.gridLines(size / 4, 1, rgb(72, 104, 140), 0.8f);
  t.gridLines(size, 4, kGlow, 0.9f);
  t.gridLines(size, 2, rgb(230, 255, 255), 0.8f, true, true, 1);
  t.speckle(rgb(20, 28, 36), 0.04f, 0.5f, seed + 3);
  return t;
}

// Lightens alternate squares of an 8 by 8 board. At size 256 a square is 32 pixels and its light
// patch is inset by one pixel, which leaves a dark joint between neighbours.
TexImage plazaTiles(int size, uint32_t seed) {
  TexImage t(size);
  t.fill(rgb(64, 74, 92));
  t.noiseShade(4, 2, 0.92f, 1.05f, seed);
  int q = size / 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x + y) % 2 == 0)
        t.rect(x * q + 1, y * q + 1, x * q + q - 1, y * q + q - 1, rgb(82, 96, 118), 0.8f);
  t.frame(0, 0, size, size, 3, kGlow, 0.7f);
  t.glow(size / 2.0f, size / 2.0f, size * 0.2f, kGlow, 0.35f);
  return t;
}

// The lane runs along x. At size 128, e is 32, so the glowing edges sit at 30 to 32 and 96 to 98,
// just outside the middle half.
TexImage roadStraight(int size) {
  TexImage t(size);
  t.fill(rgb(30, 34, 44));
  t.noiseShade(16, 3, 0.85f, 1.1f, 11);
  int e = size / 4;  // the lane itself is the middle half of the road
  t.rect(0, e - 2, size, e, kGlow, 0.9f);
  t.rect(0, size - e, size, size - e + 2, kGlow, 0.9f);
  t.rect(0, 0, size, 3, rgb(90, 100, 120), 0.9f);
  t.rect(0, size - 3, size, size, rgb(90, 100, 120), 0.9f);
  // Dashes at size 128 cover 16 to 48 and 80 to 112. The gap over the tile seam is then 32 pixels,
  // the same as the gap inside, so the dashes stay even when the picture repeats.
  for (int x = 0; x < size; x += size / 2)
    t.rect(x + size / 8, size / 2 - 1, x + size * 3 / 8, size / 2 + 1, rgb(240, 250, 255), 0.8f);
  return t;
}

// The frame spans 30 to 98 at size 128, the same outer limits as the glowing edges of
// roadStraight, so the lines meet where a lane enters a crossing. Change both pictures together.
TexImage roadCrossing(int size) {
  TexImage t(size);
  t.fill(rgb(34, 38, 50));
  t.noiseShade(16, 3, 0.85f, 1.1f, 12);
  t.frame(size / 4 - 2, size / 4 - 2, size * 3 / 4 + 2, size * 3 / 4 + 2, 2, kGlow, 0.9f);
  t.glow(size / 2.0f, size / 2.0f, size * 0.22f, kGlow, 0.5f);
  t.rect(size / 2 - 3, size / 2 - 3, size / 2 + 3, size / 2 + 3, rgb(255, 255, 255), 0.9f);
  for (int k = 0; k < 4; ++k) {
    int c = k * size / 4 + size / 8;
    t.rect(c - 1, 0, c + 1, 5, rgb(90, 100, 120), 0.9f);
    t.rect(0, c - 1, 5, c + 1, rgb(90, 100, 120), 0.9f);
  }
  return t;
}

// Four storeys per picture. At size 128 a storey is 32 pixels, with a dark joint on top and a
// light band from 14 to 19 below it; thin darker strokes every 16 pixels then cut the band into
// windows, so they must be drawn after it.
TexImage panelWall(int size, Rgb base, Rgb light, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(4, 2, 0.9f, 1.05f, seed);
  int floor = size / 4;
  for (int f = 0; f < 4; ++f) {
    int y = f * floor;
    t.rect(0, y, size, y + 2, scale(base, 0.6f), 0.9f);
    t.rect(0, y + floor / 2 - 2, size, y + floor / 2 + 3, light, 0.85f);
    for (int x = 0; x < size; x += size / 8)
      t.rect(x, y + floor / 2 - 2, x + 1, y + floor / 2 + 3, scale(base, 0.5f), 1);
  }
  t.bottomShade(size / 8, 0.3f);
  return t;
}

// All details are scaled from the base colour, so one function serves both the cool and the warm
// roofs. The raised square takes up a quarter of the side, 16 to 48 at size 128.
TexImage panelRoof(int size, Rgb base, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(8, 3, 0.88f, 1.08f, seed);
  t.gridLines(size / 4, 1, scale(base, 0.7f), 0.9f);
  t.rect(size / 8, size / 8, size * 3 / 8, size * 3 / 8, scale(base, 0.8f), 0.9f);
  t.frame(size / 8, size / 8, size * 3 / 8, size * 3 / 8, 1, scale(base, 1.3f), 0.9f);
  t.frame(0, 0, size, size, 2, scale(base, 1.25f), 0.8f);
  return t;
}

TexImage rimWall(int size) {
  TexImage t(size);
  t.fill(rgb(40, 48, 62));
  t.noiseShade(8, 3, 0.85f, 1.1f, 31);
  for (int x = 0; x < size; x += size / 4) t.rect(x, 0, x + 3, size, rgb(70, 84, 104), 0.9f);
  t.rect(0, size / 3, size, size / 3 + 3, kGlow, 0.9f);
  return t;
}

// The bright, nearly opaque border is set on the low x and low y edges alone; when the picture
// repeats, the next tile supplies the other two edges, and the line doesn't double in width.
TexImage glassPanel(int size) {
  TexImage t(size, true);
  t.fill(rgb(120, 220, 255));
  t.fillAlpha(0.35f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (x < 2 || y < 2) {
        t.set(x, y, rgb(200, 250, 255));
        t.setAlpha(x, y, 0.9f);
      }
  return t;
}

// Works in a fixed order: lanes, then the open start area, then terrain, then buildings, and last
// the land, roads and rim. Terrain heights depend on the lanes, and the building tests depend on
// the lanes and the open cells.
void design(LevelBuild& b) {
  LevelPlan& plan = b.plan;
  LevelRng& rng = b.rng;
  // The pictures added below have to fit these sinks: 256 for land and rim, 128 for roads and
  // buildings, 64 with alpha for upper sink 8. ModelSink::paint throws on a mismatch.
  b.makeSinks(256, 128, 256, 128, 128, {8}, 64);

  // Lanes on every other lattice line, with a few blocks merged into plazas.
  for (int j = 1; j <= 21; j += 2) plan.laneRow(j, 1, 21);
  for (int i = 1; i <= 21; i += 2) plan.laneColumn(i, 1, 21);
  plan.laneRow(1, 1, 21, true);
  // Each entry is i0, j0, i1, j1 for a stretch of lane to remove. Lanes lie two lattice steps
  // apart, so a stretch covers two segments: {5, 5, 7, 5} clears segments 5 and 6 of row 5 and
  // joins the blocks on either side.
  const int gaps[][4] = {
      {5, 5, 7, 5}, {15, 15, 15, 17}, {3, 15, 5, 15}, {17, 5, 17, 7}, {9, 17, 11, 17}};
  for (auto& g : gaps) {
    if (g[1] == g[3]) plan.laneRow(g[1], g[0], g[2], false);
    else plan.laneColumn(g[0], g[1], g[3], false);
  }
  plan.tidyLanes();

  const float sx = float(b.entry.craft[0].x), sy = float(b.entry.craft[0].y);
  // Reserves a square of 144 units around the first craft's start. It must come before any
  // building, because the wall and free-space tests consult these cells.
  plan.keepOpen(sx - 72, sy - 72, sx + 72, sy + 72);
  plan.buildTerrain();

  int ground = b.lib.add(groundTiles(256, 5));
  int plaza = b.lib.add(plazaTiles(256, 6));
  int straight = b.lib.add(roadStraight(128));
  int crossing = b.lib.add(roadCrossing(128));
  int wallA = b.lib.add(panelWall(128, rgb(210, 218, 228), rgb(60, 220, 255), 7));
  int wallB = b.lib.add(panelWall(128, rgb(236, 200, 150), rgb(255, 120, 60), 8));
  int roofA = b.lib.add(panelRoof(128, rgb(200, 210, 222), 9));
  int roofB = b.lib.add(panelRoof(128, rgb(232, 190, 140), 10));
  int rimW = b.lib.add(rimWall(256));
  int glass = b.lib.add(glassPanel(64));

  // Plazas: every parcel not built on shows the plaza tiles.
  std::vector<Parcel> parcels = b.parcels(2);
  for (const Parcel& p : parcels) {
    // The random draw is skipped when the parcel touches the reserved area, so moving the start
    // also shifts the random values used for later parcels.
    bool open = plan.keptOpen(p.x0, p.y0, p.x1, p.y1) || rng.chance(0.55f);
    if (open) {
      // Taking 0.1 off the far edge stops a parcel that ends exactly on a grid line from claiming
      // the next quad: an edge at 104 looks up 103.9 and gives quad 3, where 104 itself would give
      // 4.
      for (int qy = quadAt(p.y0); qy < quadAt(p.y1 - 0.1f) + 1; ++qy)
        for (int qx = quadAt(p.x0); qx < quadAt(p.x1 - 0.1f) + 1; ++qx)
          plan.groundKind[size_t(qy)][size_t(qx)] = 1;
      continue;
    }
    float x0 = p.x0 + 6, y0 = p.y0 + 6, x1 = p.x1 - 6, y1 = p.y1 - 6;
    // A parcel that fails here gets neither a building nor the plaza mark.
    if (!plan.freeRect(x0, y0, x1, y1, 2)) continue;
    ModelSink& s = b.lowerAt(p.cx(), p.cy());
    bool warm = rng.chance(0.25f);
    Paint wall = s.paint(warm ? wallB : wallA, {1, 1, 1}, 32, 32);
    Paint roof = s.paint(warm ? roofB : roofA, {0.8f, 0.8f, 0.8f}, 32, 32);
    float h = rng.range(12.0f, 30.0f);
    // Kind 0 needs a wide parcel and kind 1 a small one; if the size doesn't suit, the choice
    // falls through to the plain box, which is also kind 3.
    int kind = rng.below(4);
    if (kind == 0 && p.w() > 60) {
      tieredBuilding(b, s, x0, y0, x1, y1, h + 24, 3, 8, wall, roof);
    } else if (kind == 1 && p.w() < 40 && p.h() < 40) {
      roundTower(b, s, p.cx(), p.cy(), std::min(x1 - x0, y1 - y0) / 2, h + 20, 10, wall, roof);
    } else if (kind == 2) {
      float top = boxBuilding(b, s, x0, y0, x1, y1, h, wall, roof);
      s.kit().hipRoof(roof, x0 + 2, y0 + 2, x1 - 2, y1 - 2, top,
                      top + std::min(x1 - x0, y1 - y0) * 0.35f, 0);
    } else {
      boxBuilding(b, s, x0, y0, x1, y1, h, wall, roof);
    }
    // A beacon on some roofs, drawn after the craft.
    if (rng.chance(0.2f)) {
      ModelSink& u = b.upperAt(p.cx(), p.cy(), 0, 6);
      Paint pole = u.paint(roofA, {0.6f, 0.6f, 0.7f}, 8, 8);
      Paint lamp = u.paint(crossing, {1, 1, 1}, 8, 8);
      lamp.flat = true;
      // Measured from the highest ground sampled under the building. With ground at 30 and h at 20
      // the pole runs from 50 to 72 and the lamp from 72 to 76.
      float base = plan.groundMax(x0, y0, x1, y1) + h;
      u.kit().footZ = base;
      u.kit().box(pole, pole, p.cx() - 1, p.cy() - 1, base, p.cx() + 1, p.cy() + 1, base + 22);
      u.kit().box(lamp, lamp, p.cx() - 2.5f, p.cy() - 2.5f, base + 22, p.cx() + 2.5f, p.cy() + 2.5f,
                  base + 26);
    }
  }

  // Gantries over some lanes: a light frame high above the road.
  for (int n = 0; n < 10; ++n) {
    // Gives odd numbers from 1 to 19, the lines that carry lanes. Draws that land on a removed
    // segment are dropped without a retry, so there may be fewer than ten gantries.
    int i = 1 + 2 * rng.below(10), j = 1 + 2 * rng.below(10);
    if (!plan.hSeg(i, j)) continue;
    float x = latticeJunction(i) + 48, y0 = latticeJunction(j) - 14, y1 = latticeJunction(j) + 30;
    ModelSink& u = *b.upper[size_t(6 + n % 2)];
    Paint frame = u.paint(roofA, {0.7f, 0.75f, 0.85f}, 16, 16);
    bridgeDeck(b, u, x - 3, y0, x + 3, y1, 44, 3, frame, frame);
  }
  // A glass canopy over the start plaza.
  {
    ModelSink& u = *b.upper[8];
    Paint g = u.paint(glass, {1, 1, 1}, 16, 16);
    g.flat = true;
    float z = plan.groundAt(sx, sy) + 60;
    u.kit().topQuad(g, sx - 40, sy - 40, sx + 40, sy + 40, z);
    u.kit().topQuad(g, sx - 40, sy - 40, sx + 40, sy + 40, z, true);
  }

  // The position in this list is the number stored in groundKind: 0 is ground, 1 is plaza. Keep
  // the order in step with the parcel loop.
  std::vector<Paint> kinds = {b.land->paint(ground, {1, 1, 1}, 64, 64),
                              b.land->paint(plaza, {1, 1, 1}, 32, 32)};
  buildLand(b, kinds, [](float x, float y) {
    float n = tileFbm(x / 1536.0f, y / 1536.0f, 6, 3, 21);
    return Rgb{0.62f + 0.1f * n, 0.66f + 0.08f * n, 0.72f};
  });
  buildRoads(b, b.road->paint(straight), b.road->paint(crossing), {0.75f, 0.75f, 0.78f});

  RimStyle rim;
  rim.face = b.edge->paint(rimW, {1, 1, 1}, 64, 64);
  rim.slope = b.edge->paint(ground, {1, 1, 1}, 64, 64);
  // The ripple makes 12 full waves while t goes from 0 to 1, so it closes on itself, and it fades
  // in over the first 100 units to meet the flat 64 at d = 0. At d = 100 the height is 64 + 90 +
  // 11 = 165, give or take 6.
  rim.height = [](float d, float t) {
    float ripple = 6 * std::sin(t * 6.2832f * 12);
    if (d <= 0) return 64.0f;
    return 64 + d * 0.9f + d * d * 0.0011f + ripple * std::min(1.0f, d / 100);
  };
  // Darkens with distance from 0.75 to 0.5, reached at d = 400, with slightly more blue
  // throughout.
  rim.colour = [](float d, float) {
    float f = 0.75f - std::min(0.25f, d / 1600);
    return Rgb{f, f, f + 0.05f};
  };
  buildRim(b, rim);
}

// Constructing this object at static initialisation registers the generator under its name; design
// runs later, when the lambda is called.
GeneratorRegistration reg("level1", [](const GeneratorContext& ctx) {
  return generateLevel(ctx, 1, design);
});

}  // namespace
}  // namespace hxd::contentgen
