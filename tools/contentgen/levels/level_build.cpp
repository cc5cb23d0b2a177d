#include "tools/contentgen/levels/level_build.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "assets/du2_file.h"
#include "tools/contentgen/levels/ground_merge.h"
#include "tools/contentgen/levels/level_textures.h"
#include "tools/hxcheck/levels/level_rules.h"

namespace hxd::contentgen {

namespace {
constexpr float kPi = 3.14159265358979f;
// The ground may leave its heights by up to twice `height` where it is merged (the height image
// the game collides with keeps them); colours are the region's corners', with the noise between
// them given up.
constexpr GroundMergeLimits kLandMerge{0.5f, 0.12f, 16};
constexpr GroundMergeLimits kRoadMerge{0.5f, 0.12f, kGridQuads};

// Districts: the field cut into a grid of about `count` rectangles.
int districtOf(float x, float y, int count) {
  if (count <= 1) return 0;
  // The grid is as near square as the count allows, and spare cells fall to the last district: 5
  // gives 3 columns and 2 rows, and the sixth cell, index 5, becomes 4.
  int cols = int(std::ceil(std::sqrt(float(count))));
  int rows = (count + cols - 1) / cols;
  int c = std::clamp(int(x / (float(kFieldUnits) / float(cols))), 0, cols - 1);
  int r = std::clamp(int(y / (float(kFieldUnits) / float(rows))), 0, rows - 1);
  return std::min(count - 1, r * cols + c);
}
}  // namespace

// The seed depends on the level number alone (level 3 gives 23774), so a design that draws in the
// same order gets the same numbers again.
LevelBuild::LevelBuild(int lvl)
    : level(lvl), entry(levelEntry(lvl)), plan(lvl), rng(uint64_t(lvl) * 7919u + 17u) {}

// The block counts come from the catalogue entry, so writeLevel can pair sink i with block i. A
// second call throws away the earlier sinks and their triangles.
void LevelBuild::makeSinks(int landSize, int roadSize, int edgeSize, int lowerSize, int upperSize,
                           const std::vector<int>& upperAlpha, int alphaSize) {
  land = std::make_unique<ModelSink>(lib, landSize, false);
  road = std::make_unique<ModelSink>(lib, roadSize, false);
  edge = std::make_unique<ModelSink>(lib, edgeSize, false);
  lower.clear();
  upper.clear();
  for (int i = 0; i < entry.lowerBlockCount; ++i)
    lower.push_back(std::make_unique<ModelSink>(lib, lowerSize, false));
  for (int i = 0; i < entry.upperBlockCount; ++i) {
    bool alpha = std::find(upperAlpha.begin(), upperAlpha.end(), i) != upperAlpha.end();
    upper.push_back(std::make_unique<ModelSink>(lib, alpha ? alphaSize : upperSize, alpha));
  }
}

// The last `reserved` sinks stay out of the spread: with 6 sinks and 2 reserved, positions map to
// 0..3. At least one sink must exist.
ModelSink& LevelBuild::lowerAt(float x, float y, int reserved) {
  int n = std::max(1, int(lower.size()) - reserved);
  return *lower[size_t(districtOf(x, y, n))];
}

// The caller keeps first + count within the number of upper sinks; a count of 1 or less gives
// `first` for every position.
ModelSink& LevelBuild::upperAt(float x, float y, int first, int count) {
  return *upper[size_t(first + districtOf(x, y, count))];
}

// Greedy: the scan takes the next free quad, widens it along x, then adds whole rows along y, so
// parcels never overlap. minQuads bounds only the wish; a hemmed-in quad still becomes a parcel,
// down to 1 by 1.
std::vector<Parcel> LevelBuild::parcels(int maxQuads, int minQuads) {
  std::vector<Parcel> out;
  bool taken[kGridQuads][kGridQuads] = {};
  // The bounds are tested first, as the growing loops also ask about quads past the border, where
  // `taken` must not be read.
  auto usable = [&](int qx, int qy) {
    return qx >= 2 && qy >= 2 && qx <= kGridQuads - 3 && qy <= kGridQuads - 3 && !taken[qy][qx] &&
           !plan.roadQuad(qx, qy);
  };
  for (int qy = 2; qy <= kGridQuads - 3; ++qy) {
    for (int qx = 2; qx <= kGridQuads - 3; ++qx) {
      if (!usable(qx, qy)) continue;
      int wantW = rng.range(minQuads, maxQuads), wantH = rng.range(minQuads, maxQuads);
      int w = 1, h = 1;
      while (w < wantW && usable(qx + w, qy)) ++w;
      for (bool grow = true; grow && h < wantH;) {
        for (int k = 0; k < w; ++k) grow = grow && usable(qx + k, qy + h);
        if (grow) ++h;
      }
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) taken[qy + y][qx + x] = true;
      Parcel p{gridLine(qx), gridLine(qy), gridLine(qx + w), gridLine(qy + h)};
      // One road quad along a side is enough to set its flag. The two-quad margin keeps the
      // neighbours qx - 1 and qx + w inside the grid.
      for (int k = 0; k < h; ++k) {
        p.roadW = p.roadW || plan.roadQuad(qx - 1, qy + k);
        p.roadE = p.roadE || plan.roadQuad(qx + w, qy + k);
      }
      for (int k = 0; k < w; ++k) {
        p.roadS = p.roadS || plan.roadQuad(qx + k, qy - 1);
        p.roadN = p.roadN || plan.roadQuad(qx + k, qy + h);
      }
      out.push_back(p);
    }
  }
  return out;
}

