// Level 6, "ZONE 5": a fortified base in olive and sand: arched hangars, bunkers, barracks rows,
// landing pads, radar domes, fuel tanks and fences; camouflage nets hang over some roads and
// floodlight masts stand at the crossings; blast walls and scrubby hills around it.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/levels/level_props.h"
#include "tools/contentgen/levels/level_textures.h"

namespace hxd::contentgen {
namespace {

TexImage landingPad(int size, uint32_t seed) {
  TexImage t = tex::paving(size, rgb(140, 140, 132), rgb(100, 100, 96), 4, seed);
  // For size 256 the frame starts 32 pixels in and is 10 wide. The uprights of the H are centred
  // at 96 and 160 and run from 85 to 170; the crossbar spans 96 to 160, so it meets both uprights
  // at their middles without a gap.
  int m = size / 8, w = size / 24;
  t.frame(m, m, size - m, size - m, w, rgb(240, 220, 60), 0.9f);
  // An H in the middle.
  t.rect(size * 3 / 8 - w, size / 3, size * 3 / 8 + w, size * 2 / 3, rgb(245, 245, 240), 0.95f);
  t.rect(size * 5 / 8 - w, size / 3, size * 5 / 8 + w, size * 2 / 3, rgb(245, 245, 240), 0.95f);
  t.rect(size * 3 / 8, size / 2 - w, size * 5 / 8, size / 2 + w, rgb(245, 245, 240), 0.95f);
  return t;
}

TexImage camo(int size, uint32_t seed) {
  TexImage t(size);
  t.fill(rgb(96, 104, 64));
  t.noiseBlend(rgb(70, 76, 48), 3, 3, 0.55f, 0.04f, seed, 1);
  t.noiseBlend(rgb(140, 124, 84), 4, 3, 0.62f, 0.04f, seed + 1, 1);
  t.noiseShade(8, 2, 0.9f, 1.05f, seed + 2);
  return t;
}

// The runway runs along x between lattice rows 14 and 17; its picture repeats every 160 units
// and is drawn so that its centre line falls on the middle of that band.
constexpr int kRunwayFirstRow = 14, kRunwayLastRow = 17;
// With rows 14 and 17 the band runs from y 936 to y 1064, 128 units wide, with its middle at 1000.
constexpr float kRunwayY0 = 64 * kRunwayFirstRow + 40, kRunwayY1 = 64 * kRunwayLastRow - 24;

TexImage runway(int size, uint32_t seed) {
  TexImage t = tex::tarmac(size, rgb(70, 72, 70), seed);
  // Turns a world y into a pixel row of the repeating picture. For size 256 the middle 1000 leaves
  // 40 after whole repeats of 160, giving row 64; the white side lines at 944 and 1056 land on
  // rows 230 and 153. The 160 must equal the units per repeat that the strip gets in kinds.
  auto row = [&](float y) { return int(std::fmod(y, 160.0f) / 160.0f * float(size)); };
  int c = row((kRunwayY0 + kRunwayY1) / 2);
  for (int x = 0; x < size; x += size / 4)
    t.rect(x, c - 1, x + size / 8, c + 2, rgb(240, 240, 236), 0.9f);
  for (float y : {kRunwayY0 + 8, kRunwayY1 - 8})
    t.rect(0, row(y) - 1, size, row(y) + 1, rgb(240, 240, 236), 0.85f);
  for (float y : {kRunwayY0 + 3, kRunwayY1 - 3})
    t.rect(0, row(y) - 1, size, row(y) + 1, rgb(240, 200, 60), 0.7f);
  return t;
}

// Plans the roads around the runway first, then terrain, textures, parcels, fences, crossings and
// towers, and ends with land, roads and rim. Upper blocks go by fixed number: 0 nets, 1 masts, 2
// rooftop antennas, 3 watchtower cabins, 4 gantries. The {0} in makeSinks belongs to the
// see-through nets.
void design(LevelBuild& b) {
  LevelPlan& plan = b.plan;
  LevelRng& rng = b.rng;
  b.makeSinks(256, 128, 256, 128, 128, {0}, 128);

  std::vector<int> rows = pickLines(rng, 1, 22, 2, 2);
  // Rows 15 and 16 would cut through the runway, so they go, and 14 and 17 are always added as its
  // borders. A pick of {12, 14, 15, 18} ends up as {12, 14, 17, 18}: unique removes the second 14
  // and needs the sort before it.
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [](int j) { return j > kRunwayFirstRow && j < kRunwayLastRow; }),
             rows.end());
  rows.push_back(kRunwayFirstRow), rows.push_back(kRunwayLastRow);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<int> cols = pickLines(rng, 1, 22, 2, 3);
  gridNetwork(b, rows, cols, 0.1f);
  // Taxiways: only every third column road crosses the runway.
  for (size_t k = 0; k < cols.size(); ++k)
    if (k % 3 != 1) plan.laneColumn(cols[k], kRunwayFirstRow, kRunwayLastRow, false);
  // Of indexes 0 to 5 in the column list, only 1 and 4 keep their stretch between rows 14 and 17.
  // Tidying has to follow the cuts, and buildTerrain comes after both so that it sees the final
  // lanes.
  plan.tidyLanes();
  const float sx = float(b.entry.craft[0].x), sy = float(b.entry.craft[0].y);
  plan.keepOpen(sx - 60, sy - 60, sx + 60, sy + 60);
  plan.baseHeight = [](float x, float y) { return 18 + 8 * tileFbm(x / 1536, y / 1536, 3, 2, 81); };
  plan.hillHeight = [](float x, float y) { return 10 * tileFbm(x / 1536, y / 1536, 10, 2, 82); };
  plan.buildTerrain();

