// Flat land merged into large rectangles. A CPU rasteriser pays for every triangle on the screen
// (setup, binning, the partly covered blocks along its edges), so the ground is cheapest as few
// large triangles. A rectangle of ground quads becomes a fan around its centre through every grid
// corner of its border, so each neighbour still meets it corner to corner (no cracks), and only
// where the fan reproduces the quads' shading: the same texture and mapping, one height, and the
// vertex colours at every corner it covers within a fraction of one colour step.
#include "tools/contentgen/levels/ground_merge.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hxd::contentgen {

namespace {

using KitTri = MeshKit::KitTri;

// One ground quad as buildLand made it: two triangles sharing the diagonal from (x0, y0) to
// (x1, y1).
struct Cell {
  bool usable = false;
  int32_t group = 0;
  float zx = 0, zy = 0, z = 0;           // the quad's plane: z = zx * x + zy * y + z
  float su = 0, s0 = 0, tv = 0, t0 = 0;  // texture coordinates: s = su * x + s0, t = tv * y + t0
  ModelColour col[4];                    // corners (x0,y0), (x1,y0), (x1,y1), (x0,y1)
  bool merged = false;
};

bool near(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

// The colour the original quads give at a point of cell (qx, qy), by its own two triangles.
ModelColour cellColourAt(const Cell& c, float fx, float fy) {
  // fx, fy: 0..1 across the cell. Lower-right triangle a, b, c when fx >= fy, else a, c, d.
  auto mix = [](const ModelColour& a, const ModelColour& b, const ModelColour& d, float wa,
                float wb, float wd) {
    return ModelColour{a.r * wa + b.r * wb + d.r * wd, a.g * wa + b.g * wb + d.g * wd,
                       a.b * wa + b.b * wb + d.b * wd};
  };
  if (fx >= fy) return mix(c.col[0], c.col[1], c.col[2], 1 - fx, fx - fy, fy);
  return mix(c.col[0], c.col[2], c.col[3], 1 - fy, fx, fy - fx);
}

struct Grid {
  std::vector<Cell> cells;
  Cell& at(int qx, int qy) { return cells[size_t(qy) * kGridQuads + size_t(qx)]; }
};

// Reads the land's triangles back into quads. A quad is usable for merging when both its
// triangles are there, flat, with one texture and one linear mapping.
void readCells(std::vector<KitTri>& tris, Grid& g, std::vector<int>& owner) {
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
      if (!layout) continue;
      // One plane through all four corners: z = zx * x + zy * y + z0.
      Cell& cell = g.at(qx, qy);
      cell.zx = (ca[1].z - ca[0].z) / (x1 - x0);
      cell.zy = (cb[2].z - ca[0].z) / (y1 - y0);
      cell.z = ca[0].z - cell.zx * x0 - cell.zy * y0;
      if (!near(ca[2].z, cell.zx * x1 + cell.zy * y1 + cell.z, 1e-3f)) continue;
      cell.su = (ca[1].s - ca[0].s) / (x1 - x0);
      cell.s0 = ca[0].s - cell.su * x0;
      cell.tv = (ca[2].t - ca[1].t) / (y1 - y0);
      cell.t0 = ca[1].t - cell.tv * y0;
      // Every corner on the same linear mapping (no turned or shifted picture inside the quad).
      bool linear = true;
      for (const ModelCorner* cs : {ca, cb})
        for (int c = 0; c < 3; ++c)
          linear = linear && near(cs[c].s, cell.su * cs[c].x + cell.s0, 1e-4f) &&
                   near(cs[c].t, cell.tv * cs[c].y + cell.t0, 1e-4f);
      if (!linear) continue;
      // Both triangles must agree on the colours of the shared corners.
      auto same = [](const ModelColour& p, const ModelColour& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b;
      };
      if (!same(a->col[0], b->col[0]) || !same(a->col[2], b->col[1])) continue;
      cell.col[0] = a->col[0];
      cell.col[1] = a->col[1];
      cell.col[2] = a->col[2];
      cell.col[3] = b->col[2];
      cell.group = a->group;
      cell.usable = true;
    }
}

bool sameSurface(const Cell& a, const Cell& b) {
  return a.group == b.group && near(a.zx, b.zx, 1e-6f) && near(a.zy, b.zy, 1e-6f) &&
         near(a.z, b.z, 1e-3f) && near(a.su, b.su, 1e-6f) && near(a.s0, b.s0, 1e-4f) &&
         near(a.tv, b.tv, 1e-6f) && near(a.t0, b.t0, 1e-4f);
}

// The border corners of the rectangle of quads [qx0, qx1) x [qy0, qy1), counter-clockwise from
// (qx0, qy0), as grid indices.
std::vector<std::pair<int, int>> borderCorners(int qx0, int qy0, int qx1, int qy1) {
  std::vector<std::pair<int, int>> b;
  for (int k = qx0; k < qx1; ++k) b.push_back({k, qy0});
  for (int k = qy0; k < qy1; ++k) b.push_back({qx1, k});
  for (int k = qx1; k > qx0; --k) b.push_back({k, qy1});
  for (int k = qy1; k > qy0; --k) b.push_back({qx0, k});
  return b;
}

// The colour the original quads give at grid corner (kx, ky), read from a quad of the rectangle
// that has it.
ModelColour cornerColour(Grid& g, int kx, int ky, int qx0, int qy0, int qx1, int qy1) {
  int qx = std::clamp(kx, qx0, qx1 - 1), qy = std::clamp(ky, qy0, qy1 - 1);
  const Cell& c = g.at(qx, qy);
  const bool right = kx > qx, up = ky > qy;
  return c.col[up ? (right ? 2 : 3) : (right ? 1 : 0)];
}

// The original colour at the centre of the rectangle.
ModelColour centreColour(Grid& g, int qx0, int qy0, int qx1, int qy1) {
  float cx = (gridLine(qx0) + gridLine(qx1)) / 2, cy = (gridLine(qy0) + gridLine(qy1)) / 2;
  int qx = std::clamp(quadAt(cx - 0.01f), qx0, qx1 - 1),
      qy = std::clamp(quadAt(cy - 0.01f), qy0, qy1 - 1);
  float fx = (cx - gridLine(qx)) / (gridLine(qx + 1) - gridLine(qx));
  float fy = (cy - gridLine(qy)) / (gridLine(qy + 1) - gridLine(qy));
  return cellColourAt(g.at(qx, qy), fx, fy);
}

// Whether the fan over the rectangle shades every original corner inside it within `tol`.
bool fanMatches(Grid& g, int qx0, int qy0, int qx1, int qy1, float tol) {
  const float cx = (gridLine(qx0) + gridLine(qx1)) / 2, cy = (gridLine(qy0) + gridLine(qy1)) / 2;
  const ModelColour cc = centreColour(g, qx0, qy0, qx1, qy1);
  const auto border = borderCorners(qx0, qy0, qx1, qy1);
  std::vector<ModelColour> bc;
  for (auto [kx, ky] : border) bc.push_back(cornerColour(g, kx, ky, qx0, qy0, qx1, qy1));
  for (int ky = qy0 + 1; ky < qy1; ++ky)
    for (int kx = qx0 + 1; kx < qx1; ++kx) {
      const float px = gridLine(kx), py = gridLine(ky);
      const ModelColour want = cornerColour(g, kx, ky, qx0, qy0, qx1, qy1);
      bool found = false;
      for (size_t i = 0; i < border.size() && !found; ++i) {
        const size_t j = (i + 1) % border.size();
        const float ax = gridLine(border[i].first), ay = gridLine(border[i].second);
        const float bx = gridLine(border[j].first), by = gridLine(border[j].second);
        // Barycentric coordinates of p in (centre, a, b).
        const float det = (ax - cx) * (by - cy) - (bx - cx) * (ay - cy);
        const float wa = ((px - cx) * (by - cy) - (bx - cx) * (py - cy)) / det;
        const float wb = ((ax - cx) * (py - cy) - (px - cx) * (ay - cy)) / det;
        const float wc = 1 - wa - wb;
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
        found = true;
        const ModelColour got{cc.r * wc + bc[i].r * wa + bc[j].r * wb,
                              cc.g * wc + bc[i].g * wa + bc[j].g * wb,
                              cc.b * wc + bc[i].b * wa + bc[j].b * wb};
        if (std::fabs(got.r - want.r) > tol || std::fabs(got.g - want.g) > tol ||
            std::fabs(got.b - want.b) > tol)
          return false;
      }
      if (!found) return false;
    }
  return true;
}

bool rectangleFits(Grid& g, const Cell& seed, int qx0, int qy0, int qx1, int qy1, float tol) {
  for (int qy = qy0; qy < qy1; ++qy)
    for (int qx = qx0; qx < qx1; ++qx) {
      const Cell& c = g.at(qx, qy);
      if (!c.usable || c.merged || !sameSurface(seed, c)) return false;
      // Neighbouring quads must give their shared corners one colour.
      auto same = [](const ModelColour& p, const ModelColour& q) {
        return near(p.r, q.r, 1e-5f) && near(p.g, q.g, 1e-5f) && near(p.b, q.b, 1e-5f);
      };
      if (qx > qx0) {
        const Cell& l = g.at(qx - 1, qy);
        if (!same(l.col[1], c.col[0]) || !same(l.col[2], c.col[3])) return false;
      }
      if (qy > qy0) {
        const Cell& d = g.at(qx, qy - 1);
        if (!same(d.col[3], c.col[0]) || !same(d.col[2], c.col[1])) return false;
      }
    }
  return fanMatches(g, qx0, qy0, qx1, qy1, tol);
}

}  // namespace