std::vector<int> pickLines(LevelRng& rng, int first, int last, int minStep, int maxStep) {
  std::vector<int> lines{first};
  while (true) {
    int next = lines.back() + rng.range(minStep, maxStep);
    // A line is kept only if it leaves at least minStep before `last`, so the final gap can exceed
    // maxStep. From 1 to 20 with steps of 4 to 6, draws of 5, 5 and 6 give 1, 6, 11, then 17 is
    // refused and 20 closes the list. minStep must be positive for the loop to advance.
    if (next > last - minStep) break;
    lines.push_back(next);
  }
  if (lines.back() != last) lines.push_back(last);
  return lines;
}

void gridNetwork(LevelBuild& b, const std::vector<int>& rows, const std::vector<int>& cols,
                 float drop) {
  // Each stretch between neighbouring crossings has its own draw: 3 rows and 4 columns make 9 + 8
  // = 17. The loop order fixes which draw decides which stretch.
  for (int j : rows)
    for (size_t k = 0; k + 1 < cols.size(); ++k)
      if (!b.rng.chance(drop)) b.plan.laneRow(j, cols[k], cols[k + 1]);
  for (int i : cols)
    for (size_t k = 0; k + 1 < rows.size(); ++k)
      if (!b.rng.chance(drop)) b.plan.laneColumn(i, rows[k], rows[k + 1]);
  b.plan.tidyLanes();
}

void paintParcel(LevelBuild& b, const Parcel& p, uint8_t kind) {
  // The 0.1 moves the corners inside, since a parcel ends on grid lines and its far line is where
  // the next quad starts.
  for (int qy = quadAt(p.y0 + 0.1f); qy <= quadAt(p.y1 - 0.1f); ++qy)
    for (int qx = quadAt(p.x0 + 0.1f); qx <= quadAt(p.x1 - 0.1f); ++qx)
      b.plan.groundKind[size_t(qy)][size_t(qx)] = kind;
}

