/*
 * Builds the buildings, plants, rocks and masts that stand on a level. A typical prop marks its
 * ground as wall in the plan, takes its foot from the lowest ground and its roof from the highest,
 * then adds its faces to the mesh kit of the sink it was given. The ground must therefore be built
 * before any of these calls. The kit's footZ is shared state that each prop sets before drawing
 * and leaves behind. Buildings return the absolute height of their top so that callers can stack
 * more on it, and irregular shapes come from a seed, so the same arguments give the same shape.
 */
#include "tools/contentgen/levels/level_props.h"

#include <algorithm>
#include <cmath>

namespace hxd::contentgen {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kSink = 3;  // walls start this far below the lowest ground under them
}  // namespace

// The border of 2 units keeps wall cells a little outside the visible faces. Callers that test
// with freeRect first need a margin that allows for it.
void markFootprint(LevelBuild& b, float x0, float y0, float x1, float y1) {
  b.plan.wallRect(x0 - 2, y0 - 2, x1 + 2, y1 + 2);
}

// Gives an absolute height. The rectangle is clamped to 0..1535, so a footprint that hangs over
// the edge of the field is judged by the part inside it.
float footOf(const LevelBuild& b, float x0, float y0, float x1, float y1) {
  return b.plan.groundMin(std::max(0.0f, x0), std::max(0.0f, y0), std::min(1535.0f, x1),
                          std::min(1535.0f, y1)) -
         kSink;
}

// Heights of buildings are added to this highest ground, so a roof stays level on a slope and its
// full height shows on the uphill side.
static float topOf(const LevelBuild& b, float x0, float y0, float x1, float y1) {
  return b.plan.groundMax(std::max(0.0f, x0), std::max(0.0f, y0), std::min(1535.0f, x1),
                          std::min(1535.0f, y1));
}

// The four outer walls of a footprint, from the kit's foot up to `top`, with the wall picture
// running on round the corners.
static void footprintWalls(MeshKit& k, const Paint& wall, float x0, float y0, float x1, float y1,
                           float top) {
  // The last argument of each wall is the distance already covered round the footprint. For 40 x
  // 20 the four walls start at 0, 40, 60 and 100, so the picture does not restart at a corner.
  float w = x1 - x0, h = y1 - y0;
  k.wall(wall, x0, y0, x1, y0, k.footZ, top, 0);
  k.wall(wall, x1, y0, x1, y1, k.footZ, top, w);
  k.wall(wall, x1, y1, x0, y1, k.footZ, top, w + h);
  k.wall(wall, x0, y1, x0, y0, k.footZ, top, 2 * w + h);
}

// With ground from 16 to 20 under the footprint and a height of 12, the foot is at 13 and the roof
// at 32. The returned roof height is what a caller passes on as the base of a dome or mast.
float boxBuilding(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float height,
                  const Paint& wall, const Paint& roof) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float top = topOf(b, x0, y0, x1, y1) + height;
  k.box(wall, roof, x0, y0, k.footZ, x1, y1, top);
  return top;
}

// Stacks boxes that shrink by step on every side. A 40 x 20 footprint with height 30, three tiers
// and step 4 gives 40 x 20, 32 x 12 and 24 x 4, with roofs 10, 20 and 30 above the highest ground.
float tieredBuilding(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1,
                     float height, int tiers, float step, const Paint& wall, const Paint& roof) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float base = topOf(b, x0, y0, x1, y1);
  float z = k.footZ;
  for (int t = 0; t < tiers; ++t) {
    float inset = step * float(t);
    // Stops once a tier would be narrower than 4 units. The building then ends below the height
    // asked for, and the value returned is the roof of the last tier drawn.
    if (x1 - x0 - 2 * inset < 4 || y1 - y0 - 2 * inset < 4) break;
    float z1 = base + height * float(t + 1) / float(tiers);
    k.box(wall, roof, x0 + inset, y0 + inset, z, x1 - inset, y1 - inset, z1);
    // The next tier starts on this roof; the first one started at the foot, so it alone reaches
    // into the ground.
    z = z1;
  }
  return z;
}

