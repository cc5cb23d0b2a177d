// Level 5, "ZONE 4": an industrial estate: sawtooth factory halls, corrugated warehouses, tank
// farms, chimneys, container yards and pipe bridges over the roads; concrete, rust and hazard
// paint; blast walls and slag heaps around it.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/levels/level_props.h"
#include "tools/contentgen/levels/level_textures.h"

namespace hxd::contentgen {
namespace {

// The railway runs along x between lattice rows 6 and 9; its picture repeats every 160 units,
// drawn so that its tracks fall inside that band.
constexpr int kRailFirstRow = 6, kRailLastRow = 9;
// The band runs from y = 424 to 552. Parcels lying wholly within it become railway, and pipe
// bridges keep 40 units away from it.
constexpr float kRailY0 = 64 * kRailFirstRow + 40, kRailY1 = 64 * kRailLastRow - 24;

// Paints in layers over gravel, ballast first, then sleepers, then rails, because each rect covers
// what is below it. The small offsets are in texels and do not scale with size.
TexImage railway(int size, uint32_t seed) {
  TexImage t =
      tex::ground(size, rgb(112, 104, 96), rgb(90, 84, 78), rgb(150, 140, 130), seed, 0.4f);
  auto row = [&](float y) { return int(std::fmod(y, 160.0f) / 160.0f * float(size)); };
  for (int k = 0; k < 4; ++k) {
    float y = kRailY0 + 24 + 37 * float(k);
    // The rails lie 4 units to either side of the track's middle. The first track, y = 448, gives
    // rows 198 and 211 at 256 texels. A track must not straddle a multiple of 160, or a would come
    // out larger than c; the second starts at 481, just past 480.
    int a = row(y - 4), c = row(y + 4);
    t.rect(0, a - 3, size, c + 3, rgb(96, 88, 80), 0.6f);  // ballast
    // Sixteen sleepers to the repeat, so one every 10 units, and the pattern meets itself at the
    // seam.
    for (int x = 0; x < size; x += size / 16)
      t.rect(x, a - 2, x + 3, c + 3, rgb(80, 60, 44), 0.9f);  // sleepers
    t.rect(0, a, size, a + 1, rgb(190, 190, 196), 1);
    t.rect(0, c, size, c + 1, rgb(190, 190, 196), 1);
  }
  return t;
}

void design(LevelBuild& b) {
  LevelPlan& plan = b.plan;
  LevelRng& rng = b.rng;
  b.makeSinks(256, 128, 256, 128, 128, {4}, 64);

  std::vector<int> rows = pickLines(rng, 1, 22, 2, 3);
  // Rows 7 and 8 would run through the tracks. Rows 6 and 9 are then added as borders, and sorting
  // before std::unique removes them again where they had been picked already.
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [](int j) { return j > kRailFirstRow && j < kRailLastRow; }),
             rows.end());
  rows.push_back(kRailFirstRow), rows.push_back(kRailLastRow);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<int> cols = pickLines(rng, 1, 22, 2, 2);
  gridNetwork(b, rows, cols, 0.1f);
  // Level crossings: only some column roads cross the railway.
  for (size_t k = 0; k < cols.size(); ++k)
    if (k % 3 != 0) plan.laneColumn(cols[k], kRailFirstRow, kRailLastRow, false);
  // Follows the removal of the column pieces between rows 6 and 9, which leaves columns 0, 3, 6
  // and so on of the picked list as crossings.
  plan.tidyLanes();
  const float sx = float(b.entry.craft[0].x), sy = float(b.entry.craft[0].y);
  plan.keepOpen(sx - 60, sy - 60, sx + 60, sy + 60);
  // Neither height function is set in this level, so the terrain is built from whatever the plan
  // already holds.
  plan.buildTerrain();

