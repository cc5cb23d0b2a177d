// Level 2, "MOUNTAIN RANGE": dirt tracks winding along green valleys between rocky peaks and pine
// woods, meadows with rolling hills, rock arches over some tracks; snow-capped mountains all
// around.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/levels/level_props.h"
#include "tools/contentgen/levels/level_textures.h"

namespace hxd::contentgen {
namespace {

// A mountain level is built by giving each parcel between the tracks one use: meadow, pine wood, a
// ridge of boulders or a full mountain. The tracks and terrain come first, since the parcels and
// the free-space tests depend on them. Arches and plank bridges follow the parcels, because an
// arch is placed only where solid cells already stand on both sides of a track. The colour ramp
// here takes a relative height and serves both the mountains inside the level and the range around
// it, so a change to it shows in both.
Rgb mountainColour(float f) {
  const Rgb low = rgb(96, 132, 64), mid = rgb(150, 128, 100), high = rgb(170, 162, 154),
            cap = rgb(255, 255, 255);
  if (f < 0.15f) return low;
  // Each band is rescaled to 0..1 before mixing: f = 0.275 lies halfway from grass to brown rock.
  if (f < 0.4f) return mix(low, mid, (f - 0.15f) / 0.25f);
  if (f < 0.7f) return mix(mid, high, (f - 0.4f) / 0.3f);
  // Snow is complete at 0.8, and the clamp holds it there for anything higher.
  return mix(high, cap, std::min(1.0f, (f - 0.7f) / 0.1f));
}

void design(LevelBuild& b) {
  LevelPlan& plan = b.plan;
  LevelRng& rng = b.rng;
  b.makeSinks(256, 128, 256, 128, 128);

  gridNetwork(b, pickLines(rng, 1, 22, 2, 4), pickLines(rng, 1, 22, 2, 4), 0.18f);
  const float sx = float(b.entry.craft[0].x), sy = float(b.entry.craft[0].y);
  plan.keepOpen(sx - 64, sy - 64, sx + 64, sy + 64);
  plan.baseHeight = [](float x, float y) {
    return 22 + 26 * tileFbm(x / 1536, y / 1536, 2, 2, 41);
  };
  // The hills use finer noise than the base and a larger height, 44 against 26. Both functions
  // must be set before buildTerrain.
  plan.hillHeight = [](float x, float y) { return 44 * tileFbm(x / 1536, y / 1536, 5, 3, 42); };
  plan.buildTerrain();

  int meadow = b.lib.add(tex::grass(256, rgb(104, 150, 70), 1));
  int scree =
      b.lib.add(tex::ground(256, rgb(132, 124, 104), rgb(104, 128, 72), rgb(180, 176, 160), 2));
  int forestFloor =
      b.lib.add(tex::ground(256, rgb(70, 96, 52), rgb(96, 84, 56), rgb(130, 150, 90), 3));
  int track = b.lib.add(tex::trackStraight(128, rgb(150, 126, 92), rgb(104, 84, 60), 4));
  int trackX = b.lib.add(tex::trackCrossing(128, rgb(150, 126, 92), rgb(110, 90, 64), 5));
  int rockT = b.lib.add(tex::rock(128, rgb(150, 144, 136), rgb(90, 84, 80), 6));
  int bark = b.lib.add(tex::timber(128, rgb(110, 80, 56), false, 7));
  int needles = b.lib.add(tex::foliage(128, rgb(40, 86, 48), rgb(76, 124, 66), 8));
  int rimRock = b.lib.add(tex::rock(256, rgb(140, 134, 126), rgb(86, 80, 76), 9));
  int planks = b.lib.add(tex::timber(128, rgb(140, 104, 70), true, 10));

  std::vector<Parcel> parcels = b.parcels(5, 3);
  for (const Parcel& p : parcels) {
    bool open = plan.keptOpen(p.x0, p.y0, p.x1, p.y1);
    float roll = rng.unit();
    if (open || roll < 0.26f) {
      paintParcel(b, p, 0);
      // A boulder or two on the meadow.
      if (!open && rng.chance(0.5f)) {
        ModelSink& s = b.lowerAt(p.cx(), p.cy());
        float r = rng.range(5.0f, 8.0f);
        float cx = rng.range(p.x0 + 12, p.x1 - 12), cy = rng.range(p.y0 + 12, p.y1 - 12);
        // The boulder gets a single try; if its spot is taken, the meadow stays empty.
        if (plan.freeRect(cx - r, cy - r, cx + r, cy + r, 2))
          rock(b, s, cx, cy, r, rng.range(6.0f, 12.0f),
               s.paint(rockT, {0.95f, 0.92f, 0.88f}, 24, 24),
               s.paint(rockT, {0.75f, 0.85f, 0.6f}, 24, 24), uint32_t(rng.next()));
      }
      continue;
    }
    bool slim = std::min(p.w(), p.h()) < 60;
    // Rolls from 0.26 to 0.45 give a wood. Slim parcels extend that to 0.7, since a full mountain
    // does not suit them, and the rest of their rolls become ridges.
    if (roll < 0.45f || (slim && roll < 0.7f)) {  // pine wood
      paintParcel(b, p, 2);
      // A parcel of 96 by 80 gives 7680 / 1500, so 5, plus 0 to 2 more.
      int trees = int(p.w() * p.h() / 1500) + rng.below(3);
      for (int t = 0; t < trees; ++t) {
        float r = rng.range(6.0f, 10.0f);
        // Keeping the centre r + 4 inside the parcel holds the crown within it, while the test
        // below checks just a small square round the trunk.
        float cx = rng.range(p.x0 + r + 4, p.x1 - r - 4),
              cy = rng.range(p.y0 + r + 4, p.y1 - r - 4);
        if (!plan.freeRect(cx - 3, cy - 3, cx + 3, cy + 3, 3)) continue;
        ModelSink& low = b.lowerAt(cx, cy);
        ModelSink& up = b.upperAt(cx, cy, 0, 6);
        conifer(b, low, up, cx, cy, r, rng.range(26.0f, 40.0f), low.paint(bark, {1, 1, 1}, 8, 16),
                up.paint(needles, {rng.range(0.85f, 1.05f), 1, rng.range(0.85f, 1.0f)}, 16, 16), 2);
      }
      continue;
    }
    // A mountain filling the parcel.
    paintParcel(b, p, 1);
    float x0 = p.x0 + 4, y0 = p.y0 + 4, x1 = p.x1 - 4, y1 = p.y1 - 4;
    // The scree is already painted, so a blocked parcel is left as bare stony ground.
    if (!plan.freeRect(x0, y0, x1, y1, 0)) continue;
    float size = std::min(p.w(), p.h());
    if (slim) {  // a ridge of boulders instead of a thin mountain
      ModelSink& s = b.lowerAt(p.cx(), p.cy());
      bool alongX = p.w() > p.h();
      float len = alongX ? p.w() : p.h();
      for (float t = 14; t < len - 10; t += rng.range(14.0f, 22.0f)) {
        float cx = alongX ? p.x0 + t : p.cx() + rng.range(-4.0f, 4.0f);
        float cy = alongX ? p.cy() + rng.range(-4.0f, 4.0f) : p.y0 + t;
        // The radius stays 5 short of half the width. With the sideways shift of up to 4, a
        // boulder still ends at least 1 inside the parcel: a width of 30 allows a radius of 10.
        float r = rng.range(7.0f, std::min(12.0f, size / 2 - 5));
        rock(b, s, cx, cy, r, rng.range(10.0f, 26.0f), s.paint(rockT, {0.95f, 0.9f, 0.85f}, 24, 24),
             s.paint(rockT, {0.7f, 0.8f, 0.55f}, 24, 24), uint32_t(rng.next()));
      }
      continue;
    }
    // Height follows the shorter side within limits: a side of 60 would give 48 to 72 and is held
    // to at least 50, while a side of 200 always reaches the cap of 150.
    float peak = std::clamp(size * rng.range(0.8f, 1.2f), 50.0f, 150.0f);
    ModelSink& s = b.lowerAt(p.cx(), p.cy());
    mound(b, s, x0, y0, x1, y1, peak, s.paint(rockT, {1, 1, 1}, 40, 40), mountainColour,
          uint32_t(rng.next()), size > 120 ? 7 : 6);
  }

  // Rock arches where a track runs between two mountains; plank bridges elsewhere.
  int arches = 0, bridges = 0;
  for (int j = 2; j < kLatticePoints - 2; ++j)
    for (int i = 2; i < kLatticePoints - 2; ++i) {
      // Where a lattice point has both segments, the vertical one is used and the other is passed
      // over.
      bool vertical = plan.vSeg(i, j), horizontal = plan.hSeg(i, j);
      if (!vertical && !horizontal) continue;
      float mx = vertical ? latticeJunction(i) + 8 : latticeJunction(i) + 48;
      float my = vertical ? latticeJunction(j) + 48 : latticeJunction(j) + 8;
      float ax = vertical ? 22 : 0, ay = vertical ? 0 : 22;
      // The points 22 to either side of the track are turned into wall cells of 4 units, and both
      // must be solid for an arch.
      bool walls = plan.wallCell(int(mx - ax) / 4, int(my - ay) / 4) &&
                   plan.wallCell(int(mx + ax) / 4, int(my + ay) / 4);
      if (walls && arches < 14 && rng.chance(0.35f)) {
        ModelSink& u = *b.upper[size_t(6 + arches % 2)];
        Paint stone = u.paint(rockT, {0.95f, 0.9f, 0.85f}, 24, 24);
        // The arch reaches 26 to either side, 4 beyond the tested points, so its ends sink into
        // the rock.
        if (vertical) bridgeDeck(b, u, mx - 26, my - 7, mx + 26, my + 7, 40, 9, stone, stone);
        else bridgeDeck(b, u, mx - 7, my - 26, mx + 7, my + 26, 40, 9, stone, stone);
        ++arches;
      } else if (!walls && bridges < 8 && rng.chance(0.05f)) {
        ModelSink& u = *b.upper[8];
        Paint wood = u.paint(planks, {1, 1, 1}, 8, 8);
        if (vertical) bridgeDeck(b, u, mx - 20, my - 3, mx + 20, my + 3, 34, 2, wood, wood);
        else bridgeDeck(b, u, mx - 3, my - 20, mx + 3, my + 20, 34, 2, wood, wood);
        ++bridges;
      }
    }

  // The order must match the numbers given to paintParcel: 0 meadow, 1 scree, 2 forest floor.
  std::vector<Paint> kinds = {b.land->paint(meadow, {1, 1, 1}, 96, 96),
                              b.land->paint(scree, {1, 1, 1}, 80, 80),
                              b.land->paint(forestFloor, {1, 1, 1}, 64, 64)};
  buildLand(b, kinds, [](float x, float y) {
    float n = tileFbm(x / 1536, y / 1536, 8, 3, 43);
    return Rgb{0.66f + 0.12f * n, 0.7f + 0.08f * n, 0.62f + 0.06f * n};
  });
  buildRoads(b, b.road->paint(track), b.road->paint(trackX), {0.62f, 0.61f, 0.59f});

  RimStyle rim;
  rim.face = b.edge->paint(rimRock, {1, 1, 1}, 96, 96);
  rim.slope = b.edge->paint(rimRock, {1, 1, 1}, 160, 160);
  rim.height = [](float d, float t) {
    float ridge = 60 * tileFbm(t * 4, d / 900, 8, 3, 44);
    // The inner edge takes only 30% of the ridge noise, so the foot of the range varies less than
    // the slopes behind it.
    if (d <= 0) return 70.0f + ridge * 0.3f;
    return 70 + ridge + d * 1.1f + d * d * 0.0009f;
  };
  rim.colour = [](float d, float t) {
    // Leaving the noise aside, d = 60 gives f = 0 and a ramp value of 0.25, already past plain
    // grass; d = 240 gives 0.7, where snow starts, and d = 360 gives full snow.
    float f = std::clamp((d - 60) / 300 + 0.2f * tileNoise(t * 4, 0.5f, 16, 45), 0.0f, 1.0f);
    return scale(mountainColour(0.25f + 0.75f * f), 0.8f);
  };
  buildRim(b, rim);
}

GeneratorRegistration reg("level2", [](const GeneratorContext& ctx) {
  return generateLevel(ctx, 2, design);
});

}  // namespace
}  // namespace hxd::contentgen
