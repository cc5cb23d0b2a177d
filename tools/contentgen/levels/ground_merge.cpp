// The land in few large triangles. A CPU rasteriser pays for every triangle on the screen (setup,
// binning, the partly covered blocks along its edges), so the ground is cheapest as few large
// triangles.
//
// The land is cut into rectangles of quads that share a texture and its mapping and whose corner
// heights and colours all lie close to one plane each, largest first. A rectangle's corners then
// need not be every grid corner of its border: only the ones a neighbour (another rectangle, a
// quad kept as it was, a road quad) has there, so neighbours still meet corner to corner and no
// crack opens. Its polygon is cut into triangles by ears, the best shaped first. Whatever way the
// polygon is cut, its surface stays within the plane's tolerance of the plane, and so within
// twice the tolerance of the quads it replaces.
#include "tools/contentgen/levels/ground_merge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <vector>

namespace hxd::contentgen {

namespace {

using KitTri = MeshKit::KitTri;
constexpr int kCorners = kGridQuads + 1;

// One land quad as buildLand made it: two triangles sharing the diagonal from (x0, y0) to
// (x1, y1).
struct Cell {
  bool usable = false;
  bool merged = false;
  int32_t group = 0;
  // Texture coordinates: s = sx * x + sy * y + s0, t = tx * x + ty * y + t0.
  float sx = 0, sy = 0, s0 = 0, tx = 0, ty = 0, t0 = 0;
  // Corners (x0,y0), (x1,y0), (x1,y1), (x0,y1).
  std::array<float, 4> z{};
  std::array<ModelColour, 4> col{};
  float sAt(float x, float y) const { return sx * x + sy * y + s0; }
  float tAt(float x, float y) const { return tx * x + ty * y + t0; }
};

bool near(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

// The grid corner index of a coordinate on a grid line, or -1 off the lines.
int cornerIndex(float v) {
  int k = v < 4 ? 0 : v > float(kFieldUnits) - 4 ? kCorners - 1 : int(std::lround((v + 24) / 32));
  return near(gridLine(k), v, 1e-3f) ? k : -1;
}

struct Grid {
  std::vector<Cell> cells;
  Cell& at(int qx, int qy) { return cells[size_t(qy) * kGridQuads + size_t(qx)]; }
  const Cell& at(int qx, int qy) const { return cells[size_t(qy) * kGridQuads + size_t(qx)]; }
};

// Reads the land's triangles back into quads. A quad can be merged when both its triangles are
// there with one texture and one linear mapping, and they agree on their shared corners.
void readCells(const std::vector<KitTri>& tris, Grid& g, std::vector<int>& owner) {
  g.cells.assign(size_t(kGridQuads) * kGridQuads, Cell{});
  std::vector<int> halves(g.cells.size(), 0);
  owner.assign(tris.size(), -1);
  std::vector<const KitTri*> first(g.cells.size(), nullptr), second(g.cells.size(), nullptr);
  for (size_t i = 0; i < tris.size(); ++i) {
    const KitTri& t = tris[i];
    float cx = (t.c[0].x + t.c[1].x + t.c[2].x) / 3, cy = (t.c[0].y + t.c[1].y + t.c[2].y) / 3;
    int qx = quadAt(cx), qy = quadAt(cy);
    size_t k = size_t(qy) * kGridQuads + size_t(qx);
    owner[i] = int(k);
    float fx = (cx - gridLine(qx)) / (gridLine(qx + 1) - gridLine(qx));
    float fy = (cy - gridLine(qy)) / (gridLine(qy + 1) - gridLine(qy));
    if (fx > fy) first[k] = &t;
    else second[k] = &t;
    ++halves[k];
  }
  for (int qy = 0; qy < kGridQuads; ++qy)
    for (int qx = 0; qx < kGridQuads; ++qx) {
      size_t k = size_t(qy) * kGridQuads + size_t(qx);
      const KitTri* a = first[k];
      const KitTri* b = second[k];
      if (halves[k] != 2 || a == nullptr || b == nullptr || a->group != b->group) continue;
      float x0 = gridLine(qx), x1 = gridLine(qx + 1), y0 = gridLine(qy), y1 = gridLine(qy + 1);
      // buildLand's corner order: a = (x0,y0), (x1,y0), (x1,y1); b = (x0,y0), (x1,y1), (x0,y1).
      const ModelCorner* ca = a->c;
      const ModelCorner* cb = b->c;
      bool layout =
          near(ca[0].x, x0, 1e-3f) && near(ca[0].y, y0, 1e-3f) && near(ca[1].x, x1, 1e-3f) &&
          near(ca[1].y, y0, 1e-3f) && near(ca[2].x, x1, 1e-3f) && near(ca[2].y, y1, 1e-3f) &&
          near(cb[0].x, x0, 1e-3f) && near(cb[0].y, y0, 1e-3f) && near(cb[1].x, x1, 1e-3f) &&
          near(cb[1].y, y1, 1e-3f) && near(cb[2].x, x0, 1e-3f) && near(cb[2].y, y1, 1e-3f);
      if (!layout || !near(ca[0].z, cb[0].z, 1e-4f) || !near(ca[2].z, cb[1].z, 1e-4f)) continue;
      Cell& cell = g.at(qx, qy);
      // The mapping through corners (x0,y0), (x1,y0), (x0,y1); the fourth must follow it.
      const float w = x1 - x0, h = y1 - y0;
      cell.sx = (ca[1].s - ca[0].s) / w;
      cell.tx = (ca[1].t - ca[0].t) / w;
      cell.sy = (cb[2].s - cb[0].s) / h;
      cell.ty = (cb[2].t - cb[0].t) / h;
      cell.s0 = ca[0].s - cell.sx * x0 - cell.sy * y0;
      cell.t0 = ca[0].t - cell.tx * x0 - cell.ty * y0;
      // Every corner on the same linear mapping (no bent picture inside the quad).
      bool linear = true;
      for (const ModelCorner* cs : {ca, cb})
        for (int c = 0; c < 3; ++c)
          linear = linear && near(cs[c].s, cell.sAt(cs[c].x, cs[c].y), 1e-4f) &&
                   near(cs[c].t, cell.tAt(cs[c].x, cs[c].y), 1e-4f);
      if (!linear) continue;
      auto same = [](const ModelColour& p, const ModelColour& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b;
      };
      if (!same(a->col[0], b->col[0]) || !same(a->col[2], b->col[1])) continue;
      cell.z = {ca[0].z, ca[1].z, ca[2].z, cb[2].z};
      cell.col = {a->col[0], a->col[1], a->col[2], b->col[2]};
      cell.group = a->group;
      cell.usable = true;
    }
}

// Offsets by whole repeats show the same picture.
bool sameRepeat(float a, float b) {
  const float d = a - b;
  return near(d, std::round(d), 1e-4f);
}

bool sameMapping(const Cell& a, const Cell& b) {
  return a.group == b.group && near(a.sx, b.sx, 1e-6f) && near(a.sy, b.sy, 1e-6f) &&
         near(a.tx, b.tx, 1e-6f) && near(a.ty, b.ty, 1e-6f) && sameRepeat(a.s0, b.s0) &&
         sameRepeat(a.t0, b.t0);
}

// Which corner of quad (qx, qy) grid corner (kx, ky) is.
int cornerOfCell(int qx, int qy, int kx, int ky) {
  const bool right = kx > qx, up = ky > qy;
  return up ? (right ? 2 : 3) : (right ? 1 : 0);
}

struct Rect {
  int qx0 = 0, qy0 = 0, qx1 = 0, qy1 = 0;  // quads [qx0, qx1) x [qy0, qy1)
  int area() const { return (qx1 - qx0) * (qy1 - qy0); }
};

// Height and colour of grid corner (kx, ky) as the quads of `r` give it.
const Cell& cellFor(const Grid& g, const Rect& r, int kx, int ky, int& corner) {
  const int qx = std::clamp(kx, r.qx0, r.qx1 - 1), qy = std::clamp(ky, r.qy0, r.qy1 - 1);
  corner = cornerOfCell(qx, qy, kx, ky);
  return g.at(qx, qy);
}

// Whether the quads of `r` can become one rectangle: all free, one mapping, agreeing corners,
// and heights and colours each within the limits of a plane.
bool fits(const Grid& g, const Cell& seed, const Rect& r, const GroundMergeLimits& lim) {
  for (int qy = r.qy0; qy < r.qy1; ++qy)
    for (int qx = r.qx0; qx < r.qx1; ++qx) {
      const Cell& c = g.at(qx, qy);
      if (!c.usable || c.merged || !sameMapping(seed, c)) return false;
      auto same = [&](const Cell& p, int pc, int qc) {
        return near(p.z[size_t(pc)], c.z[size_t(qc)], 1e-4f) &&
               near(p.col[size_t(pc)].r, c.col[size_t(qc)].r, 1e-5f) &&
               near(p.col[size_t(pc)].g, c.col[size_t(qc)].g, 1e-5f) &&
               near(p.col[size_t(pc)].b, c.col[size_t(qc)].b, 1e-5f);
      };
      if (qx > r.qx0) {
        const Cell& l = g.at(qx - 1, qy);
        if (!same(l, 1, 0) || !same(l, 2, 3)) return false;
      }
      if (qy > r.qy0) {
        const Cell& d = g.at(qx, qy - 1);
        if (!same(d, 3, 0) || !same(d, 2, 1)) return false;
      }
    }
  // Least squares planes over the corners, a full grid: centred, the axes do not mix. Land and
  // road quads are all 32 units wide (only the rim's outermost are not), so corner indices
  // stand for positions.
  const float mx = float(r.qx0 + r.qx1) / 2, my = float(r.qy0 + r.qy1) / 2;
  double sum[4] = {}, su[4] = {}, sv[4] = {}, uu = 0, vv = 0;
  int n = 0;
  auto values = [&](int kx, int ky, float out[4]) {
    int corner = 0;
    const Cell& c = cellFor(g, r, kx, ky, corner);
    out[0] = c.z[size_t(corner)];
    out[1] = c.col[size_t(corner)].r;
    out[2] = c.col[size_t(corner)].g;
    out[3] = c.col[size_t(corner)].b;
  };
  for (int ky = r.qy0; ky <= r.qy1; ++ky)
    for (int kx = r.qx0; kx <= r.qx1; ++kx) {
      float f[4];
      values(kx, ky, f);
      const double u = kx - mx, v = ky - my;
      for (int i = 0; i < 4; ++i) sum[i] += f[i], su[i] += u * f[i], sv[i] += v * f[i];
      uu += u * u, vv += v * v, ++n;
    }
  const float tol[4] = {lim.height, lim.colour, lim.colour, lim.colour};
  for (int ky = r.qy0; ky <= r.qy1; ++ky)
    for (int kx = r.qx0; kx <= r.qx1; ++kx) {
      float f[4];
      values(kx, ky, f);
      const double u = kx - mx, v = ky - my;
      for (int i = 0; i < 4; ++i) {
        const double planeAt = sum[i] / n + su[i] / uu * u + sv[i] / vv * v;
        if (std::fabs(planeAt - f[i]) > tol[i]) return false;
      }
    }
  return true;
}

// The largest rectangle with its lower left quad at (qx, qy) that fits, or an empty one.
Rect bestFrom(const Grid& g, int qx, int qy, const GroundMergeLimits& lim) {
  Rect best{qx, qy, qx, qy};
  const Cell& seed = g.at(qx, qy);
  if (!seed.usable || seed.merged) return best;
  int widest = std::min(lim.maxQuads, kGridQuads - qx);
  for (int h = 1; h <= lim.maxQuads && qy + h <= kGridQuads && widest >= 1; ++h) {
    // A rectangle one quad taller fits at most as wide as the last one.
    int w = widest;
    while (w >= 1 && !fits(g, seed, {qx, qy, qx + w, qy + h}, lim)) --w;
    widest = w;
    if (w * h > best.area()) best = {qx, qy, qx + w, qy + h};
  }
  return best;
}

// Cuts a convex polygon (counter-clockwise, possibly with corners on straight runs of its
// border) into triangles, the best shaped ear first. Corners are indices into `xy`.
std::vector<std::array<int, 3>> cutIntoTriangles(const std::vector<std::array<float, 2>>& xy) {
  std::vector<int> ring(xy.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = int(i);
  std::vector<std::array<int, 3>> out;
  auto angle = [&](int a, int b, int c) {  // at b
    const float ux = xy[size_t(a)][0] - xy[size_t(b)][0], uy = xy[size_t(a)][1] - xy[size_t(b)][1];
    const float vx = xy[size_t(c)][0] - xy[size_t(b)][0], vy = xy[size_t(c)][1] - xy[size_t(b)][1];
    return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
  };
  while (ring.size() > 3) {
    int pick = -1;
    float bestScore = -1;
    const int n = int(ring.size());
    for (int i = 0; i < n; ++i) {
      const int a = ring[size_t((i + n - 1) % n)], b = ring[size_t(i)],
                c = ring[size_t((i + 1) % n)];
      const float cross =
          (xy[size_t(b)][0] - xy[size_t(a)][0]) * (xy[size_t(c)][1] - xy[size_t(a)][1]) -
          (xy[size_t(b)][1] - xy[size_t(a)][1]) * (xy[size_t(c)][0] - xy[size_t(a)][0]);
      if (cross <= 1e-3f) continue;  // a straight run: no triangle there
      // Nor a cut along a straight run: it would pass a corner some neighbour has.
      bool passes = false;
      for (int k = 0; k < n && !passes; ++k) {
        const int p = ring[size_t(k)];
        if (p == a || p == b || p == c) continue;
        const float ex = xy[size_t(c)][0] - xy[size_t(a)][0],
                    ey = xy[size_t(c)][1] - xy[size_t(a)][1];
        const float px = xy[size_t(p)][0] - xy[size_t(a)][0],
                    py = xy[size_t(p)][1] - xy[size_t(a)][1];
        const float along = (px * ex + py * ey) / (ex * ex + ey * ey);
        passes = std::fabs(px * ey - py * ex) <= 1e-3f && along > 0 && along < 1;
      }
      if (passes) continue;
      const float score = std::min({angle(c, a, b), angle(a, b, c), angle(b, c, a)});
      if (score > bestScore) bestScore = score, pick = i;
    }
    if (pick < 0) break;  // cannot happen for a convex polygon with an area
    out.push_back(
        {ring[size_t((pick + n - 1) % n)], ring[size_t(pick)], ring[size_t((pick + 1) % n)]});
    ring.erase(ring.begin() + pick);
  }
  if (ring.size() == 3) out.push_back({ring[0], ring[1], ring[2]});
  return out;
}

// Cuts the quads of a grid into rectangles, largest first; a rectangle found before some of its
// quads were taken is looked for again.
std::vector<Rect> pickRects(Grid& g, const GroundMergeLimits& limits) {
  struct Candidate {
    Rect r;
    bool operator<(const Candidate& o) const {
      if (r.area() != o.r.area()) return r.area() < o.r.area();
      return std::make_pair(r.qy0, r.qx0) > std::make_pair(o.r.qy0, o.r.qx0);
    }
  };
  std::priority_queue<Candidate> queue;
  for (int qy = 0; qy < kGridQuads; ++qy)
    for (int qx = 0; qx < kGridQuads; ++qx) {
      const Rect r = bestFrom(g, qx, qy, limits);
      if (r.area() >= 2) queue.push({r});
    }
  std::vector<Rect> rects;
  while (!queue.empty()) {
    const Rect r = queue.top().r;
    queue.pop();
    bool free = true;
    for (int qy = r.qy0; qy < r.qy1 && free; ++qy)
      for (int qx = r.qx0; qx < r.qx1 && free; ++qx) free = !g.at(qx, qy).merged;
    if (!free) {
      const Rect again = bestFrom(g, r.qx0, r.qy0, limits);
      if (again.area() >= 2) queue.push({again});
      continue;
    }
    for (int qy = r.qy0; qy < r.qy1; ++qy)
      for (int qx = r.qx0; qx < r.qx1; ++qx) g.at(qx, qy).merged = true;
    rects.push_back(r);
  }
  return rects;
}

// One model of the ground being merged.
struct Surface {
  std::vector<KitTri>* tris = nullptr;
  Grid g;
  std::vector<int> owner;
  std::vector<Rect> rects;
  bool kept(size_t i) const { return owner[i] < 0 || !g.cells[size_t(owner[i])].merged; }
};

using Needed = std::vector<uint8_t>;  // per grid corner: some triangle has a corner there

void markNeeded(const Surface& s, Needed& needed) {
  auto need = [&](float x, float y) {
    const int kx = cornerIndex(x), ky = cornerIndex(y);
    if (kx >= 0 && ky >= 0) needed[size_t(ky) * kCorners + size_t(kx)] = 1;
  };
  for (size_t i = 0; i < s.tris->size(); ++i)
    if (s.kept(i))
      for (const ModelCorner& c : (*s.tris)[i].c) need(c.x, c.y);
  for (const Rect& r : s.rects)
    for (int ky : {r.qy0, r.qy1})
      for (int kx : {r.qx0, r.qx1}) needed[size_t(ky) * kCorners + size_t(kx)] = 1;
}

// Replaces the merged quads by their rectangles, each with every needed corner of its border.
void emitRects(Surface& s, const Needed& needed) {
  std::vector<KitTri> out;
  out.reserve(s.tris->size());
  for (size_t i = 0; i < s.tris->size(); ++i)
    if (s.kept(i)) out.push_back((*s.tris)[i]);
  for (const Rect& r : s.rects) {
    std::vector<std::pair<int, int>> border;
    for (int k = r.qx0; k < r.qx1; ++k) border.push_back({k, r.qy0});
    for (int k = r.qy0; k < r.qy1; ++k) border.push_back({r.qx1, k});
    for (int k = r.qx1; k > r.qx0; --k) border.push_back({k, r.qy1});
    for (int k = r.qy1; k > r.qy0; --k) border.push_back({r.qx0, k});
    std::erase_if(border, [&](const std::pair<int, int>& k) {
      return needed[size_t(k.second) * kCorners + size_t(k.first)] == 0;
    });
    std::vector<std::array<float, 2>> xy;
    for (auto [kx, ky] : border) xy.push_back({gridLine(kx), gridLine(ky)});
    const Cell& seed = s.g.at(r.qx0, r.qy0);
    for (const auto& t : cutIntoTriangles(xy)) {
      KitTri k;
      k.group = seed.group;
      for (int c = 0; c < 3; ++c) {
        const auto [kx, ky] = border[size_t(t[size_t(c)])];
        int corner = 0;
        const Cell& cell = cellFor(s.g, r, kx, ky, corner);
        const float x = gridLine(kx), y = gridLine(ky);
        k.c[c] = ModelCorner{x, y, cell.z[size_t(corner)], seed.sAt(x, y), seed.tAt(x, y)};
        k.col[c] = cell.col[size_t(corner)];
      }
      out.push_back(k);
    }
  }
  *s.tris = std::move(out);
}

}  // namespace

int mergeGround(MeshKit& land, MeshKit& road, const GroundMergeLimits& landLimits,
                const GroundMergeLimits& roadLimits) {
  const int before = land.triangles() + road.triangles();
  Surface surfaces[2];
  surfaces[0].tris = &land.triangleList();
  surfaces[1].tris = &road.triangleList();
  const GroundMergeLimits* limits[2] = {&landLimits, &roadLimits};
  Needed needed(size_t(kCorners) * kCorners, 0);
  for (int i = 0; i < 2; ++i) {
    Surface& s = surfaces[i];
    readCells(*s.tris, s.g, s.owner);
    s.rects = pickRects(s.g, *limits[i]);
  }
  for (const Surface& s : surfaces) markNeeded(s, needed);
  for (Surface& s : surfaces) emitRects(s, needed);
  return before - land.triangles() - road.triangles();
}

}  // namespace hxd::contentgen