float gableHouse(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float eaves,
                 float rise, const Paint& wall, const Paint& roof, const Paint& gable,
                 float overhang) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float ez = topOf(b, x0, y0, x1, y1) + eaves;
  footprintWalls(k, wall, x0, y0, x1, y1, ez);
  // The flag is true when the x side is the longer one, and equal sides count as x. The result
  // below is the height of the ridge, not of the eaves.
  k.gableRoof(roof, gable, x0, y0, x1, y1, ez, ez + rise, x1 - x0 >= y1 - y0, overhang);
  return ez + rise;
}

// Works as gableHouse does, but needs neither a gable paint nor a direction, because a hip roof
// slopes down to all four walls.
float hipHouse(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float eaves,
               float rise, const Paint& wall, const Paint& roof, float overhang) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float ez = topOf(b, x0, y0, x1, y1) + eaves;
  footprintWalls(k, wall, x0, y0, x1, y1, ez);
  k.hipRoof(roof, x0, y0, x1, y1, ez, ez + rise, overhang);
  return ez + rise;
}

float roundTower(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, int n,
                 const Paint& wall, const Paint& roof) {
  // The ground is sampled over the square round the circle, so the foot may lie lower than the
  // circle itself needs, but not higher than its lowest sample.
  b.plan.wallDisc(cx, cy, r + 3);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, cx - r, cy - r, cx + r, cy + r);
  float top = topOf(b, cx - r, cy - r, cx + r, cy + r) + height;
  k.cylinder(wall, roof, cx, cy, r, k.footZ, top, n);
  return top;
}

// With three tiers the crown cones span 0.18 to 0.8, 0.48 to 0.9 and 0.78 to 1.0 of the height,
// with radii of 1, 0.7 and 0.4 times r, so each tip is hidden in the next cone. Use at most three
// tiers: a fourth would start at 1.08, above its own tip.
void conifer(LevelBuild& b, ModelSink& trunkSink, ModelSink& crownSink, float cx, float cy, float r,
             float height, const Paint& trunk, const Paint& crown, int tiers) {
  b.plan.wallDisc(cx, cy, std::max(4.0f, r * 0.8f));
  MeshKit& k = trunkSink.kit();
  k.footZ = footOf(b, cx - 2, cy - 2, cx + 2, cy + 2);
  // Adding kSink back gives the lowest ground under the trunk, from which the heights of the tree
  // are measured.
  float base = k.footZ + kSink;
  k.cone(trunk, cx, cy, r * 0.18f, r * 0.12f, k.footZ, base + height * 0.3f, 4);
  MeshKit& c = crownSink.kit();
  // The crown may go to a different kit, whose footZ would still be that of an earlier prop.
  c.footZ = k.footZ;
  for (int t = 0; t < tiers; ++t) {
    float z0 = base + height * (0.18f + 0.3f * float(t));
    float rr = r * (1.0f - 0.3f * float(t));
    c.cone(crown, cx, cy, rr, 0, z0, base + height * (0.7f + 0.3f * float(t + 1) / float(tiers)),
           6);
  }
}

void roundTree(LevelBuild& b, ModelSink& trunkSink, ModelSink& crownSink, float cx, float cy,
               float r, float height, const Paint& trunk, const Paint& crown) {
  // The crown is wider than the walled disc: with r = 10 the wall reaches 7 units from the trunk,
  // and small trees still get 4.
  b.plan.wallDisc(cx, cy, std::max(4.0f, r * 0.7f));
  MeshKit& k = trunkSink.kit();
  k.footZ = footOf(b, cx - 2, cy - 2, cx + 2, cy + 2);
  float base = k.footZ + kSink;
  k.cone(trunk, cx, cy, r * 0.15f, r * 0.1f, k.footZ, base + height * 0.55f, 4);
  MeshKit& c = crownSink.kit();
  c.footZ = k.footZ;
  // The cone widens from 0.75 r to r and the dome continues from the same height with the same
  // radius and 7 sides, so the two close into one crown. The trunk ends at 0.55 of the height,
  // just inside the dome.
  c.cone(crown, cx, cy, r * 0.75f, r, base + height * 0.3f, base + height * 0.5f, 7);
  c.dome(crown, cx, cy, base + height * 0.5f, r, height * 0.5f, 7, 2);
}