  int scrub = b.lib.add(tex::ground(256, rgb(118, 118, 76), rgb(150, 136, 96), rgb(80, 90, 52), 1));
  int pad = b.lib.add(landingPad(256, 2));
  int apron = b.lib.add(tex::paving(256, rgb(128, 128, 120), rgb(92, 92, 88), 4, 3));
  int strip = b.lib.add(runway(256, 20));
  int road = b.lib.add(
      tex::roadStraight(128, rgb(104, 104, 98), rgb(230, 220, 120), rgb(235, 235, 225), true, 4));
  int roadX = b.lib.add(
      tex::roadCrossing(128, rgb(104, 104, 98), rgb(230, 220, 120), rgb(235, 235, 225), 5));
  int camoT = b.lib.add(camo(128, 6));
  int hangarRoof = b.lib.add(tex::corrugated(128, rgb(104, 112, 84), 20, 7));
  int concreteW = b.lib.add(tex::plaster(128, rgb(150, 146, 132), rgb(50, 50, 46), 3, 8));
  int barracks = b.lib.add(
      tex::windows(128, rgb(130, 130, 100), rgb(50, 60, 60), rgb(240, 220, 150), 2, 6, 0.2f, 9));
  int flat = b.lib.add(tex::flatRoof(128, rgb(110, 116, 90), rgb(90, 96, 72), 10));
  int dome = b.lib.add(tex::corrugated(128, rgb(226, 226, 220), 16, 11));
  int tank = b.lib.add(tex::corrugated(128, rgb(120, 128, 96), 20, 12));
  int fence = b.lib.add(tex::stripes(128, rgb(90, 92, 80), rgb(150, 150, 140), 16));
  int steel = b.lib.add(tex::corrugated(128, rgb(90, 96, 90), 8, 13));
  int lamp = b.lib.add(tex::plaster(128, rgb(255, 250, 210), rgb(255, 250, 210), 0, 14));
  int net = b.lib.add(tex::sheet(128, rgb(84, 96, 56), 0.5f, rgb(60, 70, 40), 0, 15, true));
  int rimFace = b.lib.add(tex::masonry(256, rgb(140, 136, 124), rgb(96, 94, 86), 8, 2, 16));
  int hills =
      b.lib.add(tex::ground(256, rgb(110, 112, 70), rgb(140, 126, 86), rgb(80, 86, 50), 17));

