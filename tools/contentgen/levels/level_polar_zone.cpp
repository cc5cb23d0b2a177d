// Level 4, "POLAR ZONE": a flat ice sheet with a research station: red and orange modules, domes
// and radomes, fuel tanks, masts and enclosed walkways, flagged tracks between them, pressure
// ridges of blue ice; ice cliffs all around under an open sky.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/levels/level_props.h"
#include "tools/contentgen/levels/level_textures.h"

namespace hxd::contentgen {
namespace {

// Builds level 4 through one function, design, which a static registration hands to the generator.
// Lanes and the kept-open start come first, then the ground, then the parcels, where each box
// block is also noted in a local list. A second pass over that list adds masts, dishes and
// walkways, since these need finished roof heights. Land, roads and rim are drawn last, once the
// parcels have their ground kinds. The choices made here draw on b.rng in sequence, so adding or
// removing one draw changes those after it.
constexpr int kIceBlock = 8;  // "l4addon": pressure ridges and ice blocks

void design(LevelBuild& b) {
  LevelPlan& plan = b.plan;
  LevelRng& rng = b.rng;
  // ModelSink::paint needs a picture of its sink's own size. The land and rim pictures below are
  // 256 pixels and those for roads, buildings and upper parts 128, so change a picture's size only
  // together with these numbers.
  b.makeSinks(256, 128, 256, 128, 128);

  gridNetwork(b, pickLines(rng, 1, 22, 2, 3), pickLines(rng, 1, 22, 2, 3), 0.12f);
  const float sx = float(b.entry.craft[0].x), sy = float(b.entry.craft[0].y);
  plan.keepOpen(sx - 64, sy - 64, sx + 64, sy + 64);
  // Both height functions must be in place before buildTerrain, or the ground is made from the
  // plan's defaults: a flat 16 with no hills. Dividing by 1536 scales the field to 0..1 for the
  // noise.
  plan.baseHeight = [](float x, float y) {
    return 18 + 10 * tileFbm(x / 1536, y / 1536, 3, 2, 61);
  };
  plan.hillHeight = [](float x, float y) { return 12 * tileFbm(x / 1536, y / 1536, 8, 2, 62); };
  plan.buildTerrain();

  int sheet = b.lib.add(tex::ice(256, 1));
  int snowT = b.lib.add(tex::snow(256, 2));
  int pad = b.lib.add(tex::paving(256, rgb(170, 180, 196), rgb(120, 130, 150), 4, 3));
  int road = b.lib.add(
      tex::roadStraight(128, rgb(150, 162, 182), rgb(255, 120, 40), rgb(40, 70, 140), true, 4));
  int roadX =
      b.lib.add(tex::roadCrossing(128, rgb(150, 162, 182), rgb(255, 120, 40), rgb(40, 70, 140), 5));
  int redWall = b.lib.add(tex::windows(128, rgb(200, 60, 44), rgb(60, 80, 110), rgb(255, 230, 150),
                                       2, 4, 0.25f, 6, true));
  int orangeWall = b.lib.add(
      tex::windows(128, rgb(236, 136, 40), rgb(60, 80, 110), rgb(255, 230, 150), 2, 3, 0.2f, 7));
  int whiteWall = b.lib.add(tex::corrugated(128, rgb(226, 232, 240), 8, 8));
  int roofT = b.lib.add(tex::flatRoof(128, rgb(190, 196, 206), rgb(120, 126, 140), 9));
  int redRoof = b.lib.add(tex::flatRoof(128, rgb(196, 64, 48), rgb(236, 236, 236), 20));
  int orangeRoof = b.lib.add(tex::flatRoof(128, rgb(232, 140, 50), rgb(236, 236, 236), 21));
  int domeT = b.lib.add(tex::corrugated(128, rgb(240, 244, 250), 12, 10));
  int tankT = b.lib.add(tex::corrugated(128, rgb(210, 200, 80), 10, 11));
  int iceT = b.lib.add(tex::ice(128, 12));
  int mastT = b.lib.add(tex::stripes(128, rgb(230, 40, 30), rgb(245, 245, 245), 4));
  int walkT = b.lib.add(tex::windows(128, rgb(210, 214, 222), rgb(90, 120, 150), rgb(255, 240, 180),
                                     1, 2, 0.5f, 13, true));
  int rimIce = b.lib.add(tex::ice(256, 14));
  int rimSnow = b.lib.add(tex::snow(256, 15));

  struct Module {
    float x0, y0, x1, y1, top;
  };
  std::vector<Module> modules;
  std::vector<Parcel> parcels = b.parcels(3, 2);
  for (const Parcel& p : parcels) {
    bool open = plan.keptOpen(p.x0, p.y0, p.x1, p.y1);
    float roll = rng.unit();
    // The station crowds round the middle; out on the ice there are ridges and open sheet.
    float dist = std::hypot(p.cx() - 768, p.cy() - 768) / 720;
    // The chance of a station parcel falls with the square of the distance from the centre: at 360
    // units dist is 0.5 and about 72% qualify, while beyond about 687 units the threshold passes 1
    // and none do.
    bool station = rng.unit() > dist * dist * 1.1f;
    if (open || (!station && roll < 0.3f) || roll < 0.06f) {
      paintParcel(b, p, 0);
      continue;
    }
    // Off the station, rolls from 0.3 up make a ridge; on it, only 0.06 to 0.22 do. What is left
    // for the station splits into domes below 0.36, tanks below 0.48 and modules above, so modules
    // take about half of its parcels.
    if (!station || roll < 0.22f) {  // pressure ridge of blue ice
      paintParcel(b, p, 1);
      ModelSink& s = *b.lower[kIceBlock];
      bool alongX = p.w() >= p.h();
      float x0 = p.x0 + 8, y0 = p.y0 + 8, x1 = p.x1 - 8, y1 = p.y1 - 8;
      if (alongX) y0 = p.cy() - 12, y1 = p.cy() + 12;
      else x0 = p.cx() - 12, x1 = p.cx() + 12;
      if (plan.freeRect(x0, y0, x1, y1, 0))
        mound(
            b, s, x0, y0, x1, y1, rng.range(16.0f, 28.0f), s.paint(iceT, {1, 1, 1}, 24, 24),
            [](float f) { return mix(rgb(170, 200, 230), rgb(240, 248, 255), f); },
            uint32_t(rng.next()), 5);
      continue;
    }
    paintParcel(b, p, 2);
    ModelSink& s = b.lowerAt(p.cx(), p.cy(), 1);
    float x0 = p.x0 + 6, y0 = p.y0 + 6, x1 = p.x1 - 6, y1 = p.y1 - 6;
    if (!plan.freeRect(x0, y0, x1, y1, 2)) continue;
    Paint roof = s.paint(roofT, {1, 1, 1}, 32, 32);
    if (roll < 0.36f) {  // radome or dome hall
      float r = std::min(x1 - x0, y1 - y0) / 2 - 2;
      float top =
          roundTower(b, s, p.cx(), p.cy(), r, 8, 10, s.paint(whiteWall, {1, 1, 1}, 24, 16), roof);
      s.kit().dome(s.paint(domeT, {1, 1, 1}, 24, 24), p.cx(), p.cy(), top, r, r * 0.9f, 10, 3);
    } else if (roll < 0.48f) {  // fuel tanks
      int n = p.w() > 70 ? 3 : 2;
      for (int k = 0; k < n; ++k) {
        // Each tank stands in the middle of one of n equal slices along x. With 72 units and three
        // tanks the slices are 24 wide, the centres lie at 12, 36 and 60, and the radius is at
        // most 10.
        float cx = x0 + (x1 - x0) * (float(k) + 0.5f) / float(n),
              cy = p.cy() + rng.range(-6.0f, 6.0f);
        float r = std::min((x1 - x0) / float(n) / 2 - 2, (y1 - y0) / 2 - 2);
        if (r < 5) continue;
        roundTower(b, s, cx, cy, r, rng.range(12.0f, 18.0f), 8, s.paint(tankT, {1, 1, 1}, 24, 16),
                   roof);
      }
    } else {  // modules on stilts: a long block and a second one beside it
      bool red = rng.chance(0.55f);
      Paint wall = s.paint(red ? redWall : orangeWall, {1, 1, 1}, 32, 16);
      roof = s.paint(red ? redRoof : orangeRoof, {1, 1, 1}, 32, 32);
      bool alongX = p.w() >= p.h();
      float mx0 = x0, my0 = y0, mx1 = x1, my1 = y1;
      // The first block takes about 55% of the shorter side, rounded down to a multiple of 4: from
      // 100 to 160 the cut falls at 133 and becomes 132.
      if (alongX) my1 = std::floor((y0 + (y1 - y0) * 0.55f) / 4) * 4;
      else mx1 = std::floor((x0 + (x1 - x0) * 0.55f) / 4) * 4;
      float top = boxBuilding(b, s, mx0, my0, mx1, my1, rng.range(12.0f, 18.0f), wall, roof);
      modules.push_back({mx0, my0, mx1, my1, top});
      float ax0 = alongX ? x0 + 8 : mx1 + 8, ay0 = alongX ? my1 + 8 : y0 + 8;
      // The ground is tested again because the first block has by now marked wall cells around
      // itself. The second block also needs more than 12 units each way after the 8-unit gap.
      if (x1 - ax0 > 12 && y1 - ay0 > 12 && plan.freeRect(ax0, ay0, x1, y1, 2)) {
        top = boxBuilding(b, s, ax0, ay0, x1, y1, rng.range(10.0f, 16.0f),
                          s.paint(whiteWall, {1, 1, 1}, 24, 16), roof);
        modules.push_back({ax0, ay0, x1, y1, top});
      }
    }
  }

  // Masts with flags or antennas on some modules; walkways joining modules across a track.
  for (size_t m = 0; m < modules.size(); ++m) {
    const Module& a = modules[m];
    if (rng.chance(0.35f)) {
      ModelSink& u = *b.upper[0];
      Paint pole = u.paint(mastT, {1, 1, 1}, 8, 8);
      float cx = (a.x0 + a.x1) / 2, cy = (a.y0 + a.y1) / 2;
      u.kit().footZ = a.top;
      u.kit().box(pole, pole, cx - 0.8f, cy - 0.8f, a.top, cx + 0.8f, cy + 0.8f, a.top + 30);
      u.kit().box(pole, pole, cx - 6, cy - 0.5f, a.top + 24, cx + 6, cy + 0.5f, a.top + 25);
    }
    if (rng.chance(0.3f)) {  // a radar dish: a tilted disc on a post
      ModelSink& u = *b.upper[1];
      Paint dish = u.paint(domeT, {1, 1, 1}, 16, 16);
      float cx = a.x0 + 6, cy = a.y0 + 6;
      u.kit().footZ = a.top;
      u.kit().box(dish, dish, cx - 1, cy - 1, a.top, cx + 1, cy + 1, a.top + 8);
      // The two cones meet in a rim of radius 7 at 12 above the roof, forming the hollow and the
      // back of the dish.
      u.kit().cone(dish, cx, cy, 7, 0, a.top + 12, a.top + 8, 8);
      u.kit().cone(dish, cx, cy, 0.5f, 7, a.top + 6, a.top + 12, 8);
    }
  }
  for (size_t m = 0; m < modules.size(); ++m)
    for (size_t n = m + 1; n < modules.size(); ++n) {
      const Module &a = modules[m], &c = modules[n];
      // The gaps are signed, so a pair is joined only when the later module lies at higher x or y.
      // A gap between 30 and 48 spans a 32-unit road quad plus some setback; the two blocks of one
      // parcel, 8 apart, are never joined.
      float gapX = c.x0 - a.x1, gapY = c.y0 - a.y1;
      bool overlapY = std::min(a.y1, c.y1) - std::max(a.y0, c.y0) > 12;
      bool overlapX = std::min(a.x1, c.x1) - std::max(a.x0, c.x0) > 12;
      if (!rng.chance(0.5f)) continue;
      ModelSink& u = *b.upper[2];
      Paint w = u.paint(walkT, {1, 1, 1}, 16, 8);
      Paint r = u.paint(roofT, {0.9f, 0.9f, 0.9f}, 16, 16);
      // The walkway's roof sits 4 below the lower of the two roofs, so both ends meet a wall:
      // roofs at 40 and 36 give a walkway from 26 to 32. The lowest block is 10 high, which just
      // covers that depth.
      float z = std::min(a.top, c.top) - 4;
      if (overlapY && gapX > 30 && gapX < 48) {
        float cy = (std::max(a.y0, c.y0) + std::min(a.y1, c.y1)) / 2;
        u.kit().footZ = z - 6;
        u.kit().box(w, r, a.x1, cy - 3, z - 6, c.x0, cy + 3, z);
      } else if (overlapX && gapY > 30 && gapY < 48) {
        float cx = (std::max(a.x0, c.x0) + std::min(a.x1, c.x1)) / 2;
        u.kit().footZ = z - 6;
        u.kit().box(w, r, cx - 3, a.y1, z - 6, cx + 3, c.y0, z);
      }
    }

  // The order matters: paintParcel above picks these by index, 0 for ice sheet, 1 for snow and 2
  // for paving.
  std::vector<Paint> kinds = {b.land->paint(sheet, {1, 1, 1}, 128, 128),
                              b.land->paint(snowT, {1, 1, 1}, 96, 96),
                              b.land->paint(pad, {1, 1, 1}, 64, 64)};
  buildLand(b, kinds, [](float x, float y) {
    float n = tileFbm(x / 1536, y / 1536, 6, 3, 63);
    // Dimmed ice: the bright craft read against it as well as against the dark roads.
    return Rgb{0.48f + 0.05f * n, 0.51f + 0.04f * n, 0.56f};
  });
  buildRoads(b, b.road->paint(road), b.road->paint(roadX), {0.34f, 0.34f, 0.37f});

  RimStyle rim;
  rim.face = b.edge->paint(rimIce, {1, 1, 1}, 80, 80);
  rim.slope = b.edge->paint(rimSnow, {1, 1, 1}, 160, 160);
  // Up to d = 0 only 30% of the ridge noise counts, which keeps the foot fairly even. Beyond it
  // the slope steepens with d: at 100 it adds 105 + 9 to 56 and the full ridge.
  rim.height = [](float d, float t) {
    float ridge = 30 * tileFbm(t * 4, d / 900, 12, 2, 64);
    if (d <= 0) return 56.0f + ridge * 0.3f;
    return 56 + ridge + d * 1.05f + d * d * 0.0009f;
  };
  rim.colour = [](float d, float) {
    return d < 20 ? Rgb{0.62f, 0.72f, 0.84f} : Rgb{0.74f, 0.77f, 0.82f};
  };
  buildRim(b, rim);
}

// Constructing this object is what makes the level known under its name; nothing else here refers
// to design.
GeneratorRegistration reg("level4", [](const GeneratorContext& ctx) {
  return generateLevel(ctx, 4, design);
});

}  // namespace
}  // namespace hxd::contentgen