void palm(LevelBuild& b, ModelSink& trunkSink, ModelSink& crownSink, float cx, float cy,
          float height, const Paint& trunk, const Paint& fronds, uint32_t seed) {
  b.plan.wallDisc(cx, cy, 4);
  MeshKit& k = trunkSink.kit();
  k.footZ = footOf(b, cx - 2, cy - 2, cx + 2, cy + 2);
  // The seed sets a lean of 4 to 8 units and its direction. The wall disc stays round the foot, so
  // the crown can hang over open ground.
  float lean = 4 + 4 * hashUnit(1, 2, seed), dir = 6.2832f * hashUnit(3, 4, seed);
  V3 topP{cx + lean * std::cos(dir), cy + lean * std::sin(dir), k.footZ + kSink + height};
  k.tube(trunk, {cx, cy, k.footZ}, topP, 1.4f, 5);
  MeshKit& c = crownSink.kit();
  c.footZ = k.footZ;
  const int n = 6;
  for (int i = 0; i < n; ++i) {
    // Fronds are 60 degrees apart, each turned by up to 0.4 of that step, 24 degrees, so they do
    // not change order.
    float a = 6.2832f * (float(i) + hashUnit(i, 5, seed) * 0.4f) / n;
    float len = 11 + 4 * hashUnit(i, 6, seed);
    V3 tip{topP.x + len * std::cos(a), topP.y + len * std::sin(a), topP.z - 5};
    // At right angles to the frond and 2.5 long, which makes it 5 units wide at mid. As mid lies
    // 1.5 above the trunk top and the tip 5 below it, the frond arches and droops.
    V3 side{-std::sin(a) * 2.5f, std::cos(a) * 2.5f, 0};
    V3 mid{topP.x + len * 0.5f * std::cos(a), topP.y + len * 0.5f * std::sin(a), topP.z + 1.5f};
    // Two halves either side of the midrib, both facing up.
    c.tri(fronds, topP, tip, {mid.x + side.x, mid.y + side.y, mid.z}, 0, 0, 1, 0.5f, 0.5f, 1);
    c.tri(fronds, topP, {mid.x - side.x, mid.y - side.y, mid.z}, tip, 0, 0, 0.5f, 0, 1, 0.5f);
  }
}