  std::vector<Parcel> parcels = b.parcels(3, 1);
  for (const Parcel& p : parcels) {
    bool open = plan.keptOpen(p.x0, p.y0, p.x1, p.y1);
    // One roll picks the parcel's use by rising limits. Landing pads (below 0.1) and hangars
    // (below 0.4) need more than 60 units both ways; on smaller parcels those rolls fall through
    // to barracks, which then take every roll below 0.55.
    float roll = rng.unit();
    if (p.y0 >= kRunwayY0 && p.y1 <= kRunwayY1) {
      paintParcel(b, p, 3);
      continue;
    }
    if (open) {
      paintParcel(b, p, 2);
      continue;
    }
    bool big = p.w() > 60 && p.h() > 60;
    if (roll < 0.1f && big) {
      paintParcel(b, p, 1);
      continue;
    }
    float x0 = p.x0 + 5, y0 = p.y0 + 5, x1 = p.x1 - 5, y1 = p.y1 - 5;
    if (!plan.freeRect(x0, y0, x1, y1, 2)) continue;
    ModelSink& s = b.lowerAt(p.cx(), p.cy());
    if (big && roll < 0.4f) {  // hangar
      paintParcel(b, p, 2);
      bool alongX = rng.chance(0.5f);
      hangar(b, s, x0, y0, x1, y1, 10, std::min(x1 - x0, y1 - y0) * 0.35f, alongX,
             s.paint(concreteW, {1, 1, 1}, 32, 32),
             s.paint(rng.chance(0.5f) ? hangarRoof : camoT, {1, 1, 1}, 24, 24), 6);
    } else if (roll < 0.55f) {  // barracks rows
      paintParcel(b, p, 0);
      bool alongX = (x1 - x0) >= (y1 - y0);
      float across = alongX ? y1 - y0 : x1 - x0;
      int rows = std::max(1, int(across / 22));
      // The rows share the width evenly: 50 units across give 2 rows of 25, each house 19 deep
      // with 6 units between neighbours.
      float rw = across / float(rows);
      for (int r = 0; r < rows; ++r) {
        float a0 = (alongX ? y0 : x0) + rw * float(r) + 2, a1 = a0 + rw - 6;
        if (a1 - a0 < 8) continue;
        float bx0 = alongX ? x0 : a0, bx1 = alongX ? x1 : a1, by0 = alongX ? a0 : y0,
              by1 = alongX ? a1 : y1;
        // Rounds outward to multiples of 4, so a house from 107 to 126 becomes 104 to 128. The
        // 6-unit gap always holds a multiple of 4, so neighbouring rows may touch but not overlap;
        // the enlarged rectangle is tested again below.
        bx0 = std::floor(bx0 / 4) * 4, by0 = std::floor(by0 / 4) * 4, bx1 = std::ceil(bx1 / 4) * 4,
        by1 = std::ceil(by1 / 4) * 4;
        if (!plan.freeRect(bx0, by0, bx1, by1, 1)) continue;
        gableHouse(b, s, bx0, by0, bx1, by1, 9, 5, s.paint(barracks, {1, 1, 1}, 24, 16),
                   s.paint(hangarRoof, {1, 1, 1}, 16, 16), s.paint(barracks, {1, 1, 1}, 24, 16), 1);
      }
    } else if (roll < 0.67f) {  // bunker: a low concrete mound
      paintParcel(b, p, 0);
      mound(
          b, s, x0, y0, x1, y1, rng.range(14.0f, 22.0f), s.paint(camoT, {1, 1, 1}, 32, 32),
          [](float f) { return mix(rgb(150, 150, 130), rgb(220, 220, 200), f); },
          uint32_t(rng.next()), 4);
    } else if (roll < 0.77f) {  // radar dome
      paintParcel(b, p, 2);
      float r = std::min(x1 - x0, y1 - y0) / 2 - 3;
      float top = roundTower(b, s, p.cx(), p.cy(), r, 6, 10, s.paint(concreteW, {1, 1, 1}, 24, 16),
                             s.paint(flat, {1, 1, 1}, 24, 24));
      s.kit().dome(s.paint(dome, {1, 1, 1}, 24, 24), p.cx(), p.cy(), top, r, r * 0.95f, 9, 3);
    } else if (roll < 0.87f) {  // fuel tanks behind a fence
      paintParcel(b, p, 0);
      // The radius is at most 12, and less on narrow ground: 30 units give 11. As r + 3 stays
      // within half the shorter side, at least one tank position fits.
      float r = std::min(12.0f, std::min(x1 - x0, y1 - y0) / 2 - 4);
      // Tanks sit 6 units apart and 3 from the border. With r 12, 60 units hold centres at 15 and
      // 45; the 0.1 forgives rounding when the last one fits exactly.
      for (float cy = y0 + r + 3; cy + r + 3 <= y1 + 0.1f; cy += 2 * r + 6)
        for (float cx = x0 + r + 3; cx + r + 3 <= x1 + 0.1f; cx += 2 * r + 6)
          if (plan.freeRect(cx - r, cy - r, cx + r, cy + r, 1))
            roundTower(b, s, cx, cy, r, rng.range(10.0f, 16.0f), 7,
                       s.paint(tank, {1, 1, 1}, 24, 24), s.paint(flat, {1, 1, 1}, 24, 24));
    } else {  // command block with a camouflaged roof and an antenna dish on it
      paintParcel(b, p, 0);
      float top =
          boxBuilding(b, s, x0, y0, x1, y1, rng.range(16.0f, 26.0f),
                      s.paint(concreteW, {1, 1, 1}, 32, 32), s.paint(camoT, {1, 1, 1}, 32, 32));
      if (!rng.chance(0.35f)) continue;
      ModelSink& u = *b.upper[2];
      Paint dishP = u.paint(dome, {1, 1, 1}, 16, 16), mastP = u.paint(steel, {1, 1, 1}, 8, 8);
      float cx = x0 + 8, cy = y0 + 8;
      u.kit().footZ = top;
      u.kit().box(mastP, mastP, cx - 1, cy - 1, top, cx + 1, cy + 1, top + 9);
      // The dish is two nested cones that meet in a rim of radius 8 at top + 14: the first narrows
      // downward to a point at top + 9, the second forms the back from radius 0.5 at top + 8.
      u.kit().cone(dishP, cx, cy, 8, 0, top + 14, top + 9, 6);
      u.kit().cone(dishP, cx, cy, 0.5f, 8, top + 8, top + 14, 6);
      u.kit().box(mastP, mastP, x1 - 5, y1 - 5, top, x1 - 4, y1 - 4, top + 24);
    }
  }
  // Fences along some parcel edges that face a road.
  for (const Parcel& p : parcels) {
    // The chance comes first, so it is drawn for every parcel and the random sequence doesn't
    // depend on the other two tests.
    if (!rng.chance(0.3f) || plan.keptOpen(p.x0, p.y0, p.x1, p.y1) ||
        (p.y0 >= kRunwayY0 && p.y1 <= kRunwayY1))
      continue;
    ModelSink& s = b.lowerAt(p.cx(), p.cy());
    Paint f = s.paint(fence, {1, 1, 1}, 16, 16);
    if (p.roadS && plan.freeRect(p.x0 + 2, p.y0 + 1, p.x1 - 2, p.y0 + 2, 0))
      boxBuilding(b, s, p.x0 + 2, p.y0, p.x1 - 2, p.y0 + 2, 7, f, f);
    if (p.roadN && plan.freeRect(p.x0 + 2, p.y1 - 2, p.x1 - 2, p.y1 - 1, 0))
      boxBuilding(b, s, p.x0 + 2, p.y1 - 2, p.x1 - 2, p.y1, 7, f, f);
  }
  // Floodlight masts at some crossings; camouflage nets stretched over some roads.
  for (int j = 2; j < kLatticePoints - 2; ++j)
    for (int i = 2; i < kLatticePoints - 2; ++i) {
      if (!plan.junction(i, j)) continue;
      float jx = latticeJunction(i), jy = latticeJunction(j);
      bool onRunway = jy - 16 > kRunwayY0 - 20 && jy - 16 < kRunwayY1 + 4;
      if (rng.chance(0.25f) && !onRunway && plan.freeRect(jx - 16, jy - 16, jx - 12, jy - 12, 0)) {
        ModelSink& u = *b.upper[1];
        Paint head = u.paint(lamp, {1, 1, 1}, 4, 4);
        head.flat = true;
        mast(b, u, jx - 14, jy - 14, 1, 40, u.paint(steel, {1, 1, 1}, 8, 8), head, 3);
      }
      if (plan.hSeg(i, j) && rng.chance(0.12f)) {
        ModelSink& u = *b.upper[0];
        Paint n = u.paint(net, {1, 1, 1}, 24, 24);
        n.flat = true;
        float z = plan.groundAt(jx + 48, jy + 8) + 34;
        u.kit().topQuad(n, jx + 20, jy - 20, jx + 76, jy + 36, z);
        u.kit().topQuad(n, jx + 20, jy - 20, jx + 76, jy + 36, z, true);
      }
    }
  // Watchtowers on the corners of the base, gantries over a few roads.
  for (int n = 0, towers = 0; n < 400 && towers < 12; ++n) {
    // At most 400 tries for 12 towers, so the loop ends even when free ground is scarce; a
    // rejected spot uses up a try but no tower.
    float x = rng.range(60.0f, 1460.0f), y = rng.range(60.0f, 1460.0f);
    x = std::floor(x / 4) * 4, y = std::floor(y / 4) * 4;
    if (!plan.freeRect(x - 6, y - 6, x + 6, y + 6, 2) || (y > kRunwayY0 - 10 && y < kRunwayY1 + 10))
      continue;
    ModelSink& low = b.lowerAt(x, y);
    float top = boxBuilding(b, low, x - 2, y - 2, x + 2, y + 2, 30,
                            low.paint(steel, {1, 1, 1}, 8, 8), low.paint(steel, {1, 1, 1}, 8, 8));
    ModelSink& u = *b.upper[3];
    // The cabin is 12 units wide on a 4-unit leg. Setting footZ to the leg's top starts the wall
    // darkening at the cabin's own floor instead of where the last tower left it.
    u.kit().footZ = top;
    u.kit().box(u.paint(camoT, {1, 1, 1}, 16, 16), u.paint(hangarRoof, {1, 1, 1}, 16, 16), x - 6,
                y - 6, top, x + 6, y + 6, top + 7);
    u.kit().hipRoof(u.paint(hangarRoof, {1, 1, 1}, 16, 16), x - 6, y - 6, x + 6, y + 6, top + 7,
                    top + 11, 1);
    ++towers;
  }
  for (int n = 0, gantries = 0; n < 200 && gantries < 6; ++n) {
    int i = 2 + rng.below(19), j = 2 + rng.below(19);
    if (!plan.vSeg(i, j)) continue;
    ++gantries;
    ModelSink& u = *b.upper[4];
    Paint st = u.paint(steel, {1, 1, 1}, 16, 16);
    bridgeDeck(b, u, latticeJunction(i) - 18, latticeJunction(j) + 44, latticeJunction(i) + 34,
               latticeJunction(j) + 52, 42, 3, st, st);
  }

