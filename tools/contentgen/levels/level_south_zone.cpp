// Level 7, "SOUTH ZONE 1": a desert town of sand-coloured flat-roofed houses, white and blue
// domes, walled courtyards with palms, market awnings over the lanes, water towers, dunes between
// the quarters; sandstone mesas around it.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/levels/level_props.h"
#include "tools/contentgen/levels/level_textures.h"

namespace hxd::contentgen {
namespace {

// Upper blocks: 0..3 palm crowns by district, 4 and 5 awnings (translucent), 6 and 7 arches,
// 8 water towers, 9 roof details, 10 shade sails (translucent).
constexpr int kAwnings = 4, kArches = 6, kTowers = 8, kRoofs = 9, kSails = 10;

// Works in a fixed order: roads, kept-open ground and height functions before buildTerrain, then
// textures, parcels, street dressing and towers, and last the land, roads and rim. The random
// choices draw from the one generator in b.rng, so adding, removing or moving a draw changes the
// layout after it.
void design(LevelBuild& b) {
  LevelPlan& plan = b.plan;
  LevelRng& rng = b.rng;
  // The set {4, 5, 10} lists the translucent upper blocks, which are the two awning blocks and the
  // sail block, so it has to change together with kAwnings and kSails.
  b.makeSinks(256, 128, 256, 128, 128, {4, 5, 10}, 64);

  gridNetwork(b, pickLines(rng, 1, 22, 2, 3), pickLines(rng, 1, 22, 2, 3), 0.12f);
  const float sx = float(b.entry.craft[0].x), sy = float(b.entry.craft[0].y);
  plan.keepOpen(sx - 60, sy - 60, sx + 60, sy + 60);
  plan.baseHeight = [](float x, float y) {
    return 20 + 14 * tileFbm(x / 1536, y / 1536, 2, 2, 91);
  };
  plan.hillHeight = [](float x, float y) {
    float dist = std::min(1.0f, std::hypot(x - 768, y - 768) / 720);
    // The amplitude grows with distance from the field's middle at (768, 768): 12 there, 36 at 360
    // units, and 60 from 720 units outward, where dist is capped at 1.
    return (12 + 48 * dist) * tileFbm(x / 1536, y / 1536, 7, 2, 92);
  };
  plan.buildTerrain();

  int sandT = b.lib.add(tex::sand(256, rgb(222, 190, 136), 1));
  int courtyard = b.lib.add(tex::paving(256, rgb(210, 180, 140), rgb(160, 130, 96), 8, 2));
  int dust =
      b.lib.add(tex::ground(256, rgb(200, 168, 120), rgb(180, 150, 104), rgb(230, 210, 170), 3));
  int road = b.lib.add(
      tex::roadStraight(128, rgb(176, 150, 116), rgb(220, 200, 160), rgb(150, 120, 90), true, 4));
  int roadX = b.lib.add(
      tex::roadCrossing(128, rgb(176, 150, 116), rgb(220, 200, 160), rgb(150, 120, 90), 5));
  int adobe[3] = {b.lib.add(tex::plaster(128, rgb(214, 176, 124), rgb(70, 50, 36), 3, 6)),
                  b.lib.add(tex::plaster(128, rgb(236, 220, 190), rgb(60, 70, 90), 3, 7)),
                  b.lib.add(tex::plaster(128, rgb(200, 150, 110), rgb(70, 50, 36), 2, 8))};
  int roof = b.lib.add(tex::flatRoof(128, rgb(206, 172, 124), rgb(230, 204, 160), 9));
  int whiteDome = b.lib.add(tex::plaster(128, rgb(246, 244, 236), rgb(246, 244, 236), 0, 10));
  int blueDome = b.lib.add(tex::roofTiles(128, rgb(60, 110, 170), 10, 11));
  int trunk = b.lib.add(tex::timber(128, rgb(130, 100, 70), true, 12));
  int frond = b.lib.add(tex::foliage(128, rgb(70, 120, 50), rgb(130, 170, 70), 13));
  int wallStone = b.lib.add(tex::masonry(128, rgb(200, 164, 116), rgb(150, 120, 86), 10, 4, 14));
  int tankT = b.lib.add(tex::timber(128, rgb(150, 110, 70), false, 15));
  int cloth[3] = {b.lib.add(tex::sheet(64, rgb(200, 60, 50), 0.8f, rgb(240, 220, 180), 4, 16)),
                  b.lib.add(tex::sheet(64, rgb(230, 200, 80), 0.8f, rgb(240, 220, 180), 4, 17)),
                  b.lib.add(tex::sheet(64, rgb(60, 120, 170), 0.8f, rgb(240, 220, 180), 4, 18))};
  int mesa = b.lib.add(tex::rock(256, rgb(196, 130, 84), rgb(140, 86, 56), 19));

  std::vector<Parcel> parcels = b.parcels(3, 1);
  for (const Parcel& p : parcels) {
    bool open = plan.keptOpen(p.x0, p.y0, p.x1, p.y1);
    // One roll picks the use of the parcel through rising limits: sand below 0.08, grove below
    // 0.25, courtyard below 0.38, domed hall below 0.5, houses above. A courtyard roll on a parcel
    // of 40 units or less either way falls through to the domed hall.
    float roll = rng.unit();
    // The old town packs the middle of the field; toward the rim the houses thin out into dunes.
    float dist = std::hypot(p.cx() - 768, p.cy() - 768) / 720;
    // Within 252 units of the middle (dist 0.35) the limit is negative and the parcel counts as
    // town; at dist 0.6625 the odds are even, and from 0.975 on it never does. Outside the town a
    // roll under 0.5 becomes sand, so only houses remain there.
    bool town = rng.unit() > (dist - 0.35f) * 1.6f;
    if (open || roll < 0.08f || (!town && roll < 0.5f)) {  // dunes and sand
      paintParcel(b, p, 0);
      continue;
    }
    float x0 = p.x0 + 4, y0 = p.y0 + 4, x1 = p.x1 - 4, y1 = p.y1 - 4;
    if (roll < 0.25f) {  // palm grove
      paintParcel(b, p, 2);
      // One try per 1300 square units and at least one: a 52 by 52 parcel gives 2704 / 1300, so 2.
      // Tries that land on taken ground are dropped, so fewer palms may stand.
      int n = std::max(1, int(p.w() * p.h() / 1300));
      for (int k = 0; k < n; ++k) {
        float cx = rng.range(x0 + 6, x1 - 6), cy = rng.range(y0 + 6, y1 - 6);
        if (!plan.freeRect(cx - 3, cy - 3, cx + 3, cy + 3, 3)) continue;
        ModelSink& low = b.lowerAt(cx, cy);
        ModelSink& up = b.upperAt(cx, cy, 0, 4);
        palm(b, low, up, cx, cy, rng.range(18.0f, 28.0f), low.paint(trunk, {1, 1, 1}, 8, 8),
             up.paint(frond, {1, 1, 1}, 8, 8), uint32_t(rng.next()));
      }
      continue;
    }
    if (!plan.freeRect(x0, y0, x1, y1, 2)) continue;
    ModelSink& s = b.lowerAt(p.cx(), p.cy());
    Paint r = s.paint(roof, {1, 1, 1}, 32, 32);
    if (roll < 0.38f && p.w() > 40 && p.h() > 40) {  // walled courtyard with a palm
      paintParcel(b, p, 1);
      Paint w = s.paint(wallStone, {1, 1, 1}, 16, 16);
      boxBuilding(b, s, x0, y0, x1, y0 + 4, 10, w, r);
      boxBuilding(b, s, x0, y1 - 4, x1, y1, 10, w, r);
      boxBuilding(b, s, x0, y0 + 4, x0 + 4, y1 - 4, 10, w, r);
      // The +x wall is built in two pieces that leave a 12-unit gateway around the parcel's
      // middle. The parcel is over 40 deep, so each piece is more than 6 units long.
      boxBuilding(b, s, x1 - 4, y0 + 4, x1, p.cy() - 6, 10, w, r);
      boxBuilding(b, s, x1 - 4, p.cy() + 6, x1, y1 - 4, 10, w, r);
      ModelSink& up = b.upperAt(p.cx(), p.cy(), 0, 4);
      palm(b, s, up, p.cx(), p.cy(), 22, s.paint(trunk, {1, 1, 1}, 8, 8),
           up.paint(frond, {1, 1, 1}, 8, 8), uint32_t(rng.next()));
      continue;
    }
    paintParcel(b, p, 1);
    if (roll < 0.5f) {  // domed hall
      bool blue = rng.chance(0.4f);
      domed(b, s, x0, y0, x1, y1, rng.range(12.0f, 18.0f), s.paint(adobe[1], {1, 1, 1}, 32, 24), r,
            s.paint(blue ? blueDome : whiteDome, {1, 1, 1}, 24, 24));
      continue;
    }
    // Houses of two or three heights packed into the parcel.
    float cut = std::floor(((x0 + x1) / 2 + rng.range(-8.0f, 8.0f)) / 4) * 4;
    // Both cuts fall on multiples of 4 near the middle of the parcel: with y0 100, y1 160 and a
    // shift of 3, 133 becomes 132.
    float cutY = std::floor(((y0 + y1) / 2 + rng.range(-8.0f, 8.0f)) / 4) * 4;
    const float rects[4][4] = {
        {x0, y0, cut, cutY}, {cut, y0, x1, cutY}, {x0, cutY, cut, y1}, {cut, cutY, x1, y1}};
    bool split = p.w() > 40 && p.h() > 40 && rng.chance(0.6f);
    for (int k = 0; k < (split ? 4 : 1); ++k) {
      float a0 = split ? rects[k][0] : x0, b0 = split ? rects[k][1] : y0,
            a1 = split ? rects[k][2] : x1, b1 = split ? rects[k][3] : y1;
      if (a1 - a0 < 10 || b1 - b0 < 10 || rng.chance(0.15f)) continue;
      float top = boxBuilding(b, s, a0, b0, a1, b1, rng.range(8.0f, 20.0f),
                              s.paint(adobe[rng.below(3)], {1, 1, 1}, 24, 24), r);
      if (rng.chance(0.3f)) {  // rooftop parapet room or water jars
        ModelSink& u = *b.upper[kRoofs];
        // The roof kit is shared by all houses, and its wall darkening starts at footZ, so this
        // must be set to the present roof before the box is added.
        u.kit().footZ = top;
        float cx = (a0 + a1) / 2, cy = (b0 + b1) / 2;
        u.kit().box(u.paint(adobe[1], {1, 1, 1}, 16, 16), u.paint(roof, {1, 1, 1}, 16, 16), cx - 4,
                    cy - 4, top, cx + 4, cy + 4, top + 6);
      }
    }
  }
  // Market awnings over some lanes, shade sails over squares.
  for (int j = 2; j < kLatticePoints - 2; ++j)
    for (int i = 2; i < kLatticePoints - 2; ++i) {
      float jx = latticeJunction(i), jy = latticeJunction(j);
      if (plan.hSeg(i, j) && rng.chance(0.1f)) {
        ModelSink& u = *b.upper[size_t(kAwnings + rng.below(2))];
        Paint c = u.paint(cloth[rng.below(3)], {1, 1, 1}, 16, 16);
        // The ground is sampled under the awning's centre, (jx + 48, jy + 8), so the cloth hangs
        // level 30 units above that point whatever the slope.
        float z = plan.groundAt(jx + 48, jy + 8) + 30;
        u.kit().gableRoof(c, c, jx + 26, jy - 10, jx + 70, jy + 26, z, z + 6, true, 0);
      } else if (plan.vSeg(i, j) && rng.chance(0.06f)) {
        ModelSink& u = *b.upper[size_t(kArches + rng.below(2))];
        Paint st = u.paint(wallStone, {1, 1, 1}, 16, 16);
        // An arch carried on two piers just off the road.
        float my = jy + 48;
        // The piers stand 24 units either side of jx + 8, and their outer faces at jx - 19 and jx
        // + 35 line up with the ends of the deck.
        for (float px : {jx - 16.0f, jx + 32.0f}) {
          if (!plan.freeRect(px - 3, my - 4, px + 3, my + 4, 0)) continue;
          ModelSink& low = b.lowerAt(px, my);
          boxBuilding(b, low, px - 3, my - 4, px + 3, my + 4, 34,
                      low.paint(wallStone, {1, 1, 1}, 16, 16), low.paint(roof, {1, 1, 1}, 16, 16));
        }
        bridgeDeck(b, u, jx - 19, my - 4, jx + 35, my + 4, 34, 6, st, st);
      }
      if (plan.junction(i, j) && rng.chance(0.05f)) {
        ModelSink& u = *b.upper[kSails];
        Paint c = u.paint(cloth[rng.below(3)], {1, 1, 1}, 20, 20);
        c.flat = true;
        float z = plan.groundAt(jx + 8, jy + 8) + 36;
        u.kit().tri(c, {jx - 20, jy - 20, z}, {jx + 36, jy - 14, z + 4}, {jx + 28, jy + 36, z}, 0,
                    0, 1, 0, 1, 1);
        // The same corners in reverse order give the cloth an underside; each corner keeps its
        // texture coordinates, so both faces show the same picture.
        u.kit().tri(c, {jx - 20, jy - 20, z}, {jx + 28, jy + 36, z}, {jx + 36, jy - 14, z + 4}, 0,
                    0, 1, 1, 1, 0);
      }
    }
  // Water towers.
  for (int n = 0; n < 14; ++n) {
    // Fourteen tries, not fourteen towers. Positions snap down to multiples of 4, so 333.7 becomes
    // 332.
    float x = std::floor(rng.range(80.0f, 1440.0f) / 4) * 4,
          y = std::floor(rng.range(80.0f, 1440.0f) / 4) * 4;
    if (!plan.freeRect(x - 8, y - 8, x + 8, y + 8, 2)) continue;
    ModelSink& low = b.lowerAt(x, y);
    float top = boxBuilding(b, low, x - 2, y - 2, x + 2, y + 2, 36,
                            low.paint(tankT, {1, 1, 1}, 8, 8), low.paint(tankT, {1, 1, 1}, 8, 8));
    ModelSink& u = *b.upper[kTowers];
    u.kit().footZ = top;
    // The tank is 14 units across on a leg only 4 wide, which is why the free test above covers 16
    // by 16 units.
    u.kit().cylinder(u.paint(tankT, {1, 1, 1}, 16, 16), u.paint(roof, {1, 1, 1}, 16, 16), x, y, 7,
                     top, top + 9, 8);
    u.kit().cone(u.paint(blueDome, {1, 1, 1}, 16, 16), x, y, 7.5f, 0, top + 9, top + 13, 8);
  }

  // The order must match the numbers passed to paintParcel: 0 sand, 1 courtyard, 2 dust.
  std::vector<Paint> kinds = {b.land->paint(sandT, {1, 1, 1}, 96, 96),
                              b.land->paint(courtyard, {1, 1, 1}, 48, 48),
                              b.land->paint(dust, {1, 1, 1}, 64, 64)};
  buildLand(b, kinds, [](float x, float y) {
    float n = tileFbm(x / 1536, y / 1536, 8, 3, 93);
    // Shaded sand: the bright craft read against it as well as against the dark roads.
    return Rgb{0.56f + 0.05f * n, 0.53f + 0.05f * n, 0.48f + 0.04f * n};
  });
  buildRoads(b, b.road->paint(road), b.road->paint(roadX), {0.42f, 0.4f, 0.39f});

  RimStyle rim;
  rim.face = b.edge->paint(mesa, {1, 1, 1}, 64, 64);
  rim.slope = b.edge->paint(mesa, {1, 1, 1}, 128, 128);
  rim.height = [](float d, float t) {
    // Flat-topped mesas: steps in the profile.
    float steps = std::floor((d + 40 * tileFbm(t * 4, 0.3f, 12, 2, 94)) / 110) * 110;
    // Each full 110 units of shifted distance lifts the profile by 132. At d 250 with noise 0.5,
    // (250 + 20) / 110 floors to 2, so steps is 220 and the height is 56 + 264 + 87.5 + 37.5 =
    // 445.
    if (d <= 0) return 56.0f;
    return 56 + steps * 1.2f + d * 0.35f + d * d * 0.0006f;
  };
  rim.colour = [](float d, float t) {
    float band = 0.85f + 0.15f * std::sin(d / 30 + t * 40);
    return scale(Rgb{0.82f, 0.76f, 0.7f}, band);
  };
  buildRim(b, rim);
}

GeneratorRegistration reg("level7", [](const GeneratorContext& ctx) {
  return generateLevel(ctx, 7, design);
});

}  // namespace
}  // namespace hxd::contentgen