  int concrete = b.lib.add(tex::paving(256, rgb(150, 148, 140), rgb(100, 98, 92), 4, 1));
  int gravel =
      b.lib.add(tex::ground(256, rgb(120, 112, 100), rgb(90, 84, 76), rgb(170, 160, 150), 2));
  int yard = b.lib.add(tex::tarmac(256, rgb(96, 94, 92), 3));
  int rails = b.lib.add(railway(256, 19));
  int road = b.lib.add(
      tex::roadStraight(128, rgb(70, 70, 72), rgb(236, 236, 230), rgb(250, 200, 40), false, 4));
  int roadX =
      b.lib.add(tex::roadCrossing(128, rgb(70, 70, 72), rgb(236, 236, 230), rgb(250, 200, 40), 5));
  int brick = b.lib.add(tex::masonry(128, rgb(150, 80, 60), rgb(90, 80, 74), 16, 6, 6));
  int sheetA = b.lib.add(tex::corrugated(128, rgb(110, 130, 140), 16, 7));
  int sheetB = b.lib.add(tex::corrugated(128, rgb(170, 150, 110), 16, 8));
  int roofGrey = b.lib.add(tex::corrugated(128, rgb(120, 120, 124), 20, 9));
  int glassT = b.lib.add(tex::curtainWall(128, rgb(120, 160, 170), rgb(60, 64, 70), 2, 8, 10));
  int tankT = b.lib.add(tex::corrugated(128, rgb(200, 200, 196), 24, 11));
  int flat = b.lib.add(tex::flatRoof(128, rgb(110, 108, 104), rgb(150, 148, 140), 12));
  int hazard = b.lib.add(tex::stripes(128, rgb(240, 190, 30), rgb(40, 40, 40), 8));
  int pipeT = b.lib.add(tex::corrugated(128, rgb(180, 90, 50), 4, 13));
  // Three colours, picked with rng.below(3) for wagons and containers alike. A fourth entry needs
  // that bound raised at each of its uses.
  int containerT[3] = {b.lib.add(tex::corrugated(128, rgb(170, 60, 40), 24, 14)),
                       b.lib.add(tex::corrugated(128, rgb(40, 100, 150), 24, 15)),
                       b.lib.add(tex::corrugated(128, rgb(60, 130, 70), 24, 16))};
  int steam = b.lib.add(tex::sheet(64, rgb(236, 236, 236), 0.35f, rgb(255, 255, 255), 0, 17));
  int rimWall = b.lib.add(tex::stripes(256, rgb(240, 190, 30), rgb(50, 50, 50), 6));
  int slag = b.lib.add(tex::ground(256, rgb(80, 76, 72), rgb(60, 56, 54), rgb(120, 110, 100), 18));

