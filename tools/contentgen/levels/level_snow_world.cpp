// Level 3, "SNOW WORLD": rolling snowfields, packed-snow tracks, snow-laden pine woods, log cabins
// under white roofs, frozen boulders and drifts; white mountains all around under an open sky.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/levels/level_props.h"
#include "tools/contentgen/levels/level_textures.h"

namespace hxd::contentgen {
namespace {

// Builds level 3 by passing design to the generator through a static registration. Lanes, the
// kept-open start and the height functions are settled before the terrain is built, and parcels
// are then filled one at a time according to a single roll. Props test the plan for free ground
// and mark their own cells in it, so earlier ones push out later ones. Lamps and bridges follow
// once the parcels are full, and land, roads and rim close the work. The paint indices given to
// parcels refer to the list made near the end.
constexpr int kRocksBlock = 7;  // "l3bdown9": frozen boulders and ice
constexpr int kAddonBlock = 8;  // "l3landaddon": drifts and fences on the snowfields

// Snow with a brown band over the first tenth of the rows, fading downwards. At size 128 the band
// is 12 rows: the blend is 0.7 on row 0, 0.35 on row 6 and under 0.06 on row 11. Below size 10
// there is no band, and the division is never reached.
TexImage snowRoof(int size, uint32_t seed) {
  TexImage t = tex::snow(size, seed);
  for (int y = 0; y < size / 10; ++y)
    for (int x = 0; x < size; ++x)
      t.blend(x, y, rgb(120, 90, 60), 0.7f * (1 - float(y) / (size / 10)));
  return t;
}

void design(LevelBuild& b) {
  LevelPlan& plan = b.plan;
  LevelRng& rng = b.rng;
  b.makeSinks(256, 128, 256, 128, 128);

  gridNetwork(b, pickLines(rng, 1, 22, 2, 3), pickLines(rng, 1, 22, 2, 3), 0.1f);
  const float sx = float(b.entry.craft[0].x), sy = float(b.entry.craft[0].y);
  plan.keepOpen(sx - 64, sy - 64, sx + 64, sy + 64);
  plan.baseHeight = [](float x, float y) {
    return 20 + 30 * tileFbm(x / 1536, y / 1536, 2, 2, 51);
  };
  plan.hillHeight = [](float x, float y) { return 50 * tileFbm(x / 1536, y / 1536, 6, 3, 52); };
  plan.buildTerrain();

  int snowT = b.lib.add(tex::snow(256, 1));
  int trodden = b.lib.add(
      tex::ground(256, rgb(214, 222, 234), rgb(180, 192, 214), rgb(250, 252, 255), 2, 0.5f));
  int woodFloor = b.lib.add(
      tex::ground(256, rgb(206, 214, 226), rgb(120, 130, 120), rgb(255, 255, 255), 3, 0.35f));
  int track = b.lib.add(tex::trackStraight(128, rgb(150, 146, 144), rgb(96, 84, 76), 4));
  int trackX = b.lib.add(tex::trackCrossing(128, rgb(150, 146, 144), rgb(104, 92, 84), 5));
  int logs = b.lib.add(tex::timber(128, rgb(128, 88, 58), true, 6));
  int roofSnow = b.lib.add(snowRoof(128, 7));
  int rockT = b.lib.add(tex::rock(128, rgb(120, 124, 134), rgb(70, 74, 86), 8));
  int needles = b.lib.add(tex::foliage(128, rgb(44, 78, 60), rgb(220, 232, 240), 9));
  int bark = b.lib.add(tex::timber(128, rgb(96, 72, 52), false, 10));
  int iceT = b.lib.add(tex::ice(128, 11));
  int rimSnow = b.lib.add(tex::snow(256, 12));
  int rimRock = b.lib.add(tex::rock(256, rgb(130, 134, 146), rgb(80, 84, 96), 13));
  int snowTop = b.lib.add(tex::snow(128, 14));

  std::vector<Parcel> parcels = b.parcels(4, 2);
  for (const Parcel& p : parcels) {
    bool open = plan.keptOpen(p.x0, p.y0, p.x1, p.y1);
    float roll = rng.unit();
    if (open || roll < 0.06f) {
      paintParcel(b, p, 0);
      // Kept-open parcels never get a fence, and for them no chance is drawn.
      if (!open && rng.chance(0.6f)) {  // a snow fence across the field
        ModelSink& s = *b.lower[kAddonBlock];
        bool alongX = p.w() >= p.h();
        float len = (alongX ? p.w() : p.h()) * 0.6f;
        float cx = p.cx(), cy = p.cy();
        float x0 = alongX ? cx - len / 2 : cx - 1, x1 = alongX ? cx + len / 2 : cx + 1;
        float y0 = alongX ? cy - 1 : cy - len / 2, y1 = alongX ? cy + 1 : cy + len / 2;
        if (plan.freeRect(x0, y0, x1, y1, 4))
          boxBuilding(b, s, x0, y0, x1, y1, 6, s.paint(logs, {0.9f, 0.85f, 0.8f}, 12, 8),
                      s.paint(roofSnow, {1, 1, 1}, 8, 8));
      }
      continue;
    }
    if (roll < 0.45f) {  // snowy pine wood
      paintParcel(b, p, 2);
      // This counts attempts, not trees: 90 x 60 units give 6 or 7, and a spot that is not free is
      // skipped without another try.
      int trees = int(p.w() * p.h() / 900) + rng.below(2);
      for (int t = 0; t < trees; ++t) {
        float r = rng.range(8.0f, 12.0f);
        float cx = rng.range(p.x0 + r + 4, p.x1 - r - 4),
              cy = rng.range(p.y0 + r + 4, p.y1 - r - 4);
        // Only a small square round the trunk is tested, so crowns may overlap while trunks stay
        // apart.
        if (!plan.freeRect(cx - 3, cy - 3, cx + 3, cy + 3, 3)) continue;
        ModelSink& low = b.lowerAt(cx, cy, 2);
        // A paint belongs to the sink that made it, so the bark comes from the trunk's sink and
        // the needles from the crown's.
        conifer(b, low, *b.upper[0], cx, cy, r, rng.range(30.0f, 44.0f),
                low.paint(bark, {1, 1, 1}, 8, 16), b.upper[0]->paint(needles, {1, 1, 1}, 14, 14),
                2);
      }
      continue;
    }
    if (roll < 0.75f) {  // cabins round a yard
      paintParcel(b, p, 1);
      int cabins = std::clamp(int(p.w() * p.h() / 1800), 1, 4);
      for (int c = 0; c < cabins; ++c) {
        float w = rng.range(24.0f, 34.0f), h = rng.range(18.0f, 24.0f);
        if (rng.chance(0.5f)) std::swap(w, h);
        // The inner max keeps the range from turning over when the parcel is too narrow. With
        // edges 100 and 140 and w = 34 the upper limit would be 100, so both limits become 106 and
        // the corner rounds down to 104. The free-ground test below then decides.
        float x0 = std::floor(rng.range(p.x0 + 6, std::max(p.x0 + 6, p.x1 - 6 - w)) / 4) * 4;
        float y0 = std::floor(rng.range(p.y0 + 6, std::max(p.y0 + 6, p.y1 - 6 - h)) / 4) * 4;
        if (!plan.freeRect(x0, y0, x0 + w, y0 + h, 6)) continue;
        ModelSink& s = b.lowerAt(x0, y0, 2);
        gableHouse(b, s, x0, y0, x0 + w, y0 + h, rng.range(10.0f, 14.0f), rng.range(10.0f, 14.0f),
                   s.paint(logs, {1, 1, 1}, 16, 16), s.paint(roofSnow, {1, 1, 1}, 16, 16),
                   s.paint(logs, {1, 1, 1}, 16, 16), 2.5f);
      }
      continue;
    }
    // Frozen boulders and ice, or a snow hill.
    paintParcel(b, p, 0);
    // The chance is drawn before the size test, so it uses up a draw in small parcels too. Those
    // fall through to boulders, as a mound needs both sides over 60.
    if (rng.chance(0.5f) && std::min(p.w(), p.h()) > 60) {
      ModelSink& s = *b.lower[kRocksBlock];
      mound(
          b, s, p.x0 + 6, p.y0 + 6, p.x1 - 6, p.y1 - 6, rng.range(30.0f, 60.0f),
          s.paint(rockT, {1, 1, 1}, 40, 40),
          [](float f) {
            // Grey at the foot turns to full snow at 35% of the height, so 0.175 is an even mix;
            // the two cases meet there without a jump.
            return f > 0.35f ? rgb(250, 252, 255)
                             : mix(rgb(150, 156, 170), rgb(250, 252, 255), f / 0.35f);
          },
          uint32_t(rng.next()), 6);
    } else {
      int n = 2 + rng.below(3);
      for (int k = 0; k < n; ++k) {
        ModelSink& s = *b.lower[kRocksBlock];
        float r = rng.range(6.0f, 11.0f);
        float cx = rng.range(p.x0 + r + 6, p.x1 - r - 6),
              cy = rng.range(p.y0 + r + 6, p.y1 - r - 6);
        if (!plan.freeRect(cx - r, cy - r, cx + r, cy + r, 3)) continue;
        bool icy = rng.chance(0.4f);
        rock(b, s, cx, cy, r, rng.range(8.0f, 20.0f),
             s.paint(icy ? iceT : rockT, {1, 1, 1}, 24, 24), s.paint(snowTop, {1, 1, 1}, 24, 24),
             uint32_t(rng.next()));
      }
    }
  }

  // Lamp posts along some tracks and plank bridges with snow on them.
  int lamps = 0, bridges = 0;
  // The scan runs row by row from low j, so if a cap is reached the later rows go without. The two
  // outermost lattice points on each side are left out.
  for (int j = 2; j < kLatticePoints - 2; ++j)
    for (int i = 2; i < kLatticePoints - 2; ++i) {
      if (!plan.junction(i, j)) continue;
      float jx = latticeJunction(i), jy = latticeJunction(j);
      // A junction's road square runs from jx - 8 to jx + 24, so a lamp at jx + 28 stands 4 units
      // off the road. For i = 2, jx is 144, the road ends at 168 and the lamp is at 172.
      if (lamps < 60 && rng.chance(0.3f) && plan.freeRect(jx + 26, jy + 26, jx + 30, jy + 30, 0)) {
        ModelSink& u = *b.upper[1];
        mast(b, u, jx + 28, jy + 28, 0.8f, 22, u.paint(bark, {0.5f, 0.5f, 0.5f}, 8, 8),
             u.paint(roofSnow, {1, 1, 0.8f}, 4, 4), 2);
        ++lamps;
      }
      if (bridges < 10 && plan.hSeg(i, j) && rng.chance(0.08f)) {
        ModelSink& u = *b.upper[2];
        // The deck crosses the lane running on from this junction. It spans jy - 16 to jy + 32, 8
        // units past the road on both sides, and its x range lies between the two junction
        // squares, which end at jx + 24 and begin again at jx + 56.
        bridgeDeck(b, u, jx + 44, jy - 16, jx + 52, jy + 32, 32, 2,
                   u.paint(roofSnow, {1, 1, 1}, 8, 8), u.paint(logs, {1, 1, 1}, 8, 8));
        ++bridges;
      }
    }

  // Keep this order in step with the paintParcel calls: 0 is open snow, 1 the cabin yards and 2
  // the wood floor.
  std::vector<Paint> kinds = {b.land->paint(snowT, {1, 1, 1}, 96, 96),
                              b.land->paint(trodden, {1, 1, 1}, 64, 64),
                              b.land->paint(woodFloor, {1, 1, 1}, 64, 64)};
  buildLand(b, kinds, [](float x, float y) {
    float n = tileFbm(x / 1536, y / 1536, 8, 3, 53);
    // Grey snow: the bright craft read against it as well as against the dark tracks.
    return Rgb{0.44f + 0.05f * n, 0.46f + 0.05f * n, 0.5f + 0.03f * n};
  });
  buildRoads(b, b.road->paint(track), b.road->paint(trackX), {0.37f, 0.38f, 0.41f});

  RimStyle rim;
  rim.face = b.edge->paint(rimRock, {1, 1, 1}, 96, 96);
  rim.slope = b.edge->paint(rimSnow, {1, 1, 1}, 160, 160);
  rim.height = [](float d, float t) {
    float ridge = 70 * tileFbm(t * 4, d / 900, 10, 3, 54);
    if (d <= 0) return 60.0f + ridge * 0.3f;
    return 60 + ridge + d * 1.1f + d * d * 0.0009f;
  };
  // Rock shows at a fixed 30% for the first 60 units; farther out noise scaled by 0.1 takes over,
  // leaving the upper slopes mostly snow.
  rim.colour = [](float d, float t) {
    float rocky = d < 60 ? 0.3f : 0.1f * tileNoise(t * 4, d / 400, 16, 55);
    return mix(Rgb{0.76f, 0.78f, 0.82f}, Rgb{0.55f, 0.56f, 0.62f}, rocky);
  };
  buildRim(b, rim);
}

GeneratorRegistration reg("level3", [](const GeneratorContext& ctx) {
  return generateLevel(ctx, 3, design);
});

}  // namespace
}  // namespace hxd::contentgen