// `kinds` must not be empty; a ground kind past its end gets the last paint. Corner colours depend
// only on the grid corner and the paint's tint, so neighbouring quads of one paint shade without a
// seam.
void buildLand(LevelBuild& b, const std::vector<Paint>& kinds,
               const std::function<Rgb(float, float)>& tint) {
  const LevelPlan& plan = b.plan;
  MeshKit& kit = b.land->kit();
  auto vertexColour = [&](int kx, int ky) {
    float x = gridLine(kx), y = gridLine(ky);
    int walls = 0;
    // Takes 25 samples within 8 units of the corner to darken ground near walls: 10 hits multiply
    // the colour by 1 - 0.4 * 10 / 25 = 0.84.
    for (int dy = -8; dy <= 8; dy += 4)
      for (int dx = -8; dx <= 8; dx += 4)
        walls += plan.wallCell(int(x + float(dx)) / 4, int(y + float(dy)) / 4);
    // Slopes facing the sun come out lighter, so hills read from above.
    float zx =
        plan.vertexZ(std::min(kx + 1, kGridQuads), ky) - plan.vertexZ(std::max(kx - 1, 0), ky);
    float zy =
        plan.vertexZ(kx, std::min(ky + 1, kGridQuads)) - plan.vertexZ(kx, std::max(ky - 1, 0));
    float dxw = gridLine(std::min(kx + 1, kGridQuads)) - gridLine(std::max(kx - 1, 0));
    float dyw = gridLine(std::min(ky + 1, kGridQuads)) - gridLine(std::max(ky - 1, 0));
    // Flat ground gives 1. A climb of 0.25 per unit along +x gives 1 + 1.6 * 0.25 * 0.55 = 1.22,
    // the same climb along +y 0.74.
    float sun = std::clamp(1.0f + 1.6f * (zx / dxw * 0.55f - zy / dyw * 0.65f), 0.6f, 1.25f);
    return scale(tint(x, y), sun * (1.0f - 0.4f * float(walls) / 25.0f));
  };
  for (int qy = 2; qy <= kGridQuads - 3; ++qy)
    for (int qx = 2; qx <= kGridQuads - 3; ++qx) {
      if (plan.roadQuad(qx, qy)) continue;
      const Paint& p = kinds[std::min<size_t>(plan.groundKind[qy][qx], kinds.size() - 1)];
      float x0 = gridLine(qx), x1 = gridLine(qx + 1), y0 = gridLine(qy), y1 = gridLine(qy + 1);
      V3 a{x0, y0, plan.vertexZ(qx, qy)}, c{x1, y1, plan.vertexZ(qx + 1, qy + 1)};
      V3 bb{x1, y0, plan.vertexZ(qx + 1, qy)}, d{x0, y1, plan.vertexZ(qx, qy + 1)};
      // Texture coordinates follow the position in the field, so the picture runs on from quad to
      // quad and a merged rectangle can keep one linear mapping.
      float s0 = x0 / p.unitsU, s1 = x1 / p.unitsU, t0 = y0 / p.unitsV, t1 = y1 / p.unitsV;
      Rgb ca = vertexColour(qx, qy), cb = vertexColour(qx + 1, qy),
          cc = vertexColour(qx + 1, qy + 1), cd = vertexColour(qx, qy + 1);
      auto tinted = [&](Rgb c) { return tintBy(c, p.tint); };
      const float st1[6] = {s0, t0, s1, t0, s1, t1};
      const float st2[6] = {s0, t0, s1, t1, s0, t1};
      // readCells in the ground merging looks for exactly this corner order and the diagonal from
      // a to c; quads in another order would stay unmerged.
      kit.rawTri(p.group, a, bb, c, st1, tinted(ca), tinted(cb), tinted(cc));
      kit.rawTri(p.group, a, c, d, st2, tinted(ca), tinted(cc), tinted(cd));
    }
}