  struct Chimney {
    float x, y, top, r;
  };
  // Collected while the halls are placed and drawn in a loop of their own, so their random heights
  // are drawn after all parcels are done.
  std::vector<Chimney> chimneys;
  std::vector<Parcel> parcels = b.parcels(3, 2);
  for (const Parcel& p : parcels) {
    bool open = plan.keptOpen(p.x0, p.y0, p.x1, p.y1);
    float roll = rng.unit();
    if (p.y0 >= kRailY0 &&
        p.y1 <= kRailY1) {  // the railway: tracks and a few wagons standing on them
      paintParcel(b, p, 3);
      for (int k = 0; k < 4; ++k) {
        if (!rng.chance(0.3f)) continue;
        // The same formula as in railway(), which puts each wagon on a painted track. Change the
        // 24 or the 37 in both places.
        float y = kRailY0 + 24 + 37 * float(k);
        // Capped by the parcel with 12 units to spare. A parcel 30 wide leaves 18, which is under
        // 20, so no wagon is placed.
        float len = std::min(p.w() - 12, rng.range(30.0f, 60.0f));
        float x0 = std::floor((p.x0 + 6) / 4) * 4;
        if (len < 20 || !plan.freeRect(x0, y - 6, x0 + len, y + 6, 2)) continue;
        ModelSink& s = b.lowerAt(x0, y);
        Paint c = s.paint(containerT[rng.below(3)], {1, 1, 1}, 12, 10);
        boxBuilding(b, s, x0, y - 5, x0 + len, y + 5, 10, c, s.paint(roofGrey, {1, 1, 1}, 16, 16));
      }
      continue;
    }
    // From here the roll decides. A big lot becomes a factory from 0.1 to 0.45 and a warehouse up
    // to 0.6; a smaller one skips the factory case, so its whole range from 0.1 to 0.6 is
    // warehouse.
    if (open || roll < 0.1f) {
      paintParcel(b, p, 2);
      continue;
    }
    float x0 = p.x0 + 5, y0 = p.y0 + 5, x1 = p.x1 - 5, y1 = p.y1 - 5;
    if (!plan.freeRect(x0, y0, x1, y1, 2)) continue;
    ModelSink& s = b.lowerAt(p.cx(), p.cy());
    bool big = p.w() > 60 && p.h() > 60;
    if (big && roll < 0.45f) {  // factory hall
      paintParcel(b, p, 0);
      float h = rng.range(18.0f, 28.0f);
      Paint wall = s.paint(rng.chance(0.5f) ? brick : sheetA, {1, 1, 1}, 32, 32);
      // One sawtooth for each full 16 units of depth and never fewer than two: 60 units give 3,
      // and anything below 48 gives 2.
      sawtoothHall(b, s, x0, y0, x1, y1, h, std::max(2, int((y1 - y0) / 16)), wall,
                   s.paint(roofGrey, {1, 1, 1}, 24, 24), s.paint(glassT, {1, 1, 1}, 32, 16));
      // The spot is 8 units in from the far corner, so a chimney with a foot radius of 5 stays 3
      // units inside the hall's walls.
      if (rng.chance(0.6f)) chimneys.push_back({x1 - 8, y1 - 8, h, 0});
    } else if (roll < 0.6f) {  // warehouse
      paintParcel(b, p, 0);
      bool alongX = (x1 - x0) >= (y1 - y0);
      Paint wall = s.paint(rng.chance(0.5f) ? sheetA : sheetB, {1, 1, 1}, 24, 24);
      if (rng.chance(0.5f))
        gableHouse(b, s, x0, y0, x1, y1, rng.range(14.0f, 22.0f), std::min(x1 - x0, y1 - y0) * 0.2f,
                   wall, s.paint(roofGrey, {1, 1, 1}, 24, 24), wall, 1);
      else
        hangar(b, s, x0, y0, x1, y1, rng.range(10.0f, 16.0f), std::min(x1 - x0, y1 - y0) * 0.3f,
               alongX, wall, s.paint(roofGrey, {1, 1, 1}, 24, 24), 5);
    } else if (roll < 0.75f) {  // tank farm
      paintParcel(b, p, 1);
      // The radius leaves 1 unit on each side of the narrow direction, up to 16. A side of 72 gets
      // centres at 17 and 55, ending at 71. The 0.1 in the loops absorbs rounding when a tank just
      // fits.
      float r = std::min(16.0f, std::min(x1 - x0, y1 - y0) / 2 - 1);
      for (float cy = y0 + r + 1; cy + r <= y1 + 0.1f; cy += 2 * r + 6)
        for (float cx = x0 + r + 1; cx + r <= x1 + 0.1f; cx += 2 * r + 6) {
          if (!plan.freeRect(cx - r, cy - r, cx + r, cy + r, 1)) continue;
          float top =
              roundTower(b, s, cx, cy, r, rng.range(14.0f, 24.0f), 10,
                         s.paint(tankT, {1, 1, 1}, 24, 24), s.paint(flat, {1, 1, 1}, 24, 24));
          s.kit().dome(s.paint(tankT, {0.9f, 0.9f, 0.9f}, 24, 24), cx, cy, top, r, r * 0.3f, 10, 1);
        }
    } else if (roll < 0.9f) {  // container yard
      paintParcel(b, p, 2);
      // Containers are 24 by 10 on a pitch of 30 by 16, which leaves 6-unit aisles both ways. A
      // depth of 58 holds three rows, since a fourth would end at 60.
      for (float cy = y0 + 2; cy + 10 <= y1; cy += 16)
        for (float cx = x0 + 2; cx + 24 <= x1; cx += 30) {
          if (rng.chance(0.4f) || !plan.freeRect(cx, cy, cx + 24, cy + 10, 1)) continue;
          int stack = 1 + rng.below(2);
          Paint c = s.paint(containerT[rng.below(3)], {1, 1, 1}, 12, 10);
          // Only the bottom container goes through boxBuilding, which also supplies the height.
          // The second is a plain box set on that height, in a colour of its own.
          float top = boxBuilding(b, s, cx, cy, cx + 24, cy + 10, 9, c, c);
          for (int k = 1; k < stack; ++k) {
            Paint c2 = s.paint(containerT[rng.below(3)], {1, 1, 1}, 12, 10);
            s.kit().box(c2, c2, cx, cy, top, cx + 24, cy + 10, top + 9);
            top += 9;
          }
        }
    } else {  // office block with a flat roof and a hazard-striped loading bay
      paintParcel(b, p, 0);
      float top = boxBuilding(b, s, x0, y0, x1, y1, rng.range(20.0f, 34.0f),
                              s.paint(brick, {1, 1, 1}, 32, 32), s.paint(flat, {1, 1, 1}, 32, 32));
      // Stands on the roof, from top to top + 5, in the corner next to x0 and y0.
      s.kit().box(s.paint(hazard, {1, 1, 1}, 16, 16), s.paint(flat, {1, 1, 1}, 16, 16), x0 + 4,
                  y0 + 4, top, x0 + 14, y0 + 14, top + 5);
    }
  }
  // Chimneys stand in the factory corners; their tops and steam are drawn after the craft.
  for (const Chimney& c : chimneys) {
    ModelSink& s = b.lowerAt(c.x, c.y);
    float h = rng.range(60.0f, 90.0f);
    // The foot is taken from the ground under the 10 by 10 base. Both sinks get the same value, so
    // the two halves of the shaft line up.
    float foot = footOf(b, c.x - 5, c.y - 5, c.x + 5, c.y + 5);
    s.kit().footZ = foot;
    s.kit().cone(s.paint(brick, {0.9f, 0.9f, 0.9f}, 16, 32), c.x, c.y, 5, 3.5f, foot,
                 foot + h * 0.7f, 8);
    ModelSink& u = *b.upper[2];
    u.kit().footZ = foot;
    // Continues the lower cone where it ended, with the same radius of 3.5 at 70 percent of the
    // height: a chimney of 80 changes sink at 56. The split lets the top be drawn after the craft
    // while the shaft stays below.
    u.kit().cone(u.paint(brick, {0.9f, 0.9f, 0.9f}, 16, 32), c.x, c.y, 3.5f, 3, foot + h * 0.7f,
                 foot + h, 8);
    u.kit().box(u.paint(hazard, {1, 1, 1}, 8, 8), u.paint(pipeT, {0.4f, 0.4f, 0.4f}, 8, 8),
                c.x - 3.3f, c.y - 3.3f, foot + h - 4, c.x + 3.3f, c.y + 3.3f, foot + h);
    ModelSink& puff = *b.upper[4];
    Paint st = puff.paint(steam, {1, 1, 1}, 16, 16);
    st.flat = true;
    for (int k = 0; k < 3; ++k) {
      // Three puffs that rise, widen and drift: 6, 14 and 22 above the rim, with radii 5, 9 and
      // 13, each moved 4 in x and 3 in y from the one before.
      float z = foot + h + 6 + 8 * float(k), r = 5 + 4 * float(k);
      float ox = 4 * float(k), oy = 3 * float(k);
      puff.kit().topQuad(st, c.x + ox - r, c.y + oy - r, c.x + ox + r, c.y + oy + r, z);
    }
  }
  // Pipe bridges across roads between lots with buildings on both sides.
  int pipes = 0;
  for (int j = 2; j < kLatticePoints - 2 && pipes < 26; ++j)
    for (int i = 2; i < kLatticePoints - 2 && pipes < 26; ++i) {
      bool vertical = plan.vSeg(i, j), horizontal = plan.hSeg(i, j);
      // The chance is drawn only where a road piece starts. Where both directions exist, the code
      // below treats the piece as vertical.
      if ((!vertical && !horizontal) || !rng.chance(0.18f)) continue;
      if (latticeJunction(j) > kRailY0 - 40 && latticeJunction(j) < kRailY1 + 40) continue;
      // The middle of the road piece: 8 across and 48 along from the junction.
      float mx = vertical ? latticeJunction(i) + 8 : latticeJunction(i) + 48;
      float my = vertical ? latticeJunction(j) + 48 : latticeJunction(j) + 8;
      // Bridges alternate between the first two upper sinks, which shares the load between them.
      ModelSink& u = *b.upper[size_t(pipes % 2)];
      Paint pipe = u.paint(pipeT, {1, 1, 1}, 16, 8);
      Paint frame = u.paint(hazard, {1, 1, 1}, 8, 8);
      float z = plan.groundAt(mx, my) + 40;
      // Half the span, pointing across the road: 24 in x for a vertical road, 24 in y for a
      // horizontal one. As a road square is 32 wide, the supports stand 8 units beyond its edge.
      float ax = vertical ? 24 : 0, ay = vertical ? 0 : 24;
      // Supports stand just off the road on both sides.
      for (int sgn : {-1, 1}) {
        float px = mx + float(sgn) * ax, py = my + float(sgn) * ay;
        if (!plan.freeRect(px - 2, py - 2, px + 2, py + 2, 0)) continue;
        ModelSink& low = b.lowerAt(px, py);
        // The post is a bare box, so its footprint is marked by hand. Each post takes its own
        // ground height and ends at z - 2, level with the top of the beam, so the two can differ
        // in length on a slope.
        markFootprint(b, px - 2, py - 2, px + 2, py + 2);
        low.kit().footZ = footOf(b, px - 2, py - 2, px + 2, py + 2);
        Paint post = low.paint(hazard, {1, 1, 1}, 8, 8);
        low.kit().box(post, post, px - 2, py - 2, low.kit().footZ, px + 2, py + 2, z - 2);
      }
      u.kit().tube(pipe, {mx - ax, my - ay, z}, {mx + ax, my + ay, z}, 2.5f, 6);
      // The thinner pipe runs beside the first, 1 higher and moved 0.2 * 24 = 4.8 along the road.
      // Swapping ax and ay turns the offset at right angles to the span.
      u.kit().tube(pipe, {mx - ax + ay * 0.2f, my - ay + ax * 0.2f, z + 1},
                   {mx + ax + ay * 0.2f, my + ay + ax * 0.2f, z + 1}, 1.5f, 5);
      // The comparisons count as 0 or 1, so the beam widens by 3 only along the road: 48 by 6
      // units and 1 thick.
      u.kit().box(frame, frame, mx - ax - 3 * (ay > 0), my - ay - 3 * (ax > 0), z - 3,
                  mx + ax + 3 * (ay > 0), my + ay + 3 * (ax > 0), z - 2);
      ++pipes;
    }
  // A gantry crane over a container yard road.
  {
    ModelSink& u = *b.upper[3];
    Paint steel = u.paint(hazard, {1, 1, 1}, 16, 16);
    // Five tries, not five cranes: a try that misses an east-west road piece is lost, so the
    // number placed varies.
    for (int n = 0; n < 5; ++n) {
      int i = 2 + rng.below(19), j = 2 + rng.below(19);
      if (!plan.hSeg(i, j)) continue;
      float x = latticeJunction(i) + 48, y = latticeJunction(j) + 8;
      bridgeDeck(b, u, x - 4, y - 26, x + 4, y + 26, 56, 4, steel, steel);
    }
  }