int mergeFlatLand(MeshKit& kit, float tolerance, int maxQuads) {
  std::vector<KitTri>& tris = kit.triangleList();
  Grid g;
  std::vector<int> owner;
  readCells(tris, g, owner);
  std::vector<bool> replaced(g.cells.size(), false);
  std::vector<KitTri> fans;
  for (int qy = 0; qy < kGridQuads; ++qy)
    for (int qx = 0; qx < kGridQuads; ++qx) {
      const Cell seed = g.at(qx, qy);
      if (!seed.usable || seed.merged) continue;
      // The rectangle from this corner that saves the most triangles: a fan of w x h quads has
      // 2 (w + h) triangles for their 2 w h.
      int w = 1, h = 1, best = 0;
      int widest = maxQuads;
      for (int hh = 2; hh <= maxQuads && qy + hh <= kGridQuads && widest >= 2; ++hh) {
        int ww = 1;
        while (ww < widest && qx + ww < kGridQuads &&
               rectangleFits(g, seed, qx, qy, qx + ww + 1, qy + hh, tolerance))
          ++ww;
        widest = ww;
        const int saved = 2 * ww * hh - 2 * (ww + hh);
        if (ww >= 2 && saved > best) best = saved, w = ww, h = hh;
      }
      if (best <= 0) continue;
      for (int y = qy; y < qy + h; ++y)
        for (int x = qx; x < qx + w; ++x) g.at(x, y).merged = true;
      if (best <= 0) continue;  // the quads keep their own triangles
      const int qx1 = qx + w, qy1 = qy + h;
      for (int y = qy; y < qy1; ++y)
        for (int x = qx; x < qx1; ++x) replaced[size_t(y) * kGridQuads + size_t(x)] = true;
      const auto border = borderCorners(qx, qy, qx1, qy1);
      const float cx = (gridLine(qx) + gridLine(qx1)) / 2, cy = (gridLine(qy) + gridLine(qy1)) / 2;
      const ModelColour cc = centreColour(g, qx, qy, qx1, qy1);
      auto corner = [&](float x, float y) {
        return ModelCorner{x, y, seed.zx * x + seed.zy * y + seed.z, seed.su * x + seed.s0,
                           seed.tv * y + seed.t0};
      };
      for (size_t i = 0; i < border.size(); ++i) {
        const auto [ax, ay] = border[i];
        const auto [bx, by] = border[(i + 1) % border.size()];
        KitTri t;
        t.group = seed.group;
        t.c[0] = corner(cx, cy);
        t.c[1] = corner(gridLine(ax), gridLine(ay));
        t.c[2] = corner(gridLine(bx), gridLine(by));
        t.col[0] = cc;
        t.col[1] = cornerColour(g, ax, ay, qx, qy, qx1, qy1);
        t.col[2] = cornerColour(g, bx, by, qx, qy, qx1, qy1);
        fans.push_back(t);
      }
    }
  std::vector<KitTri> kept;
  kept.reserve(tris.size());
  for (size_t i = 0; i < tris.size(); ++i)
    if (owner[i] < 0 || !replaced[size_t(owner[i])]) kept.push_back(tris[i]);
  const int before = int(tris.size());
  kept.insert(kept.end(), fans.begin(), fans.end());
  tris = std::move(kept);
  return before - int(tris.size());
}

}  // namespace hxd::contentgen