void buildRoads(LevelBuild& b, const Paint& straight, const Paint& crossing, Rgb tint) {
  const LevelPlan& plan = b.plan;
  MeshKit& kit = b.road->kit();
  for (int qy = 1; qy < kGridQuads - 1; ++qy)
    for (int qx = 1; qx < kGridQuads - 1; ++qx) {
      if (!plan.roadQuad(qx, qy)) continue;
      float x0 = gridLine(qx), x1 = gridLine(qx + 1), y0 = gridLine(qy), y1 = gridLine(qy + 1);
      V3 a{x0, y0, plan.vertexZ(qx, qy)}, c{x1, y1, plan.vertexZ(qx + 1, qy + 1)};
      V3 bb{x1, y0, plan.vertexZ(qx + 1, qy)}, d{x0, y1, plan.vertexZ(qx, qy + 1)};
      // A junction the lane only runs straight through is drawn as the lane, so the run between
      // real crossings can be one long strip.
      bool isCrossing = qx % 2 == 1 && qy % 2 == 1;
      bool alongY = !isCrossing && qx % 2 == 1;
      if (isCrossing) {
        const int i = (qx - 1) / 2, j = (qy - 1) / 2;
        const bool xs = plan.hSeg(i, j) && plan.hSeg(i - 1, j);
        const bool ys = plan.vSeg(i, j) && plan.vSeg(i, j - 1);
        if (plan.degree(i, j) == 2 && (xs || ys)) isCrossing = false, alongY = ys;
      }
      const Paint& p = isCrossing ? crossing : straight;
      // Corner texture coordinates: the picture runs along +x; lanes along y take it turned.
      float sa = 0, ta = 0, sb = 1, tb = 0, sc = 1, tc = 1, sd = 0, td = 1;
      if (alongY) sa = 0, ta = 1, sb = 0, tb = 0, sc = 1, tc = 0, sd = 1, td = 1;
      const Rgb col = tintBy(tint, p.tint);
      const float st1[6] = {sa, ta, sb, tb, sc, tc};
      const float st2[6] = {sa, ta, sc, tc, sd, td};
      kit.rawTri(p.group, a, bb, c, st1, col, col, col);
      kit.rawTri(p.group, a, c, d, st2, col, col, col);
    }
}

namespace {
// One spoke of the rim: the point at distance d lies at p + n * d. The columns of a corner share p
// and differ in n.
struct RimColumn {
  V3 p;     // point on the inner rectangle
  V3 n;     // outward direction
  float u;  // distance along the inner rectangle
  float t;  // 0..1 around the field
};

// Walks the inner rectangle counter-clockwise from its low corner. Each side gives 16 columns and
// each corner 5, so there are 4 * 21 = 84.
std::vector<RimColumn> rimColumns() {
  const float a = kRimInner, bnd = kRimOuter, len = bnd - a;
  const int perSide = 16, perCorner = 4;
  std::vector<RimColumn> cols;
  const V3 corners[4] = {{a, a, 0}, {bnd, a, 0}, {bnd, bnd, 0}, {a, bnd, 0}};
  const V3 dirs[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
  const float normalAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};  // outward normal of each side
  float u = 0;
  for (int s = 0; s < 4; ++s) {
    for (int k = 0; k < perSide; ++k) {
      float f = float(k) / perSide;
      V3 p{corners[s].x + dirs[s].x * len * f, corners[s].y + dirs[s].y * len * f, 0};
      float ang = normalAngle[s];
      cols.push_back({p, {std::cos(ang), std::sin(ang), 0}, u + len * f, 0});
    }
    u += len;
    V3 c = corners[(s + 1) % 4];
    // The texture runs on around the corner as if the arc had a radius of 200 units, so it is not
    // smeared along the corner's spokes.
    const float arc = kPi / 2 * 200;
    // Turns the normal in steps of 22.5 degrees. The last column matches the first of the next
    // side in point, normal and u, so the strip between them has no width.
    for (int k = 0; k <= perCorner; ++k) {
      float ang = normalAngle[s] + (kPi / 2) * float(k) / perCorner;
      cols.push_back({c, {std::cos(ang), std::sin(ang), 0}, u + arc * float(k) / perCorner, 0});
    }
    u += arc;
  }
  for (size_t i = 0; i < cols.size(); ++i) cols[i].t = float(i) / float(cols.size());
  return cols;
}
}  // namespace