  // paintParcel's last argument indexes this list: 0 concrete, 1 gravel, 2 yard, 3 rails. The
  // repeat of 160 for the rails has to match the one in railway().
  std::vector<Paint> kinds = {
      b.land->paint(concrete, {1, 1, 1}, 64, 64), b.land->paint(gravel, {1, 1, 1}, 64, 64),
      b.land->paint(yard, {1, 1, 1}, 64, 64), b.land->paint(rails, {1, 1, 1}, 160, 160)};
  buildLand(b, kinds, [](float x, float y) {
    float n = tileFbm(x / 1536, y / 1536, 8, 3, 71);
    return Rgb{0.66f + 0.1f * n, 0.64f + 0.08f * n, 0.6f + 0.06f * n};
  });
  buildRoads(b, b.road->paint(road), b.road->paint(roadX), {0.8f, 0.8f, 0.8f});

  RimStyle rim;
  rim.face = b.edge->paint(rimWall, {1, 1, 1}, 48, 48);
  rim.slope = b.edge->paint(slag, {1, 1, 1}, 128, 128);
  // The wall top stays at 48 for 20 units, then the slag rises ever faster: leaving out the heaps,
  // 62.4 at d = 20 and 159 at d = 100. The colour changes at the same distance.
  rim.height = [](float d, float t) {
    float heaps = 40 * tileFbm(t * 4, d / 900, 14, 2, 72);
    if (d <= 0) return 48.0f;
    if (d < 20) return 48.0f;
    return 40 + heaps + d * 1.1f + d * d * 0.0009f;
  };
  rim.colour = [](float d, float) {
    return d < 20 ? Rgb{0.8f, 0.8f, 0.8f} : Rgb{0.66f, 0.64f, 0.62f};
  };
  buildRim(b, rim);
}

// Constructing this static object is what registers design. The level number is 5, one above the
// zone in the file name.
GeneratorRegistration reg("level5", [](const GeneratorContext& ctx) {
  return generateLevel(ctx, 5, design);
});

}  // namespace
}  // namespace hxd::contentgen