  // The numbers given to paintParcel follow this list: 0 scrub, 1 pad, 2 apron, 3 strip. The
  // strip's 160 units per repeat must stay equal to the 160 in runway(), or its lines drift off
  // the band.
  std::vector<Paint> kinds = {
      b.land->paint(scrub, {1, 1, 1}, 96, 96), b.land->paint(pad, {1, 1, 1}, 96, 96),
      b.land->paint(apron, {1, 1, 1}, 64, 64), b.land->paint(strip, {1, 1, 1}, 160, 160)};
  buildLand(b, kinds, [](float x, float y) {
    float n = tileFbm(x / 1536, y / 1536, 8, 3, 83);
    return Rgb{0.66f + 0.08f * n, 0.66f + 0.08f * n, 0.58f + 0.06f * n};
  });
  buildRoads(b, b.road->paint(road), b.road->paint(roadX), {0.66f, 0.66f, 0.64f});

  RimStyle rim;
  rim.face = b.edge->paint(rimFace, {1, 1, 1}, 64, 64);
  rim.slope = b.edge->paint(hills, {1, 1, 1}, 160, 160);
  rim.height = [](float d, float t) {
    float bumps = 50 * tileFbm(t * 4, d / 900, 10, 3, 84);
    if (d <= 0) return 44.0f;
    // The first 20 units form a level wall top at 44, matching the paler colour below. The hills
    // start with a jump: at d 100 the height is 36 + 110 + 9 = 155 plus the bumps.
    if (d < 20) return 44.0f;
    return 36 + bumps + d * 1.1f + d * d * 0.0009f;
  };
  rim.colour = [](float d, float) {
    return d < 20 ? Rgb{0.8f, 0.8f, 0.78f} : Rgb{0.7f, 0.7f, 0.64f};
  };
  buildRim(b, rim);
}

GeneratorRegistration reg("level6", [](const GeneratorContext& ctx) {
  return generateLevel(ctx, 6, design);
});

}  // namespace
}  // namespace hxd::contentgen