// Gives the normal of the column at or before t, without blending. A t outside 0..1 is held at the
// first or last column, where rimPoint wraps it.
V3 rimOutward(float t) {
  static const std::vector<RimColumn> cols = rimColumns();
  float f = t * float(cols.size());
  size_t i = size_t(std::clamp(int(f), 0, int(cols.size()) - 1));
  return cols[i].n;
}

V3 rimPoint(float d, float t) {
  static const std::vector<RimColumn> cols = rimColumns();
  // Wraps t into 0..1 for negative values too: -0.25 becomes 0.75, column 63 of 84.
  float f = std::fmod(std::fmod(t, 1.0f) + 1.0f, 1.0f) * float(cols.size());
  size_t i = size_t(f) % cols.size(), j = (i + 1) % cols.size();
  float w = f - std::floor(f);
  V3 p{cols[i].p.x + (cols[j].p.x - cols[i].p.x) * w, cols[i].p.y + (cols[j].p.y - cols[i].p.y) * w,
       0};
  V3 n{cols[i].n.x + (cols[j].n.x - cols[i].n.x) * w, cols[i].n.y + (cols[j].n.y - cols[i].n.y) * w,
       0};
  // A blend of two differing unit normals is shorter than 1; dividing by its length makes d a true
  // distance.
  float l = std::sqrt(n.x * n.x + n.y * n.y);
  return {p.x + n.x / l * d, p.y + n.y / l * d, 0};
}

namespace {
// Seen from near the edge, the rim and the country beyond must not stand up like a wall before
// the camera: the rim's top stays low, and the country that rises behind it (it has to, to meet
// every line of sight from across the field before the far plane) fades into the sky's colour, so
// it reads as haze on the horizon, not as a slope.
constexpr float kRimLow = 36;              // the rim's top and the first stretch beyond it
constexpr float kRimLowReach = 16;         // how far beyond the inner face the rim stays that low
constexpr float kHazeFrom = kRimLowReach;  // from here out the country is haze
constexpr float kHazeFull = 140;           // and all haze from here
const Rgb kHaze{0.5f, 0.788f, 1.0f};       // the sky and fog colour the game starts with

float rimHeight(const RimStyle& st, float d, float t) {
  const float h = st.height(d, t);
  return d <= kRimLowReach ? std::min(h, kRimLow) : h;
}

Rgb rimColour(const RimStyle& st, float d, float t) {
  const float f = std::clamp((d - kHazeFrom) / (kHazeFull - kHazeFrom), 0.0f, 1.0f);
  return mix(st.colour(d, t), kHaze, 0.5f + 0.5f * f);
}
}  // namespace

