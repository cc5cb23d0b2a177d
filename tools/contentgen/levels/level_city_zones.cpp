// Levels 9 and 10, "CITY ZONE 1" and "CITY ZONE 2": a modern city of office towers, glass
// curtain walls and mid-rise blocks on a regular street grid with parks and plazas, skybridges and
// rooftop masts; the second zone is the downtown core: denser and taller, darker glass, neon, and
// elevated roads crossing over the streets. A wall of towers stands around both.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/levels/level_props.h"
#include "tools/contentgen/levels/level_textures.h"

namespace hxd::contentgen {
namespace {

// Both city levels come from one generator, design, and differ in the CityStyle values that
// cityOne and cityTwo pass to it. It lays the streets and terrain first, registers the textures,
// then turns parcels one by one into parks, plazas, towers or mid-rise blocks. The footprints and
// roof heights of those buildings are collected on the way, because the skybridges are found
// afterwards by comparing them. Elevated roads follow the buildings, so that their piers can avoid
// occupied ground. Land, roads and the surrounding skyline close the build, and random choices
// throughout draw on the shared b.rng.
struct CityStyle {
  int level;
  float openChance;   // parcels left as parks or plazas
  float parkRadius;   // a central park of this radius (0 for none)
  // This is added to openChance and compared with the same roll, so it is a share of parcels
  // overall, not of those left over. With 0.16 and 0.3, a roll from 0.16 up to 0.46 asks for a
  // tower.
  float towerChance;  // parcels with a tower rather than mid-rise blocks
  // Tower heights include the podium: the shaft adds the chosen height less 10, so the minimum
  // must stay above 10.
  float towerMin, towerMax;
  float midMin, midMax;
  float drop;    // lane runs dropped
  int elevated;  // elevated road spans
  Rgb glassA, glassB, concrete, asphalt;
  // Besides lit windows and neon this also makes roof masts likelier and raises the foot of the
  // surrounding skyline from 80 to 110.
  bool night;  // lit windows and neon signs
};

void design(LevelBuild& b, const CityStyle& cs) {
  LevelPlan& plan = b.plan;
  LevelRng& rng = b.rng;
  // Upper blocks: 0..4 rooftop masts and plant by district, 5 skybridges, 6 and 7 elevated roads
  // or billboards, 8 glass canopies (translucent).
  b.makeSinks(256, 128, 256, 128, 128, {8}, 64);

  gridNetwork(b, pickLines(rng, 1, 22, 2, 2), pickLines(rng, 1, 22, 2, 2), cs.drop);
  const float sx = float(b.entry.craft[0].x), sy = float(b.entry.craft[0].y);
  // A square of 120 units round the first craft's start is reserved before the terrain is built;
  // the parcel loop asks keptOpen and puts no building there.
  plan.keepOpen(sx - 60, sy - 60, sx + 60, sy + 60);
  plan.buildTerrain();

  int pavement =
      b.lib.add(tex::paving(256, scale(cs.concrete, 1.05f), scale(cs.concrete, 0.75f), 8, 1));
  int park = b.lib.add(tex::grass(256, rgb(80, 130, 64), 2));
  int plaza = b.lib.add(tex::paving(256, rgb(190, 180, 170), rgb(140, 130, 122), 4, 3));
  int road = b.lib.add(
      tex::roadStraight(128, cs.asphalt, rgb(230, 230, 226), rgb(240, 240, 236), true, 4));
  TexImage cross = tex::roadCrossing(128, cs.asphalt, rgb(230, 230, 226), rgb(240, 240, 236), 5);
  for (int k = 0; k < 6; ++k) {  // zebra crossings on the four sides
    // Bars are 6 wide with gaps of 5: k = 0 starts at 38 and k = 5 at 93, so the stripes cover 38
    // to 99. The bands 4..22 and 106..124 mirror each other in the 128-pixel image.
    int c = 128 / 4 + 6 + k * 11;
    cross.rect(c, 4, c + 6, 22, rgb(236, 236, 232), 0.85f);
    cross.rect(c, 106, c + 6, 124, rgb(236, 236, 232), 0.85f);
    cross.rect(4, c, 22, c + 6, rgb(236, 236, 232), 0.85f);
    cross.rect(106, c, 124, c + 6, rgb(236, 236, 232), 0.85f);
  }
  // The image is moved into the library, so painting on it has to be finished by this point.
  int roadX = b.lib.add(std::move(cross));
  float lit = cs.night ? 0.55f : 0.12f;
  int glass[3] = {b.lib.add(tex::curtainWall(128, cs.glassA, rgb(60, 66, 76), 8, 8, 6)),
                  b.lib.add(tex::curtainWall(128, cs.glassB, rgb(190, 190, 196), 6, 4, 7)),
                  b.lib.add(tex::windows(128, rgb(190, 186, 176), scale(cs.glassA, 0.8f),
                                         rgb(255, 236, 170), 6, 6, lit, 8))};
  int mid[3] = {b.lib.add(tex::windows(128, rgb(170, 120, 96), rgb(70, 80, 96), rgb(255, 230, 160),
                                       4, 4, lit, 9)),
                b.lib.add(tex::windows(128, rgb(200, 196, 186), rgb(60, 74, 90), rgb(255, 230, 160),
                                       4, 5, lit, 10)),
                b.lib.add(tex::windows(128, rgb(150, 156, 164), rgb(50, 60, 76), rgb(255, 230, 160),
                                       4, 6, lit, 11, true))};
  int roofT = b.lib.add(tex::flatRoof(128, rgb(120, 122, 126), rgb(170, 170, 172), 12));
  int roofDark = b.lib.add(tex::flatRoof(128, rgb(70, 74, 80), rgb(120, 124, 130), 13));
  int helipad = b.lib.add(tex::flatRoof(128, rgb(90, 94, 100), rgb(240, 200, 40), 14));
  int steel = b.lib.add(tex::corrugated(128, rgb(150, 154, 160), 6, 15));
  int leaves = b.lib.add(tex::foliage(128, rgb(56, 110, 56), rgb(100, 150, 70), 16));
  int bark = b.lib.add(tex::timber(128, rgb(90, 70, 54), false, 17));
  int deck = b.lib.add(tex::roadStraight(128, scale(cs.asphalt, 1.1f), rgb(230, 230, 226),
                                         rgb(240, 200, 60), false, 18));
  int neon[3] = {b.lib.add(tex::stripes(128, rgb(255, 60, 160), rgb(255, 140, 220), 2)),
                 b.lib.add(tex::stripes(128, rgb(40, 220, 255), rgb(160, 250, 255), 2)),
                 b.lib.add(tex::stripes(128, rgb(255, 200, 40), rgb(255, 240, 150), 2))};
  int canopy = b.lib.add(tex::sheet(64, rgb(150, 200, 230), 0.4f, rgb(220, 230, 240), 4, 19));
  int rimFace = b.lib.add(tex::curtainWall(256, cs.glassA, rgb(70, 74, 84), 16, 16, 20));
  int rimTop = b.lib.add(tex::windows(256, rgb(110, 110, 116), scale(cs.glassB, 0.8f),
                                      rgb(255, 230, 160), 16, 16, lit, 21));

  // Mid-rise blocks are recorded here as well as towers, so a skybridge may join either sort.
  struct Tower {
    float x0, y0, x1, y1, top;
  };
  std::vector<Tower> towers;
  std::vector<Parcel> parcels = b.parcels(3, 1);
  for (const Parcel& p : parcels) {
    bool open = plan.keptOpen(p.x0, p.y0, p.x1, p.y1);
    float roll = rng.unit();
    float px = p.cx() - 640, py = p.cy() - 960;  // the park lies north-west of the middle
    // The parcel's centre alone decides, so a parcel on the rim of the park is wholly in or wholly
    // out.
    bool inPark = cs.parkRadius > 0 && px * px + py * py < cs.parkRadius * cs.parkRadius;
    if (open || inPark || roll < cs.openChance) {
      // A kept-open parcel outside the park is always paved, and the tests below then give it
      // neither trees nor a canopy.
      bool green = inPark || (!open && rng.chance(0.6f));
      // The kind number is an index into the kinds vector near the end: 0 pavement, 1 park grass,
      // 2 plaza. Reordering that vector means changing these calls too.
      paintParcel(b, p, green ? 1 : 2);
      if (green) {
        // One tree is tried for each 1100 square units, and at least one: a parcel of 64 by 48
        // gives 3072 / 1100, so 2. Occupied spots are skipped without another try, which makes n
        // an upper limit.
        int n = std::max(1, int(p.w() * p.h() / 1100));
        for (int k = 0; k < n; ++k) {
          float cx = rng.range(p.x0 + 10, p.x1 - 10), cy = rng.range(p.y0 + 10, p.y1 - 10);
          if (!plan.freeRect(cx - 3, cy - 3, cx + 3, cy + 3, 3)) continue;
          ModelSink& low = b.lowerAt(cx, cy);
          ModelSink& up = b.upperAt(cx, cy, 0, 5);
          roundTree(b, low, up, cx, cy, rng.range(6.0f, 9.0f), rng.range(14.0f, 20.0f),
                    low.paint(bark, {1, 1, 1}, 8, 8), up.paint(leaves, {1, 1, 1}, 12, 12));
        }
      } else if (!open && rng.chance(0.5f) && p.w() > 40 && p.h() > 40) {
        ModelSink& u = *b.upper[8];
        Paint c = u.paint(canopy, {1, 1, 1}, 16, 16);
        c.flat = true;
        float z = plan.groundAt(p.cx(), p.cy()) + 30;
        u.kit().topQuad(c, p.x0 + 6, p.y0 + 6, p.x1 - 6, p.y1 - 6, z);
        // The same quad is added again with the flag that the skybridges use for their underside,
        // so the thin sheet has a face below as well as above.
        u.kit().topQuad(c, p.x0 + 6, p.y0 + 6, p.x1 - 6, p.y1 - 6, z, true);
      }
      continue;
    }
    paintParcel(b, p, 0);
    float x0 = p.x0 + 4, y0 = p.y0 + 4, x1 = p.x1 - 4, y1 = p.y1 - 4;
    // The paving is already down, so a parcel that fails here remains an empty paved lot.
    if (!plan.freeRect(x0, y0, x1, y1, 2)) continue;
    ModelSink& s = b.lowerAt(p.cx(), p.cy());
    // A parcel that rolls a tower but is 40 or less on a side falls through to the mid-rise branch
    // instead of staying empty.
    if (roll < cs.openChance + cs.towerChance && p.w() > 40 && p.h() > 40) {
      // A tower: a podium and a shaft, sometimes stepped back.
      int g = rng.below(3);
      float h = rng.range(cs.towerMin, cs.towerMax);
      Paint wall = s.paint(glass[g], {1, 1, 1}, g == 0 ? 32 : 24, g == 0 ? 40 : 30);
      Paint roof = s.paint(rng.chance(0.2f) ? helipad : roofDark, {1, 1, 1}, x1 - x0, y1 - y0);
      float podium = boxBuilding(b, s, x0, y0, x1, y1, 10, s.paint(mid[1], {1, 1, 1}, 24, 20),
                                 s.paint(roofT, {1, 1, 1}, 32, 32));
      // The setback is 15% of the shorter side, rounded down to a multiple of 4: a side of 56
      // gives 8.4 and so 8.
      float inset = std::floor(std::min(x1 - x0, y1 - y0) * 0.15f / 4) * 4;
      float top = podium;
      int tiers = rng.chance(0.4f) ? 2 : 1;
      float ax0 = x0 + inset, ay0 = y0 + inset, ax1 = x1 - inset, ay1 = y1 - inset;
      for (int t = 0; t < tiers; ++t) {
        // Tier tops divide the height above the podium evenly. With h = 90, a podium top at 10 and
        // two tiers, the first ends at 50 and the second at 90.
        float z1 = podium + (h - 10) * float(t + 1) / float(tiers);
        // footZ stays set in the sink's kit, so each raised part sets it to its own base before it
        // is drawn.
        s.kit().footZ = top;
        s.kit().box(wall, roof, ax0, ay0, top, ax1, ay1, z1);
        top = z1;
        // Sides here exceed 32 and the first setback leaves more than 24, so a second tier, 12
        // narrower, still has a positive width.
        ax0 += 6, ay0 += 6, ax1 -= 6, ay1 -= 6;
      }
      towers.push_back({x0 + inset, y0 + inset, x1 - inset, y1 - inset, top});
      if (rng.chance(cs.night ? 0.9f : 0.5f)) {  // mast or plant on the roof
        ModelSink& u = b.upperAt(p.cx(), p.cy(), 0, 5);
        Paint st = u.paint(steel, {1, 1, 1}, 8, 8);
        u.kit().footZ = top;
        if (rng.chance(0.5f)) {
          u.kit().box(st, st, p.cx() - 1, p.cy() - 1, top, p.cx() + 1, p.cy() + 1, top + 26);
        } else {
          u.kit().box(st, u.paint(roofT, {0.8f, 0.8f, 0.8f}, 8, 8), p.cx() - 7, p.cy() - 5, top,
                      p.cx() + 7, p.cy() + 5, top + 5);
        }
      }
      if (cs.night && rng.chance(0.75f)) {  // a neon band round the podium
        ModelSink& u = *b.upper[size_t(6 + rng.below(2))];
        Paint n = u.paint(neon[rng.below(3)], {1, 1, 1}, 16, 4);
        n.flat = true;
        u.kit().footZ = podium;
        // The strips lie on the low-y and high-y sides, half a unit clear of the podium so that
        // they don't share a plane with its walls. Their ends follow the podium's outline in one
        // direction, hence the swapped x order in the second call.
        u.kit().wall(n, x0 - 0.5f, y0 - 0.5f, x1 + 0.5f, y0 - 0.5f, podium - 4, podium - 1);
        u.kit().wall(n, x1 + 0.5f, y1 + 0.5f, x0 - 0.5f, y1 + 0.5f, podium - 4, podium - 1);
      }
    } else {
      // Mid-rise blocks, one or two to the parcel.
      bool alongX = (x1 - x0) >= (y1 - y0);
      bool two = (alongX ? x1 - x0 : y1 - y0) > 56;
      // The cut is the middle rounded down to a multiple of 4, with 4 taken off on either side for
      // an alley of 8. From x0 = 104 to x1 = 172 it falls at 136, and the blocks end at 132 and
      // begin at 140.
      float cut = alongX ? std::floor((x0 + x1) / 8) * 4 : std::floor((y0 + y1) / 8) * 4;
      for (int k = 0; k < (two ? 2 : 1); ++k) {
        float bx0 = x0, by0 = y0, bx1 = x1, by1 = y1;
        if (two) {
          // The conditional picks which edge to assign: the first block loses its far edge, the
          // second its near one.
          if (alongX) (k == 0 ? bx1 : bx0) = cut + (k == 0 ? -4.0f : 4.0f);
          else (k == 0 ? by1 : by0) = cut + (k == 0 ? -4.0f : 4.0f);
        }
        if (!plan.freeRect(bx0, by0, bx1, by1, 1)) continue;
        float top = boxBuilding(b, s, bx0, by0, bx1, by1, rng.range(cs.midMin, cs.midMax),
                                s.paint(mid[rng.below(3)], {1, 1, 1}, 24, 20),
                                s.paint(roofT, {1, 1, 1}, 32, 32));
        towers.push_back({bx0, by0, bx1, by1, top});
      }
    }
  }
  // Glass canopies over some crossings.
  for (int j = 2; j < kLatticePoints - 2; ++j)
    for (int i = 2; i < kLatticePoints - 2; ++i) {
      if (!plan.junction(i, j) || !rng.chance(0.04f)) continue;
      ModelSink& u = *b.upper[8];
      Paint c = u.paint(canopy, {1, 1, 1}, 16, 16);
      c.flat = true;
      // Adding 8 to the junction gives the middle of the crossing, so the square from -8 to +24 is
      // centred on it and 32 wide.
      float jx = latticeJunction(i), jy = latticeJunction(j),
            z = plan.groundAt(jx + 8, jy + 8) + 44;
      u.kit().topQuad(c, jx - 8, jy - 8, jx + 24, jy + 24, z);
      u.kit().topQuad(c, jx - 8, jy - 8, jx + 24, jy + 24, z, true);
    }
  // Skybridges between neighbouring buildings across a street.
  int bridges = 0;
  for (size_t m = 0; m < towers.size() && bridges < 30; ++m)
    for (size_t n = 0; n < towers.size() && bridges < 30; ++n) {
      const Tower &a = towers[m], &c = towers[n];
      float gap = c.x0 - a.x1;
      // More than 14 units of shared frontage leaves at least 3 on either side of a bridge 8 wide.
      bool overlap = std::min(a.y1, c.y1) - std::max(a.y0, c.y0) > 14;
      if (!(overlap && gap > 30 && gap < 56) || !rng.chance(0.25f)) continue;
      // The bridge roof sits 8 below the lower of the two tops. Tops of 90 and 52 give z = 44 and
      // a body from 38 to 44; a lower top under 48 gives no bridge.
      float z = std::min(a.top, c.top) - 8;
      if (z < 40) continue;
      float cy = (std::max(a.y0, c.y0) + std::min(a.y1, c.y1)) / 2;
      ModelSink& u = *b.upper[5];
      Paint w = u.paint(glass[1], {1, 1, 1}, 16, 16), r = u.paint(roofT, {1, 1, 1}, 16, 16);
      u.kit().footZ = z - 6;
      u.kit().box(w, r, a.x1, cy - 4, z - 6, c.x0, cy + 4, z);
      u.kit().topQuad(w, a.x1, cy - 4, c.x0, cy + 4, z - 6, true);
      ++bridges;
    }
  // Elevated roads: long decks over a street line, on piers standing in the lots beside it.
  for (int e = 0; e < cs.elevated; ++e) {
    bool alongX = e % 2 == 0;
    // Only odd lattice lines from 3 to 19 are chosen.
    int line = 3 + 2 * rng.below(9);
    int from = 2 + rng.below(6), to = from + 6 + rng.below(8);
    to = std::min(to, 21);
    ModelSink& u = *b.upper[size_t(6 + e % 2)];
    Paint d = u.paint(deck, {1, 1, 1}, 32, 32), side = u.paint(steel, {0.8f, 0.8f, 0.8f}, 16, 16);
    float c = latticeJunction(line) + 8;
    float a0 = latticeJunction(from) + 8, a1 = latticeJunction(to) + 8;
    // Decks are spread over three levels, 58, 64 and 70.
    float z = 58 + 6 * float(e % 3);
    if (alongX) bridgeDeck(b, u, a0, c - 12, a1, c + 12, z, 4, d, side);
    else bridgeDeck(b, u, c - 12, a0, c + 12, a1, z, 4, d, side);
    for (int k = from; k <= to; ++k) {
      float pa = latticeJunction(k) + 48;  // between two crossings
      for (int sgn : {-1, 1}) {
        float px = alongX ? pa : c + float(sgn) * 22, py = alongX ? c + float(sgn) * 22 : pa;
        // A pier whose spot is taken is left out; the deck above has already been built whole.
        if (!plan.freeRect(px - 3, py - 3, px + 3, py + 3, 0)) continue;
        ModelSink& low = b.lowerAt(px, py);
        boxBuilding(b, low, px - 3, py - 3, px + 3, py + 3, z - 4,
                    low.paint(steel, {1, 1, 1}, 8, 16), low.paint(steel, {1, 1, 1}, 8, 8));
      }
    }
  }

  std::vector<Paint> kinds = {b.land->paint(pavement, {1, 1, 1}, 48, 48),
                              b.land->paint(park, {1, 1, 1}, 80, 80),
                              b.land->paint(plaza, {1, 1, 1}, 48, 48)};
  buildLand(b, kinds, [&](float x, float y) {
    // The level number is part of the noise seed, 119 or 120, so the two cities get different
    // ground shading.
    float n = tileFbm(x / 1536, y / 1536, 8, 3, uint32_t(110 + cs.level));
    return scale(Rgb{0.7f, 0.7f, 0.72f}, 0.94f + 0.1f * n);
  });
  buildRoads(b, b.road->paint(road), b.road->paint(roadX), {0.62f, 0.62f, 0.64f});

  RimStyle rim;
  rim.face = b.edge->paint(rimFace, {1, 1, 1}, 96, 120);
  rim.slope = b.edge->paint(rimTop, {1, 1, 1}, 128, 160);
  const float base = cs.night ? 110.0f : 80.0f;
  rim.height = [base](float d, float t) {
    // A skyline: blocks of height by perimeter position.
    float block = std::floor(t * 180);
    float h = base + 90 * hashUnit(int(block), int(d / 120), 113);
    if (d <= 0) return base;
    return h + d * 1.0f + d * d * 0.0008f;
  };
  rim.colour = [](float d, float) {
    return d < 20 ? Rgb{0.8f, 0.8f, 0.82f} : Rgb{0.7f, 0.7f, 0.74f};
  };
  buildRim(b, rim);
}

// The values are positional and must follow the field order of CityStyle; a field inserted in the
// middle would shift those after it.
void cityOne(LevelBuild& b) {
  design(b, {9, 0.16f, 230, 0.3f, 50, 90, 18, 36, 0.1f, 2, rgb(110, 150, 180), rgb(160, 190, 200),
             rgb(170, 168, 162), rgb(70, 72, 76), false});
}

// A radius of 0 switches the central park off. With 5% open and 55% towers, about 40% of rolls go
// to mid-rise blocks.
void cityTwo(LevelBuild& b) {
  design(b, {10, 0.05f, 0, 0.55f, 70, 140, 24, 48, 0.04f, 8, rgb(60, 80, 110), rgb(90, 110, 140),
             rgb(140, 140, 138), rgb(50, 52, 58), true});
}

// The number given to generateLevel and the level field in the style are set separately, so keep
// them equal.
GeneratorRegistration reg9("level9", [](const GeneratorContext& ctx) {
  return generateLevel(ctx, 9, cityOne);
});
GeneratorRegistration reg10("level10", [](const GeneratorContext& ctx) {
  return generateLevel(ctx, 10, cityTwo);
});

}  // namespace
}  // namespace hxd::contentgen