// Raises a bumpy heap from an n x n grid of quads. Walls follow the shape rather than the
// rectangle: a 4-unit square is marked where the heap rises more than 5 above the lowest ground,
// so with a peak of 20 the fringe where shape is at most 0.25 stays open. n must be at least 2,
// since with 1 every vertex is on the rim and nothing rises.
void mound(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float peak,
           const Paint& paint, const std::function<Rgb(float)>& colour, uint32_t seed, int n) {
  MeshKit& k = s.kit();
  const float foot = footOf(b, x0, y0, x1, y1);
  const float ground = foot + kSink;
  auto shape = [&](float u, float v) {
    // Falls to zero at the borders, and the square root makes the flanks steeper: a quarter of the
    // way in, on the middle line, it is 0.84 instead of 0.71. The noise below varies this, and the
    // cap keeps the heap at or under peak.
    float e = std::pow(std::sin(kPi * u) * std::sin(kPi * v), 0.5f);
    float nse = 0.35f + 0.95f * tileFbm(u * 0.5f + hashUnit(1, 1, seed),
                                        v * 0.5f + hashUnit(2, 2, seed), 3, 3, seed);
    return std::min(1.0f, e * nse);
  };
  // Walls where the mound stands clear of the ground.
  for (float y = y0 + 2; y < y1; y += 4)
    for (float x = x0 + 2; x < x1; x += 4)
      if (peak * shape((x - x0) / (x1 - x0), (y - y0) / (y1 - y0)) > 5)
        b.plan.wallRect(x - 2, y - 2, x + 2, y + 2);
  std::vector<V3> grid(size_t((n + 1) * (n + 1)));
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      float u = float(i) / n, v = float(j) / n;
      float x = x0 + (x1 - x0) * u, y = y0 + (y1 - y0) * v;
      bool edge = i == 0 || j == 0 || i == n || j == n;
      // Rim vertices go down to the foot, which tucks the skirt into the ground. They must also
      // not call shape: kPi as a float is slightly above pi, so at u = 1 the sine turns negative
      // and its root is not a number.
      float z = edge ? foot : ground + peak * shape(u, v);
      grid[size_t(j * (n + 1) + i)] = {x, y, z};
    }
  k.footZ = foot;
  auto corner = [&](int i, int j) { return grid[size_t(j * (n + 1) + i)]; };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      V3 a = corner(i, j), bb = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
      auto emit = [&](V3 p, V3 q, V3 r) {
        V3 e1{q.x - p.x, q.y - p.y, q.z - p.z}, e2{r.x - p.x, r.y - p.y, r.z - p.z};
        // The cross product of two edges gives one flat normal per triangle. With the corner order
        // used below it points upward, and its length is not zero as long as the rectangle has an
        // area.
        V3 nn{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        float l = std::sqrt(nn.x * nn.x + nn.y * nn.y + nn.z * nn.z);
        nn = {nn.x / l, nn.y / l, nn.z / l};
        auto col = [&](V3 pt) {
          Paint pc = paint;
          // The colour function gets 0 at the lowest ground and 1 at peak. Rim vertices lie 3
          // units lower, so the clamp brings them back to 0.
          pc.tint = tintBy(paint.tint,
                           colour(std::clamp((pt.z - ground) / std::max(1.0f, peak), 0.0f, 1.0f)));
          // The height passed is 100 above the vertex, so even a rim vertex, which lies on the
          // foot itself, is shaded as one far above it.
          return k.shade(pc, nn, pt.z + 100, foot);
        };
        // Picture coordinates come from world positions, so neighbouring triangles join without a
        // seam. Adding z to y keeps the picture moving up steep faces where y hardly changes.
        const float st[6] = {p.x / paint.unitsU, p.y / paint.unitsV + p.z / paint.unitsV,
                             q.x / paint.unitsU, q.y / paint.unitsV + q.z / paint.unitsV,
                             r.x / paint.unitsU, r.y / paint.unitsV + r.z / paint.unitsV};
        k.rawTri(paint.group, p, q, r, st, col(p), col(q), col(r));
      };
      emit(a, bb, c);
      emit(a, c, d);
    }
}

void rock(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& side,
          const Paint& top, uint32_t seed) {
  b.plan.wallDisc(cx, cy, r + 2);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, cx - r, cy - r, cx + r, cy + r);
  const int n = 7;
  std::vector<V3> low, high;
  for (int i = 0; i < n; ++i) {
    // The seven corners are about 0.9 radians apart and are shifted by at most 0.5, so they keep
    // their order round the rock.
    float a = 2 * kPi * float(i) / n + hashUnit(int(i), 1, seed) * 0.5f;
    float rr = r * (0.8f + 0.3f * hashUnit(i, 2, seed));
    low.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a), 0});
    float rt = rr * (0.45f + 0.25f * hashUnit(i, 3, seed));
    // Each upper corner gets its own height, 0.75 to 1.1 of the nominal one counted from the
    // sunken foot, so the top is uneven. The extra 0.2 radians twists the sides.
    high.push_back({cx + rt * std::cos(a + 0.2f), cy + rt * std::sin(a + 0.2f),
                    k.footZ + height * (0.75f + 0.35f * hashUnit(i, 4, seed))});
  }
  float circ = 0;
  for (int i = 0; i < n; ++i) {
    V3 a0 = low[size_t(i)], a1 = low[size_t((i + 1) % n)];
    V3 b0 = high[size_t(i)], b1 = high[size_t((i + 1) % n)];
    // The lower ring was stored with z = 0; the copies get their real height here.
    a0.z = a1.z = k.footZ;
    float len = std::sqrt((a1.x - a0.x) * (a1.x - a0.x) + (a1.y - a0.y) * (a1.y - a0.y));
    const float st[8] = {circ / side.unitsU,         0,
                         (circ + len) / side.unitsU, 0,
                         (circ + len) / side.unitsU, height / side.unitsV,
                         circ / side.unitsU,         height / side.unitsV};
    k.quad(side, a0, a1, b1, b0, st);
    // Carries the picture on from one side to the next, measured along the lower ring.
    circ += len;
  }
  k.topPolygon(top, high);
}