void buildRim(LevelBuild& b, const RimStyle& st) {
  MeshKit& kit = b.edge->kit();
  const std::vector<RimColumn> cols = rimColumns();
  Paint haze = b.edge->paint(b.lib.add(tex::stripes(kit.textureSize(), {1, 1, 1}, {1, 1, 1}, 1)),
                             {1, 1, 1}, 256, 256);
  const float levels[] = {0, kRimLowReach, 60, kHazeFull, 260, 440, 660, 880};
  const int L = int(std::size(levels));
  const size_t C = cols.size();
  auto at = [&](size_t c, int k) {
    const RimColumn& col = cols[c % C];
    float d = levels[k];
    return V3{col.p.x + col.n.x * d, col.p.y + col.n.y * d, rimHeight(st, d, col.t)};
  };
  for (size_t c = 0; c < C; ++c) {
    size_t c1 = (c + 1) % C;
    float u0 = cols[c].u,
          u1 = c1 == 0 ? 4 * (kRimOuter - kRimInner) + 4 * (kPi / 2 * 200) : cols[c1].u;
    // Inner face, from below the ground to the top of the rim; the corner columns share a point.
    if (std::fabs(cols[c].p.x - cols[c1].p.x) + std::fabs(cols[c].p.y - cols[c1].p.y) > 0.01f) {
      V3 top0 = at(c, 0), top1 = at(c1, 0);
      float g0 = b.plan.groundMin(
          std::clamp(cols[c].p.x - 40, 0.0f, 1535.0f), std::clamp(cols[c].p.y - 40, 0.0f, 1535.0f),
          std::clamp(cols[c].p.x + 40, 0.0f, 1535.0f), std::clamp(cols[c].p.y + 40, 0.0f, 1535.0f));
      float g1 = b.plan.groundMin(std::clamp(cols[c1].p.x - 40, 0.0f, 1535.0f),
                                  std::clamp(cols[c1].p.y - 40, 0.0f, 1535.0f),
                                  std::clamp(cols[c1].p.x + 40, 0.0f, 1535.0f),
                                  std::clamp(cols[c1].p.y + 40, 0.0f, 1535.0f));
      V3 bot0{top0.x, top0.y, g0 - st.faceDepth}, bot1{top1.x, top1.y, g1 - st.faceDepth};
      const Paint& f = st.face;
      float fs0 = u0 / f.unitsU, fs1 = u1 / f.unitsU;
      auto ft = [&](float z) { return z / f.unitsV + f.vOffset; };
      Rgb cTop0 = st.colour(0, cols[c].t), cTop1 = st.colour(0, cols[c1].t);
      Rgb cBot0 = scale(cTop0, 0.55f), cBot1 = scale(cTop1, 0.55f);
      const float s1[6] = {fs1, ft(bot1.z), fs0, ft(bot0.z), fs0, ft(top0.z)};
      const float s2[6] = {fs1, ft(bot1.z), fs0, ft(top0.z), fs1, ft(top1.z)};
      kit.rawTri(f.group, bot1, bot0, top0, s1, tintBy(cBot1, f.tint), tintBy(cBot0, f.tint),
                 tintBy(cTop0, f.tint));
      kit.rawTri(f.group, bot1, top0, top1, s2, tintBy(cBot1, f.tint), tintBy(cTop0, f.tint),
                 tintBy(cTop1, f.tint));
    }
    for (int k = 0; k + 1 < L; ++k) {
      const bool hazy = levels[k] >= kHazeFrom;
      const Paint& sp = hazy ? haze : st.slope;
      auto colour = [&](float d, float t) { return hazy ? rimColour(st, d, t) : st.colour(d, t); };
      V3 a0 = at(c, k), a1 = at(c, k + 1), b0 = at(c1, k), b1 = at(c1, k + 1);
      float ss0 = u0 / sp.unitsU, ss1 = u1 / sp.unitsU;
      float tt0 = levels[k] / sp.unitsV, tt1 = levels[k + 1] / sp.unitsV;
      Rgb ca0 = colour(levels[k], cols[c].t), ca1 = colour(levels[k + 1], cols[c].t);
      Rgb cb0 = colour(levels[k], cols[c1].t), cb1 = colour(levels[k + 1], cols[c1].t);
      const float q1[6] = {ss0, tt0, ss0, tt1, ss1, tt1};
      const float q2[6] = {ss0, tt0, ss1, tt1, ss1, tt0};
      kit.rawTri(sp.group, a0, a1, b1, q1, tintBy(ca0, sp.tint), tintBy(ca1, sp.tint),
                 tintBy(cb1, sp.tint));
      kit.rawTri(sp.group, a0, b1, b0, q2, tintBy(ca0, sp.tint), tintBy(cb1, sp.tint),
                 tintBy(cb0, sp.tint));
    }
  }
}

