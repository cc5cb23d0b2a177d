// Level 8, "EASTERN ZONE 2": stone-paved lanes through a dense old quarter of dark timber houses
// under wide grey-tiled roofs, tiered towers, gardens with ponds and blossom trees, red gates
// spanning the lanes, stone lanterns; green terraced hills all around.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/levels/level_props.h"
#include "tools/contentgen/levels/level_textures.h"

namespace hxd::contentgen {
namespace {

// Upper blocks: 0..4 tree crowns by district, 5..7 gates, 8..9 tower tops, 10 lantern strings.
constexpr int kGates = 5, kTowerTops = 8, kLanterns = 10;

// A canal runs along y between lattice columns 10 and 13; a few lanes cross it.
constexpr int kCanalFirstCol = 10, kCanalLastCol = 13;
// The strip runs from x = 680 to x = 808. Parcels lying wholly inside these bounds become water,
// and the bridge rails and bank trees are placed from the same two values.
constexpr float kCanalX0 = 64 * kCanalFirstCol + 40, kCanalX1 = 64 * kCanalLastCol - 24;

// The order of the steps matters. Lanes are settled and reserved ground marked before the terrain
// is built; gates and stone lanterns claim their spots before the houses; trees at parcel corners
// and along the canal come after the houses and take what is still free.
void design(LevelBuild& b) {
  LevelPlan& plan = b.plan;
  LevelRng& rng = b.rng;
  b.makeSinks(256, 128, 256, 128, 128);

  std::vector<int> cols = pickLines(rng, 1, 22, 2, 3);
  // Columns 11 and 12 would run down the middle of the canal, so they are removed, and both banks
  // are added whether or not they were picked. A pick of 9, 11, 14 ends as 9, 10, 13, 14. The sort
  // must come before unique, which drops only adjacent duplicates.
  cols.erase(std::remove_if(cols.begin(), cols.end(),
                            [](int i) { return i > kCanalFirstCol && i < kCanalLastCol; }),
             cols.end());
  cols.push_back(kCanalFirstCol), cols.push_back(kCanalLastCol);
  std::sort(cols.begin(), cols.end());
  cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
  std::vector<int> rows = pickLines(rng, 1, 22, 2, 2);
  gridNetwork(b, rows, cols, 0.12f);
  // Both banks are lanes all along, so nothing is built out over the water.
  plan.laneColumn(kCanalFirstCol, rows.front(), rows.back());
  plan.laneColumn(kCanalLastCol, rows.front(), rows.back());
  std::vector<int> crossings;
  for (size_t k = 0; k < rows.size(); ++k) {
    // Of the picked rows, those at index 1, 4, 7 and so on keep their lane over the water; for the
    // others the stretch between the banks is cleared.
    if (k % 3 != 1) plan.laneRow(rows[k], kCanalFirstCol, kCanalLastCol, false);
    else crossings.push_back(rows[k]);
  }
  // This follows the last change to the lanes and precedes the terrain.
  plan.tidyLanes();
  const float sx = float(b.entry.craft[0].x), sy = float(b.entry.craft[0].y);
  plan.keepOpen(sx - 60, sy - 60, sx + 60, sy + 60);
  // Both height functions have to be in place before buildTerrain. Dividing by 1536 scales the
  // coordinates for the tiling noise.
  plan.baseHeight = [](float x, float y) {
    return 18 + 16 * tileFbm(x / 1536, y / 1536, 2, 2, 101);
  };
  plan.hillHeight = [](float x, float y) { return 14 * tileFbm(x / 1536, y / 1536, 8, 2, 102); };
  plan.buildTerrain();

  int moss = b.lib.add(tex::grass(256, rgb(96, 140, 70), 1));
  int gravel = b.lib.add(tex::paving(256, rgb(196, 188, 170), rgb(150, 142, 128), 16, 2));
  int pond = b.lib.add(tex::water(256, rgb(60, 110, 110), 3));
  int flags = b.lib.add(tex::paving(256, rgb(150, 146, 136), rgb(100, 96, 90), 8, 4));
  int road = b.lib.add(tex::paving(128, rgb(140, 136, 128), rgb(96, 92, 86), 4, 5));
  int roadX = b.lib.add(tex::paving(128, rgb(150, 144, 134), rgb(100, 96, 90), 2, 6));
  int timberW = b.lib.add(tex::timber(128, rgb(90, 60, 44), false, 7));
  int plasterW = b.lib.add(tex::plaster(128, rgb(230, 224, 210), rgb(80, 56, 40), 2, 8));
  TexImage tileImage = tex::roofTiles(128, rgb(66, 72, 88), 12, 9);
  // The ridge and eaves bands are painted before the image is moved into the library below.
  tileImage.rect(0, 120, 128, 128, rgb(200, 200, 196),
                 0.8f);  // light ridge tiles at the top of each slope
  tileImage.rect(0, 0, 128, 4, rgb(40, 42, 50), 0.8f);  // dark eaves
  int tiles = b.lib.add(std::move(tileImage));
  int redTiles = b.lib.add(tex::roofTiles(128, rgb(150, 60, 44), 12, 10));
  int red = b.lib.add(tex::plaster(128, rgb(196, 48, 36), rgb(196, 48, 36), 0, 11));
  int black = b.lib.add(tex::timber(128, rgb(40, 36, 34), false, 12));
  int blossom = b.lib.add(tex::foliage(128, rgb(230, 150, 180), rgb(250, 210, 225), 13));
  int leaves = b.lib.add(tex::foliage(128, rgb(60, 110, 60), rgb(110, 150, 80), 14));
  int bark = b.lib.add(tex::timber(128, rgb(80, 60, 48), false, 15));
  int stone = b.lib.add(tex::masonry(128, rgb(160, 156, 146), rgb(110, 106, 100), 6, 3, 16));
  int lanternT = b.lib.add(tex::plaster(128, rgb(255, 200, 120), rgb(255, 200, 120), 0, 17));
  int terraces = b.lib.add(tex::grass(256, rgb(80, 120, 64), 18));
  int rimStone = b.lib.add(tex::masonry(256, rgb(150, 146, 136), rgb(100, 96, 90), 8, 4, 19));

  // Red gates over some lanes: two posts just off the road and two beams across, drawn after the
  // craft; stone lanterns at some crossings. They go first, so the houses leave room for them.
  int gates = 0;
  for (int j = 2; j < kLatticePoints - 2; ++j)
    for (int i = 2; i < kLatticePoints - 2; ++i) {
      float jx = latticeJunction(i), jy = latticeJunction(j);
      // A lattice point carries one gate at most: the horizontal test is tried only when the
      // vertical one fails, and a chance is drawn only where the lane segment exists.
      bool vertical = plan.vSeg(i, j) && rng.chance(0.1f);
      bool horizontal = !vertical && plan.hSeg(i, j) && rng.chance(0.1f);
      if ((vertical || horizontal) && gates < 40) {
        float mx = vertical ? jx + 8 : jx + 48, my = vertical ? jy + 48 : jy + 8;
        float ax = vertical ? 20 : 0, ay = vertical ? 0 : 20;
        bool ok = true;
        // Both posts must fit before either is built, so no gate is left standing on one leg.
        for (int sgn : {-1, 1})
          ok = ok && plan.freeRect(mx + sgn * ax - 2, my + sgn * ay - 2, mx + sgn * ax + 2,
                                   my + sgn * ay + 2, 0);
        if (ok) {
          // One ground height, taken at the gate's middle, serves both beams and keeps them level.
          float g = plan.groundAt(mx, my);
          for (int sgn : {-1, 1}) {
            float px = mx + float(sgn) * ax, py = my + float(sgn) * ay;
            ModelSink& low = b.lowerAt(px, py);
            boxBuilding(b, low, px - 2, py - 2, px + 2, py + 2, 34, low.paint(red, {1, 1, 1}, 8, 8),
                        low.paint(black, {1, 1, 1}, 8, 8));
          }
          // Successive gates go to blocks 5, 6 and 7 in turn, which shares them out evenly.
          ModelSink& u = *b.upper[size_t(kGates + gates % 3)];
          Paint beam = u.paint(red, {1, 1, 1}, 16, 16), top = u.paint(black, {1, 1, 1}, 16, 16);
          // These are half extents: 26 across the lane and 3 along it. The lower beam is 4 shorter
          // at each end, so it stops at 22, the outer face of the posts (20 + 2). The upper one
          // overhangs by 4 and starts at 34, the post height.
          float ex = vertical ? 26 : 3, ey = vertical ? 3 : 26;
          u.kit().footZ = g;
          u.kit().box(beam, beam, mx - ex + (vertical ? 4 : 0), my - ey + (vertical ? 0 : 4),
                      g + 26, mx + ex - (vertical ? 4 : 0), my + ey - (vertical ? 0 : 4), g + 28);
          u.kit().box(top, top, mx - ex, my - ey, g + 34, mx + ex, my + ey, g + 37);
          ++gates;
        }
      }
      if (plan.junction(i, j) && rng.chance(0.2f) &&
          plan.freeRect(jx + 26, jy - 14, jx + 30, jy - 10, 0)) {
        ModelSink& low = b.lowerAt(jx + 28, jy - 12);
        float top =
            boxBuilding(b, low, jx + 26, jy - 14, jx + 30, jy - 10, 6,
                        low.paint(stone, {1, 1, 1}, 8, 8), low.paint(stone, {1, 1, 1}, 8, 8));
        ModelSink& u = *b.upper[kLanterns];
        Paint l = u.paint(lanternT, {1, 1, 1}, 4, 4);
        l.flat = true;
        u.kit().footZ = top;
        // The light is 3 high and half a unit inside its stone post all round; the small stone
        // roof starts where it ends.
        u.kit().box(l, l, jx + 26.5f, jy - 13.5f, top, jx + 29.5f, jy - 10.5f, top + 3);
        u.kit().hipRoof(u.paint(stone, {1, 1, 1}, 8, 8), jx + 26, jy - 14, jx + 30, jy - 10,
                        top + 3, top + 5, 1);
      }
    }

  std::vector<Parcel> parcels = b.parcels(3, 1);
  for (const Parcel& p : parcels) {
    bool open = plan.keptOpen(p.x0, p.y0, p.x1, p.y1);
    float roll = rng.unit();
    // This comes before the kept-open test, so a canal parcel is water even near the craft's
    // start.
    if (p.x0 >= kCanalX0 && p.x1 <= kCanalX1) {  // water between grassy banks
      // The 0.1 nudges keep the range inside the parcel; an edge lying exactly on a grid line
      // would otherwise pull in the neighbouring quad.
      for (int qy = quadAt(p.y0 + 0.1f); qy <= quadAt(p.y1 - 0.1f); ++qy)
        for (int qx = quadAt(p.x0 + 0.1f); qx <= quadAt(p.x1 - 0.1f); ++qx) {
          // Quads touching either edge of the canal become moss (kind 0), the rest water (kind 2).
          // The slack of 1 unit absorbs rounding in the comparison.
          bool bank = gridLine(qx) < kCanalX0 + 1 || gridLine(qx + 1) > kCanalX1 - 1;
          plan.groundKind[size_t(qy)][size_t(qx)] = bank ? 0 : 2;
        }
      continue;
    }
    if (open) {
      paintParcel(b, p, 3);
      continue;
    }
    float x0 = p.x0 + 4, y0 = p.y0 + 4, x1 = p.x1 - 4, y1 = p.y1 - 4;
    if (roll < 0.1f && p.w() > 40 && p.h() > 40) {  // garden: a pond, trees and a lantern
      paintParcel(b, p, 0);
      float pw = (x1 - x0) * 0.45f, ph = (y1 - y0) * 0.45f;
      // The pond takes 45% of the lot each way, widened to whole quads, and leaves road quads
      // alone.
      for (int qy = quadAt(p.cy() - ph / 2); qy <= quadAt(p.cy() + ph / 2); ++qy)
        for (int qx = quadAt(p.cx() - pw / 2); qx <= quadAt(p.cx() + pw / 2); ++qx)
          if (!plan.roadQuad(qx, qy)) plan.groundKind[size_t(qy)][size_t(qx)] = 2;
      int n = 2 + rng.below(3);
      for (int k = 0; k < n; ++k) {
        // Odd trees stand in a strip near the low-x edge and even ones near the high-x edge,
        // leaving the middle to the pond.
        float cx = k % 2 ? rng.range(x0 + 6, x0 + 12) : rng.range(x1 - 12, x1 - 6);
        float cy = rng.range(y0 + 6, y1 - 6);
        if (!plan.freeRect(cx - 3, cy - 3, cx + 3, cy + 3, 3)) continue;
        ModelSink& low = b.lowerAt(cx, cy);
        ModelSink& up = b.upperAt(cx, cy, 0, 5);
        roundTree(b, low, up, cx, cy, rng.range(7.0f, 10.0f), rng.range(16.0f, 24.0f),
                  low.paint(bark, {1, 1, 1}, 8, 8),
                  up.paint(rng.chance(0.5f) ? blossom : leaves, {1, 1, 1}, 12, 12));
      }
      continue;
    }
    // Here the test precedes the painting, so a parcel that fails keeps the ground kind it had.
    if (!plan.freeRect(x0, y0, x1, y1, 2)) continue;
    ModelSink& s = b.lowerAt(p.cx(), p.cy());
    paintParcel(b, p, 1);
    // The size test is the same as for the garden, so a parcel that passes has a roll from 0.1 up
    // to 0.28.
    if (roll < 0.28f && p.w() > 40 && p.h() > 40) {  // tiered tower
      float side = std::min(x1 - x0, y1 - y0) * 0.7f;
      float cx = p.cx(), cy = p.cy();
      // The low corner is rounded down and the side up to multiples of 4. With cx = 100 and side =
      // 35, the base runs from 80 to 116.
      float ax0 = std::floor((cx - side / 2) / 4) * 4, ay0 = std::floor((cy - side / 2) / 4) * 4;
      float top = pagoda(b, s, ax0, ay0, ax0 + std::ceil(side / 4) * 4,
                         ay0 + std::ceil(side / 4) * 4, 3 + rng.below(2), 13,
                         s.paint(red, {1, 1, 1}, 16, 16), s.paint(tiles, {1, 1, 1}, 16, 16), 5);
      ModelSink& u = *b.upper[size_t(kTowerTops + rng.below(2))];
      u.kit().footZ = top;
      // The spire starts 2 below the tower's top so that no gap shows at its foot.
      u.kit().cone(u.paint(black, {1, 1, 1}, 8, 8), cx, cy, 1, 0.5f, top - 2, top + 12, 4);
      continue;
    }
    // Houses with wide roofs, two to four to a parcel.
    bool alongX = (x1 - x0) >= (y1 - y0);
    // The code gives one to three houses: a long side of 60 gives 2, and 84 or more gives 3.
    int n = std::clamp(int((alongX ? x1 - x0 : y1 - y0) / 28), 1, 3);
    float step = (alongX ? x1 - x0 : y1 - y0) / float(n);
    for (int k = 0; k < n; ++k) {
      // The ends are trimmed by 2 and 4 and then rounded down to multiples of 4, so neighbours
      // stand 4 or 8 apart. From 104 with a length of 60, two houses cover 104 to 128 and 136 to
      // 160.
      float a0 = std::floor(((alongX ? x0 : y0) + step * float(k) + 2) / 4) * 4;
      float a1 = std::floor(((alongX ? x0 : y0) + step * float(k + 1) - 4) / 4) * 4;
      float bx0 = alongX ? a0 : x0, bx1 = alongX ? a1 : x1, by0 = alongX ? y0 : a0,
            by1 = alongX ? y1 : a1;
      // Strips narrower than 10 either way are left as gravel yard.
      if (bx1 - bx0 < 10 || by1 - by0 < 10 || !plan.freeRect(bx0, by0, bx1, by1, 1)) continue;
      bool redRoof = rng.chance(0.15f);
      Paint wall = s.paint(rng.chance(0.5f) ? timberW : plasterW, {1, 1, 1}, 16, 16);
      if (rng.chance(0.25f))
        pagoda(b, s, bx0, by0, bx1, by1, 2, 10, wall,
               s.paint(redRoof ? redTiles : tiles, {1, 1, 1}, 16, 16), 4);
      else
        hipHouse(b, s, bx0, by0, bx1, by1, rng.range(9.0f, 13.0f),
                 std::min(bx1 - bx0, by1 - by0) * 0.38f, wall,
                 s.paint(redRoof ? redTiles : tiles, {1, 1, 1}, 16, 16), 4);
    }
  }
  // Blossom and pine trees at some parcel corners along the lanes.
  for (const Parcel& p : parcels) {
    if (!rng.chance(0.25f) || plan.keptOpen(p.x0, p.y0, p.x1, p.y1) ||
        (p.x0 >= kCanalX0 && p.x1 <= kCanalX1))
      continue;
    float cx = p.x0 + 5, cy = p.y0 + 5;
    if (!plan.freeRect(cx - 2, cy - 2, cx + 2, cy + 2, 1)) continue;
    ModelSink& low = b.lowerAt(cx, cy);
    ModelSink& up = b.upperAt(cx, cy, 0, 5);
    roundTree(b, low, up, cx, cy, rng.range(5.0f, 7.0f), rng.range(14.0f, 18.0f),
              low.paint(bark, {1, 1, 1}, 8, 8),
              up.paint(rng.chance(0.6f) ? blossom : leaves, {1, 1, 1}, 12, 12));
  }
  for (int j : crossings) {
    // The random drop may have taken this crossing away, so the segment in mid-canal is checked
    // before rails are drawn.
    if (!plan.hSeg(kCanalFirstCol + 1, j)) continue;
    ModelSink& u = *b.upper[kLanterns];
    Paint rail = u.paint(red, {1, 1, 1}, 8, 8);
    // The height at one bank is used for the whole length, which keeps the rails level.
    float y = latticeJunction(j) + 8, g = plan.groundAt(kCanalX0, y);
    u.kit().footZ = g;
    // The rails are 1 thick, at -15..-14 and 14..15, and so symmetric about the middle of the
    // lane.
    for (float side : {-15.0f, 14.0f}) {
      u.kit().box(rail, rail, kCanalX0 - 4, y + side, g + 5, kCanalX1 + 4, y + side + 1, g + 7);
      // Posts stand at 680, 712, 744, 776 and 808, the last exactly on the far bank.
      for (float x = kCanalX0; x <= kCanalX1; x += 32)
        u.kit().box(rail, rail, x - 1, y + side, g, x + 1, y + side + 1, g + 7);
    }
  }
  // Rows are 28 apart and shift by at most 4 either way, so neighbours on one bank stay at least
  // 20 apart.
  for (float y = 80; y < 1440; y += 28) {
    for (float x : {kCanalX0 + 16, kCanalX1 - 16}) {
      float cx = x, cy = y + rng.range(-4.0f, 4.0f);
      if (!rng.chance(0.4f) || !plan.freeRect(cx - 3, cy - 3, cx + 3, cy + 3, 2)) continue;
      ModelSink& low = b.lowerAt(cx, cy);
      ModelSink& up = b.upperAt(cx, cy, 0, 5);
      roundTree(b, low, up, cx, cy, rng.range(6.0f, 8.0f), rng.range(14.0f, 20.0f),
                low.paint(bark, {1, 1, 1}, 8, 8),
                up.paint(rng.chance(0.3f) ? blossom : leaves, {1, 1, 1}, 12, 12));
    }
  }

  // The order fixes the kind numbers used above: 0 moss, 1 gravel, 2 pond, 3 flagstones.
  std::vector<Paint> kinds = {
      b.land->paint(moss, {1, 1, 1}, 80, 80), b.land->paint(gravel, {1, 1, 1}, 64, 64),
      b.land->paint(pond, {1, 1, 1}, 96, 96), b.land->paint(flags, {1, 1, 1}, 48, 48)};
  buildLand(b, kinds, [](float x, float y) {
    float n = tileFbm(x / 1536, y / 1536, 8, 3, 103);
    return Rgb{0.7f + 0.06f * n, 0.7f + 0.06f * n, 0.68f + 0.05f * n};
  });
  buildRoads(b, b.road->paint(road), b.road->paint(roadX), {0.58f, 0.56f, 0.55f});

  RimStyle rim;
  rim.face = b.edge->paint(rimStone, {1, 1, 1}, 64, 64);
  rim.slope = b.edge->paint(terraces, {1, 1, 1}, 128, 128);
  rim.height = [](float d, float t) {
    // Terraces: the slope climbs in steps.
    float v = d * 1.15f + d * d * 0.0008f + 30 * tileFbm(t * 4, 0.6f, 10, 2, 104);
    if (d <= 0) return 52.0f;
    // Full steps of 40 make the terraces, and 0.3 of the remainder gives each a gentle tilt. For v
    // = 100 the height is 52 + 80 + 6 = 138; just below 120 it is nearly 144, and at 120 it jumps
    // to 172.
    return 52 + std::floor(v / 40) * 40 + 0.3f * std::fmod(v, 40.0f);
  };
  rim.colour = [](float d, float t) {
    float v = 0.8f + 0.15f * tileNoise(t * 4, d / 300, 20, 105);
    return Rgb{0.7f * v, 0.78f * v, 0.66f * v};
  };
  buildRim(b, rim);
}

GeneratorRegistration reg("level8", [](const GeneratorContext& ctx) {
  return generateLevel(ctx, 8, design);
});

}  // namespace
}  // namespace hxd::contentgen