float hangar(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float wallH,
             float roofH, bool alongX, const Paint& wall, const Paint& roof, int n) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float base = topOf(b, x0, y0, x1, y1);
  float ez = base + wallH;
  footprintWalls(k, wall, x0, y0, x1, y1, ez);
  // Arc across the short side, swept along the long one; arc ends close the gables.
  float w = x1 - x0, h = y1 - y0;
  // The caller chooses the direction; the sides are not compared here, so alongX should be true
  // when x is the longer one.
  float span = alongX ? h : w, len = alongX ? w : h;
  std::vector<V3> arc;
  for (int i = 0; i <= n; ++i) {
    float a = kPi * float(i) / float(n);
    // Equal steps of angle trace half an ellipse from one eave to the other. With a span of 40, a
    // rise of 10 and n = 4, the second point is 5.86 across and 7.07 above the eaves.
    float across = span / 2 - std::cos(a) * span / 2;
    arc.push_back({across, 0, ez + std::sin(a) * roofH});
  }
  auto P = [&](float across, float along, float z) {
    return alongX ? V3{x0 + along, y1 - across, z} : V3{x0 + across, y0 + along, z};
  };
  float u = 0;
  for (int i = 0; i < n; ++i) {
    V3 a = arc[size_t(i)], c = arc[size_t(i + 1)];
    // The length of each chord advances the roof picture, so it is not stretched where the arc is
    // steep.
    float seg = std::sqrt((c.x - a.x) * (c.x - a.x) + (c.z - a.z) * (c.z - a.z));
    const float st[8] = {0,
                         u / roof.unitsV,
                         len / roof.unitsU,
                         u / roof.unitsV,
                         len / roof.unitsU,
                         (u + seg) / roof.unitsV,
                         0,
                         (u + seg) / roof.unitsV};
    if (alongX)
      k.quad(roof, P(a.x, 0, a.z), P(a.x, len, a.z), P(c.x, len, c.z), P(c.x, 0, c.z), st);
    else k.quad(roof, P(a.x, len, a.z), P(a.x, 0, a.z), P(c.x, 0, c.z), P(c.x, len, c.z), st);
    u += seg;
    // Gable pieces.
    float t0 = (ez - k.footZ) / wall.unitsV + wall.vOffset;
    if (alongX) {
      k.tri(wall, P(a.x, 0, ez), P(a.x, 0, a.z), P(c.x, 0, c.z), a.x / wall.unitsU, t0,
            a.x / wall.unitsU, t0 + (a.z - ez) / wall.unitsV, c.x / wall.unitsU,
            t0 + (c.z - ez) / wall.unitsV);
      k.tri(wall, P(a.x, 0, ez), P(c.x, 0, c.z), P(c.x, 0, ez), a.x / wall.unitsU, t0,
            c.x / wall.unitsU, t0 + (c.z - ez) / wall.unitsV, c.x / wall.unitsU, t0);
      k.tri(wall, P(c.x, len, ez), P(c.x, len, c.z), P(a.x, len, a.z), c.x / wall.unitsU, t0,
            c.x / wall.unitsU, t0 + (c.z - ez) / wall.unitsV, a.x / wall.unitsU,
            t0 + (a.z - ez) / wall.unitsV);
      k.tri(wall, P(c.x, len, ez), P(a.x, len, a.z), P(a.x, len, ez), c.x / wall.unitsU, t0,
            a.x / wall.unitsU, t0 + (a.z - ez) / wall.unitsV, a.x / wall.unitsU, t0);
    } else {
      k.tri(wall, P(c.x, 0, ez), P(c.x, 0, c.z), P(a.x, 0, a.z), c.x / wall.unitsU, t0,
            c.x / wall.unitsU, t0 + (c.z - ez) / wall.unitsV, a.x / wall.unitsU,
            t0 + (a.z - ez) / wall.unitsV);
      k.tri(wall, P(c.x, 0, ez), P(a.x, 0, a.z), P(a.x, 0, ez), c.x / wall.unitsU, t0,
            a.x / wall.unitsU, t0 + (a.z - ez) / wall.unitsV, a.x / wall.unitsU, t0);
      k.tri(wall, P(a.x, len, ez), P(a.x, len, a.z), P(c.x, len, c.z), a.x / wall.unitsU, t0,
            a.x / wall.unitsU, t0 + (a.z - ez) / wall.unitsV, c.x / wall.unitsU,
            t0 + (c.z - ez) / wall.unitsV);
      k.tri(wall, P(a.x, len, ez), P(c.x, len, c.z), P(c.x, len, ez), a.x / wall.unitsU, t0,
            c.x / wall.unitsU, t0 + (c.z - ez) / wall.unitsV, c.x / wall.unitsU, t0);
    }
  }
  // This is the nominal crown. An even n has an arc point there, while an odd one stays a little
  // below it: n = 5 reaches 0.951 of roofH.
  return ez + roofH;
}