namespace {
// The lowest land corner of every ground quad the rectangle touches: the land between corners is
// flat or sloped, never lower, so nothing under this height can show above the ground.
float lowestLandUnder(const LevelPlan& plan, float x0, float y0, float x1, float y1) {
  int qx0 = std::clamp(quadAt(x0), 0, kGridQuads - 1),
      qx1 = std::clamp(quadAt(x1), 0, kGridQuads - 1);
  int qy0 = std::clamp(quadAt(y0), 0, kGridQuads - 1),
      qy1 = std::clamp(quadAt(y1), 0, kGridQuads - 1);
  float m = plan.vertexZ(qx0, qy0);
  // Runs one past the last quad, since n quads in a row have n + 1 corners.
  for (int ky = qy0; ky <= qy1 + 1; ++ky)
    for (int kx = qx0; kx <= qx1 + 1; ++kx) m = std::min(m, plan.vertexZ(kx, ky));
  return m;
}
}  // namespace

void dropHiddenLowerFaces(LevelBuild& b) {
  std::vector<MeshKit::Solid> solids;
  for (const auto& s : b.lower)
    solids.insert(solids.end(), s->kit().solids().begin(), s->kit().solids().end());
  auto ground = [&](float x0, float y0, float x1, float y1) {
    return lowestLandUnder(b.plan, x0, y0, x1, y1);
  };
  for (auto& s : b.lower) s->kit().dropHidden(solids, ground);
  mergeLevelGround(b);
  // Land under a building is drawn first and then painted over: leave out what is left of it
  // after the merge (a large rectangle reaching under a building costs less than the quads
  // around it would).
  b.land->kit().dropHidden(solids, ground, true);
}

void mergeLevelGround(LevelBuild& b) {
  mergeGround(b.land->kit(), b.road->kit(), kLandMerge, kRoadMerge);
}

bool writeLevel(const GeneratorContext& ctx, LevelBuild& b) {
  dropHiddenLowerFaces(b);
  LandImage height, zone;
  b.plan.rasterise(height, zone);
  const LevelCatalogueEntry& e = b.entry;
  levels::MapCheckResult r = levels::checkLevelMaps(height, zone, {{e.craft[0].x, e.craft[0].y}});
  if (!r.ok()) {
    for (const std::string& f : r.failures)
      std::fprintf(stderr, "contentgen: level %d: %s\n", b.level, f.c_str());
    return false;
  }
  bool ok = writeOutput(ctx, e.heightImage, encodeLandImage(height));
  ok = writeOutput(ctx, e.zoneImage, encodeLandImage(zone)) && ok;
  auto put = [&](const ModelRef& ref, const ModelSink* sink) {
    GameObjData data = sink->kit().build();
    std::string why;
    std::string bytes = encodeGameObjData(data, &why);
    if (bytes.empty()) {
      std::fprintf(stderr, "contentgen: %s: %s\n", ref.file, why.c_str());
      ok = false;
      return;
    }
    ok = writeOutput(ctx, ref.file, bytes) && ok;
  };
  put(e.land, b.land.get());
  put(e.road, b.road.get());
  put(e.edge, b.edge.get());
  for (int i = 0; i < e.lowerBlockCount; ++i) put(e.lowerBlocks[i], b.lower[size_t(i)].get());
  for (int i = 0; i < e.upperBlockCount; ++i) put(e.upperBlocks[i], b.upper[size_t(i)].get());
  return ok;
}

}  // namespace hxd::contentgen

namespace hxd::contentgen {

// A std::exception from the design or the writing becomes a message and a false result instead of
// leaving the generator function. Files written before it stay.
bool generateLevel(const GeneratorContext& ctx, int level, void (*design)(LevelBuild&)) {
  try {
    LevelBuild b(level);
    design(b);
    return writeLevel(ctx, b);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contentgen: level %d: %s\n", level, e.what());
    return false;
  }
}

}  // namespace hxd::contentgen