float sawtoothHall(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1,
                   float height, int teeth, const Paint& wall, const Paint& roof,
                   const Paint& glass) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float ez = topOf(b, x0, y0, x1, y1) + height;
  footprintWalls(k, wall, x0, y0, x1, y1, ez);
  // Teeth repeat along y whatever the proportions, and teeth must be at least 1. A depth of 60
  // with four teeth gives 15 each and a rise of 9; the rise is capped at 10.
  float tw = (y1 - y0) / float(teeth), rise = std::min(10.0f, tw * 0.6f);
  for (int i = 0; i < teeth; ++i) {
    float ya = y0 + tw * float(i), yb = ya + tw;
    // Sloped roof rising toward +y, then an upright glazed face back down.
    const float st[8] = {x0 / roof.unitsU, 0,
                         x1 / roof.unitsU, 0,
                         x1 / roof.unitsU, tw / roof.unitsV,
                         x0 / roof.unitsU, tw / roof.unitsV};
    k.quad(roof, {x0, ya, ez}, {x1, ya, ez}, {x1, yb, ez + rise}, {x0, yb, ez + rise}, st);
    // Runs from x1 to x0 like the +y wall in footprintWalls, so the glass faces the same way.
    k.wall(glass, x1, yb, x0, yb, ez, ez + rise, 0);
    // These two triangles close the ends of the tooth. Their y order is opposite, so that each
    // faces away from the hall.
    k.tri(wall, {x0, yb, ez}, {x0, ya, ez}, {x0, yb, ez + rise}, 0, 0, tw / wall.unitsU, 0, 0,
          rise / wall.unitsV);
    k.tri(wall, {x1, ya, ez}, {x1, yb, ez}, {x1, yb, ez + rise}, 0, 0, tw / wall.unitsU, 0,
          tw / wall.unitsU, rise / wall.unitsV);
  }
  return ez + rise;
}

float pagoda(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, int floors,
             float floorH, const Paint& wall, const Paint& roof, float overhang) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float z = k.footZ, base = topOf(b, x0, y0, x1, y1);
  for (int f = 0; f < floors; ++f) {
    // Each floor steps in by 12 percent of the shorter side, 3.6 units for 40 x 30. Five floors
    // still leave 4 percent of that side on top; a sixth would turn the footprint inside out.
    float inset = float(f) * std::min(x1 - x0, y1 - y0) * 0.12f;
    float ax = x0 + inset, ay = y0 + inset, bx = x1 - inset, by = y1 - inset;
    float top = base + floorH * float(f + 1);
    float w = bx - ax, h = by - ay;
    // Written out instead of using footprintWalls, because that starts at footZ while upper floors
    // start at z.
    k.wall(wall, ax, ay, bx, ay, z, top, 0);
    k.wall(wall, bx, ay, bx, by, z, top, w);
    k.wall(wall, bx, by, ax, by, z, top, w + h);
    k.wall(wall, ax, by, ax, ay, z, top, 2 * w + h);
    bool last = f == floors - 1;
    float rise = last ? std::min(w, h) * 0.45f : floorH * 0.35f;
    k.hipRoof(roof, ax, ay, bx, by, top, top + rise, overhang);
    // The next floor starts halfway up this roof, so its walls come out of the slope without a
    // gap. With floorH 12 the roof rises 4.2 and the walls start 2.1 above its lower edge.
    z = top + rise * 0.5f;
    if (last) return top + rise;
  }
  // Reached when floors is zero or less; nothing was drawn, and the result is the foot.
  return z;
}

float domed(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float height,
            const Paint& wall, const Paint& roof, const Paint& dome) {
  float top = boxBuilding(b, s, x0, y0, x1, y1, height, wall, roof);
  // Leaves 8 percent of the shorter side as flat roof on each side: a 50 x 40 building gets a
  // radius of 16.8 and a dome 15.1 high.
  float r = std::min(x1 - x0, y1 - y0) * 0.42f;
  s.kit().dome(dome, (x0 + x1) / 2, (y0 + y1) / 2, top, r, r * 0.9f, 8, 3);
  return top + r * 0.9f;
}

// Marks no wall cells, so the ground beneath stays passable. z is measured to the top of the deck
// from the highest of the four corners; with z = 20 and thick = 3 there are 17 units below it at
// that corner. Ground that rises between the corners is not looked at.
void bridgeDeck(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float z,
                float thick, const Paint& deck, const Paint& side) {
  MeshKit& k = s.kit();
  float g = std::max(b.plan.groundAt(x0, y0), b.plan.groundAt(x1, y1));
  g = std::max({g, b.plan.groundAt(x0, y1), b.plan.groundAt(x1, y0)});
  float top = g + z;
  // Here the foot is the underside of the deck, not the ground, since the deck hangs free.
  k.footZ = top - thick;
  k.box(side, deck, x0, y0, top - thick, x1, y1, top);
  k.topQuad(side, x0, y0, x1, y1, top - thick, true);
  // Railings along the long sides.
  bool alongX = x1 - x0 >= y1 - y0;
  // The rails follow the longer side, which leaves the two short ends open for traffic.
  if (alongX) {
    k.box(side, side, x0, y0, top, x1, y0 + 1, top + 3);
    k.box(side, side, x0, y1 - 1, top, x1, y1, top + 3);
  } else {
    k.box(side, side, x0, y0, top, x0 + 1, y1, top + 3);
    k.box(side, side, x1 - 1, y0, top, x1, y1, top + 3);
  }
}

void mast(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& pole,
          const Paint& head, float headR) {
  b.plan.wallRect(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, cx - r, cy - r, cx + r, cy + r);
  // Measured from the sunken foot, unlike the buildings above, so a height of 30 shows 27 units
  // over the lowest ground. The head is added on top of that.
  float top = k.footZ + height;
  k.box(pole, pole, cx - r, cy - r, k.footZ, cx + r, cy + r, top);
  k.box(head, head, cx - headR, cy - headR, top, cx + headR, cy + headR, top + headR * 1.5f);
}

}  // namespace hxd::contentgen
