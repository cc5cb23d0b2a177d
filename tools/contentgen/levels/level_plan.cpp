/*
 * Turns a level's lane layout into ground heights, wall cells and finally two cell images. Lanes
 * are on/off segments between lattice points, and the road tests, terrain and zones are all
 * derived from them. Callers therefore set and tidy the lanes first, build the terrain next, and
 * query ground heights after that. Areas to keep open must be reserved before walls are added,
 * because walls skip reserved and road cells but are not removed later. Rasterising comes last, as
 * it reads heights, walls and lanes together. A small texture library and the per-model paint
 * lookup are here too.
 */
#include "tools/contentgen/levels/level_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace hxd::contentgen {

namespace {
constexpr int N = kLandCellsPerSide;
constexpr float kMaxJunctionStep = 6;  // height difference between neighbouring junctions
// Row by row, for both wall_ and open_. There is no bounds check, so callers clamp or test the
// cell first.
int cellIndex(int cx, int cy) { return cy * N + cx; }
}  // namespace

// The first quad is narrow and the following lines are 32 apart: 0, 8, 40, 72 and so on. This
// offset puts lanes and junctions on whole quads, which roadQuad relies on.
float gridLine(int k) {
  if (k <= 0) return 0;
  if (k >= kGridQuads) return float(kFieldUnits);
  return float(32 * k - 24);
}

int quadAt(float v) {
  if (v < 8) return 0;
  if (v >= 1512) return kGridQuads - 1;
  return int((v + 24) / 32);
}

// The returned number is the picture's position. Pictures are appended here, so numbers handed out
// earlier keep their meaning.
int TextureLibrary::add(TexImage image) {
  images_.push_back(std::move(image));
  return int(images_.size()) - 1;
}

// Adds the picture to this model on first use and reuses its group afterwards. Group numbers
// belong to one sink: the same picture painted through two sinks gets a group in each, so a Paint
// must be used with the sink that made it.
Paint ModelSink::paint(int tex, Rgb tint, float unitsU, float unitsV) {
  auto it = groups_.find(tex);
  int32_t g;
  if (it == groups_.end()) {
    // Every picture of a model has the model's one texture size and format.
    if (lib_->get(tex).size() != kit_->textureSize() || lib_->get(tex).hasAlpha() != alpha_)
      throw std::logic_error("level picture of the wrong size or format for its model");
    g = kit_->addTexture(lib_->get(tex));
    groups_[tex] = g;
  } else {
    g = it->second;
  }
  Paint p;
  p.group = g;
  p.tint = tint;
  p.unitsU = unitsU;
  p.unitsV = unitsV;
  return p;
}

// Starts with the rim as solid wall and everything inside it free, so rim cells block building and
// are left out of the images from the start.
LevelPlan::LevelPlan(int level) : level_(level), wall_(size_t(N) * N, 0), open_(size_t(N) * N, 0) {
  for (int cy = 0; cy < N; ++cy)
    for (int cx = 0; cx < N; ++cx) {
      float x = float(cx * 4), y = float(cy * 4);
      if (x < kRimInner || y < kRimInner || x >= kRimOuter || y >= kRimOuter)
        wall_[size_t(cellIndex(cx, cy))] = 1;
    }
}

// Switches the segment from (i, j) to (i + 1, j). Both ends must lie on the inner lattice;
// anything else is silently ignored, so lanes can't run into the rim.
void LevelPlan::setH(int i, int j, bool on) {
  if (i >= kFirstInnerLattice && i + 1 <= kLastInnerLattice && j >= kFirstInnerLattice &&
      j <= kLastInnerLattice)
    h_[j][i] = on;
}

// Same rule for the segment from (i, j) to (i, j + 1). Note the index order: v_ is stored by
// column first, h_ by row first.
void LevelPlan::setV(int i, int j, bool on) {
  if (j >= kFirstInnerLattice && j + 1 <= kLastInnerLattice && i >= kFirstInnerLattice &&
      i <= kLastInnerLattice)
    v_[i][j] = on;
}

// The arguments are lattice points, not segments: i0 = 5 and i1 = 7 switches segments 5 and 6.
// Ends may come in either order, and equal ends change nothing.
void LevelPlan::laneRow(int j, int i0, int i1, bool on) {
  if (i0 > i1) std::swap(i0, i1);
  for (int i = i0; i < i1; ++i) setH(i, j, on);
}

void LevelPlan::laneColumn(int i, int j0, int j1, bool on) {
  if (j0 > j1) std::swap(j0, j1);
  for (int j = j0; j < j1; ++j) setV(i, j, on);
}

// Counts the segments meeting at a point, 0 to 4. On the first row or column it asks for index -1,
// so hSeg and vSeg must answer for positions off the lattice.
int LevelPlan::degree(int i, int j) const {
  return int(hSeg(i, j)) + int(hSeg(i - 1, j)) + int(vSeg(i, j)) + int(vSeg(i, j - 1));
}

// A point in the middle of a straight lane counts as well, since two segments meet there.
bool LevelPlan::junction(int i, int j) const { return degree(i, j) > 0; }

// Removes dead ends, then all but the largest network. Clearing the last segment of a dead end can
// expose the next one, so the sweep repeats until nothing changes; it ends because each change
// removes a segment. A layout without any loop disappears completely.
void LevelPlan::tidyLanes() {
  for (bool changed = true; changed;) {
    changed = false;
    for (int j = 0; j < kLatticePoints; ++j)
      for (int i = 0; i < kLatticePoints; ++i) {
        if (degree(i, j) != 1) continue;
        changed = true;
        if (hSeg(i, j)) h_[j][i] = false;
        if (hSeg(i - 1, j)) h_[j][i - 1] = false;
        if (vSeg(i, j)) v_[i][j] = false;
        if (vSeg(i, j - 1)) v_[i][j - 1] = false;
      }
  }
  // Keep the largest connected part.
  std::vector<int> comp(kLatticePoints * kLatticePoints, -1);
  std::vector<int> sizes;
  for (int s = 0; s < kLatticePoints * kLatticePoints; ++s) {
    if (comp[size_t(s)] >= 0 || !junction(s % kLatticePoints, s / kLatticePoints)) continue;
    int id = int(sizes.size());
    sizes.push_back(0);
    std::vector<int> stack{s};
    // Marked when pushed, not when popped, so a point enters the stack once and is counted once.
    comp[size_t(s)] = id;
    while (!stack.empty()) {
      int p = stack.back();
      stack.pop_back();
      ++sizes.back();
      int i = p % kLatticePoints, j = p / kLatticePoints;
      // Each row holds a neighbour's i and j and whether a segment leads there. The flag is
      // checked before the position is used, so positions off the lattice do no harm.
      const int nb[4][3] = {{i + 1, j, hSeg(i, j)},
                            {i - 1, j, hSeg(i - 1, j)},
                            {i, j + 1, vSeg(i, j)},
                            {i, j - 1, vSeg(i, j - 1)}};
      for (auto& n : nb) {
        if (!n[2]) continue;
        int q = n[1] * kLatticePoints + n[0];
        if (comp[size_t(q)] < 0) {
          comp[size_t(q)] = id;
          stack.push_back(q);
        }
      }
    }
  }
  if (sizes.empty()) return;
  // Size is counted in lattice points. On a tie max_element returns the first, which is the part
  // found earliest in row order.
  int keep = int(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
  for (int j = 0; j < kLatticePoints; ++j)
    for (int i = 0; i < kLatticePoints; ++i)
      if (comp[size_t(j * kLatticePoints + i)] != keep) {
        if (hSeg(i, j)) h_[j][i] = false;
        if (vSeg(i, j)) v_[i][j] = false;
      }
}

// Odd quads hold lattice points and even quads the stretches between them. Quad (3, 3) is point
// (1, 1), quad (4, 3) is the segment from there to (2, 1), and a quad even in both directions is
// the inside of a block.
bool LevelPlan::roadQuad(int qx, int qy) const {
  if (qx <= 0 || qy <= 0 || qx >= kGridQuads - 1 || qy >= kGridQuads - 1) return false;
  bool ox = qx % 2 == 1, oy = qy % 2 == 1;
  if (ox && oy) return junction((qx - 1) / 2, (qy - 1) / 2);
  if (!ox && oy) return hSeg(qx / 2 - 1, (qy - 1) / 2);
  if (ox && !oy) return vSeg((qx - 1) / 2, qy / 2 - 1);
  return false;
}

bool LevelPlan::rimQuad(int qx, int qy) const {
  return qx <= 1 || qy <= 1 || qx >= kGridQuads - 2 || qy >= kGridQuads - 2;
}

// Measures to the nearest edge of a road quad and gives 0 inside one. With no road in the search
// window the result is infinity, which buildTerrain turns into full hill height.
float roadDistance(const LevelPlan& plan, float x, float y) {
  float best = std::numeric_limits<float>::infinity();
  int qx = quadAt(x), qy = quadAt(y);
  // Roads are never more than a few lattice steps apart; look within 8 quads.
  for (int ky = std::max(0, qy - 8); ky <= std::min(kGridQuads - 1, qy + 8); ++ky)
    for (int kx = std::max(0, qx - 8); kx <= std::min(kGridQuads - 1, qx + 8); ++kx) {
      if (!plan.roadQuad(kx, ky)) continue;
      float dx = std::max({gridLine(kx) - x, 0.0f, x - gridLine(kx + 1)});
      float dy = std::max({gridLine(ky) - y, 0.0f, y - gridLine(ky + 1)});
      best = std::min(best, std::sqrt(dx * dx + dy * dy));
    }
  return best;
}

// Samples the height functions and lanes as they are now; later changes to either don't reach z_
// until it is called again.
void LevelPlan::buildTerrain() {
  // Junction squares take the gentle base, relaxed until neighbours along a lane differ by little.
  float jz[kLatticePoints][kLatticePoints] = {};
  for (int j = 0; j < kLatticePoints; ++j)
    for (int i = 0; i < kLatticePoints; ++i)
      jz[j][i] = baseHeight(latticeJunction(i) + 8, latticeJunction(j) + 8);
  // Evening out one lane can upset its neighbours, hence the repeated passes. They stop after 40
  // even if some step is still too large.
  for (int pass = 0; pass < 40; ++pass) {
    bool calm = true;
    auto relax = [&](float& a, float& b) {
      float d = a - b;
      if (std::fabs(d) <= kMaxJunctionStep) return;
      calm = false;
      // Each end takes half the excess, and the extra 0.01 brings the pair just under the limit so
      // rounding doesn't trigger it again. Heights 30 and 16 become 25.99 and 20.01, a step of
      // 5.98.
      float excess = (std::fabs(d) - kMaxJunctionStep) / 2 + 0.01f;
      float s = d > 0 ? 1.0f : -1.0f;
      a -= s * excess;
      b += s * excess;
    };
    for (int j = 0; j < kLatticePoints; ++j)
      for (int i = 0; i < kLatticePoints; ++i) {
        if (hSeg(i, j)) relax(jz[j][i], jz[j][i + 1]);
        if (vSeg(i, j)) relax(jz[j][i], jz[j + 1][i]);
      }
    if (calm) break;
  }
  for (int ky = 0; ky <= kGridQuads; ++ky) {
    for (int kx = 0; kx <= kGridQuads; ++kx) {
      int i = (kx - 1) / 2, j = (ky - 1) / 2;
      bool corner =
          kx >= 1 && ky >= 1 && kx <= kGridQuads - 1 && ky <= kGridQuads - 1 && junction(i, j);
      float x = gridLine(kx), y = gridLine(ky);
      float z;
      if (corner) {
        z = jz[j][i];
      } else {
        float d = roadDistance(*this, x, y);
        float w = std::clamp((d - hillRoadDistance) / hillFade, 0.0f, 1.0f);
        // Smooths the fade so hills start and end without a crease: 0.25 becomes about 0.16, while
        // 0 and 1 stay put.
        w = w * w * (3 - 2 * w);
        z = baseHeight(x, y) + hillHeight(x, y) * w;
      }
      // The ceiling of 250 matches the one in rasterise and stays clear of the 255 that marks
      // walls there.
      z_[ky][kx] = std::clamp(z, 0.0f, 250.0f);
    }
  }
}

// Interpolates on two triangles split along the diagonal from z00 to z11, not bilinearly. With z10
// = 8 and the other corners 0, fx = 0.5 and fy = 0.25 give 4 - 2 = 2. Positions are held just
// inside the field so that kx + 1 and ky + 1 stay valid.
float LevelPlan::groundAt(float x, float y) const {
  x = std::clamp(x, 0.0f, float(kFieldUnits) - 0.001f);
  y = std::clamp(y, 0.0f, float(kFieldUnits) - 0.001f);
  int kx = quadAt(x), ky = quadAt(y);
  float fx = (x - gridLine(kx)) / (gridLine(kx + 1) - gridLine(kx));
  float fy = (y - gridLine(ky)) / (gridLine(ky + 1) - gridLine(ky));
  float z00 = z_[ky][kx], z10 = z_[ky][kx + 1], z01 = z_[ky + 1][kx], z11 = z_[ky + 1][kx + 1];
  if (fx >= fy) return z00 + fx * (z10 - z00) + fy * (z11 - z10);
  return z00 + fy * (z01 - z00) + fx * (z11 - z01);
}

// Takes the lowest of the rectangle's four corners and the grid points inside it. Expects x0 <= x1
// and y0 <= y1.
float LevelPlan::groundMin(float x0, float y0, float x1, float y1) const {
  float m = std::min({groundAt(x0, y0), groundAt(x1, y0), groundAt(x0, y1), groundAt(x1, y1)});
  for (int ky = quadAt(y0); ky <= quadAt(y1) + 1 && ky <= kGridQuads; ++ky)
    for (int kx = quadAt(x0); kx <= quadAt(x1) + 1 && kx <= kGridQuads; ++kx) {
      float gx = gridLine(kx), gy = gridLine(ky);
      if (gx >= x0 && gx <= x1 && gy >= y0 && gy <= y1) m = std::min(m, z_[ky][kx]);
    }
  return m;
}

// Counterpart of groundMin with the same sample points, useful for standing something on top of
// uneven ground.
float LevelPlan::groundMax(float x0, float y0, float x1, float y1) const {
  float m = std::max({groundAt(x0, y0), groundAt(x1, y0), groundAt(x0, y1), groundAt(x1, y1)});
  for (int ky = quadAt(y0); ky <= quadAt(y1) + 1 && ky <= kGridQuads; ++ky)
    for (int kx = quadAt(x0); kx <= quadAt(x1) + 1 && kx <= kGridQuads; ++kx) {
      float gx = gridLine(kx), gy = gridLine(ky);
      if (gx >= x0 && gx <= x1 && gy >= y0 && gy <= y1) m = std::max(m, z_[ky][kx]);
    }
  return m;
}

namespace {
// Testing the centre is enough: inner grid lines fall on multiples of 8, so a 4-unit cell never
// straddles two quads.
bool cellOnRoad(const LevelPlan& plan, int cx, int cy) {
  return plan.roadQuad(quadAt(float(cx * 4) + 2), quadAt(float(cy * 4) + 2));
}
}  // namespace

// Marks each cell the rectangle touches, even partly: x from 10 to 17 covers cells 2 to 4, while a
// far edge at exactly 16 stops at cell 3. Road and reserved cells are passed over silently, so a
// wall can come out with gaps.
void LevelPlan::wallRect(float x0, float y0, float x1, float y1) {
  int cx0 = std::max(0, int(std::floor(x0 / 4))), cy0 = std::max(0, int(std::floor(y0 / 4)));
  int cx1 = std::min(N - 1, int(std::ceil(x1 / 4)) - 1),
      cy1 = std::min(N - 1, int(std::ceil(y1 / 4)) - 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      if (!cellOnRoad(*this, cx, cy) && !open_[size_t(cellIndex(cx, cy))])
        wall_[size_t(cellIndex(cx, cy))] = 1;
}

// Unlike wallRect, this goes by cell centres, so a small disc may mark nothing: radius 1 on a cell
// corner is about 2.8 units from the nearest centres. The search box is a cell wider than needed
// to absorb rounding.
void LevelPlan::wallDisc(float px, float py, float r) {
  int cx0 = std::max(0, int((px - r) / 4) - 1), cx1 = std::min(N - 1, int((px + r) / 4) + 1);
  int cy0 = std::max(0, int((py - r) / 4) - 1), cy1 = std::min(N - 1, int((py + r) / 4) + 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      float dx = float(cx * 4 + 2) - px, dy = float(cy * 4 + 2) - py;
      if (dx * dx + dy * dy <= r * r && !cellOnRoad(*this, cx, cy) &&
          !open_[size_t(cellIndex(cx, cy))])
        wall_[size_t(cellIndex(cx, cy))] = 1;
    }
}

// Everything off the field counts as wall, so callers may probe past the edge without a check of
// their own.
bool LevelPlan::wallCell(int cx, int cy) const {
  if (cx < 0 || cy < 0 || cx >= N || cy >= N) return true;
  return wall_[size_t(cellIndex(cx, cy))] != 0;
}

// True if the rectangle, grown by the margin, avoids the rim, road quads, walls and reserved
// cells. The rim test comes first because it also keeps the cell numbers used for open_ in range.
bool LevelPlan::freeRect(float x0, float y0, float x1, float y1, float margin) const {
  x0 -= margin, y0 -= margin, x1 += margin, y1 += margin;
  if (x0 < kRimInner || y0 < kRimInner || x1 > kRimOuter || y1 > kRimOuter) return false;
  for (int qy = quadAt(y0); qy <= quadAt(y1 - 0.01f); ++qy)
    for (int qx = quadAt(x0); qx <= quadAt(x1 - 0.01f); ++qx)
      if (roadQuad(qx, qy)) return false;
  int cx0 = int(std::floor(x0 / 4)), cy0 = int(std::floor(y0 / 4));
  int cx1 = int(std::ceil(x1 / 4)) - 1, cy1 = int(std::ceil(y1 / 4)) - 1;
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      if (wallCell(cx, cy) || open_[size_t(cellIndex(cx, cy))]) return false;
  return true;
}

// Affects later wallRect, wallDisc and freeRect calls; walls already marked are left standing.
void LevelPlan::keepOpen(float x0, float y0, float x1, float y1) {
  int cx0 = std::max(0, int(std::floor(x0 / 4))), cy0 = std::max(0, int(std::floor(y0 / 4)));
  int cx1 = std::min(N - 1, int(std::ceil(x1 / 4)) - 1),
      cy1 = std::min(N - 1, int(std::ceil(y1 / 4)) - 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) open_[size_t(cellIndex(cx, cy))] = 1;
}

// One reserved cell is enough, so a parcel that merely overlaps the area counts as open.
bool LevelPlan::keptOpen(float x0, float y0, float x1, float y1) const {
  int cx0 = std::max(0, int(std::floor(x0 / 4))), cy0 = std::max(0, int(std::floor(y0 / 4)));
  int cx1 = std::min(N - 1, int(std::ceil(x1 / 4)) - 1),
      cy1 = std::min(N - 1, int(std::ceil(y1 / 4)) - 1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      if (open_[size_t(cellIndex(cx, cy))]) return true;
  return false;
}

// Replaces whatever both images held. Free cells first get their height and the off-lane zone,
// then lanes and junctions overwrite the zone, so that order must stay.
void LevelPlan::rasterise(LandImage& height, LandImage& zone) const {
  height = LandImage(kLandOutside);
  zone = LandImage(kLandOutside);
  for (int cy = 0; cy < N; ++cy)
    for (int cx = 0; cx < N; ++cx) {
      if (wallCell(cx, cy)) continue;  // both images stay at 255
      // Sampled at the cell's centre and rounded to a whole number, so 37.6 is stored as 38.
      float g = groundAt(float(cx * 4) + 2, float(cy * 4) + 2);
      height.setCell(cx, cy, uint8_t(std::clamp(int(std::lround(g)), 0, 250)));
      zone.setCell(cx, cy, kZoneOffLane);
    }
  // The far limits are exclusive, so strips that share an edge don't overlap. Walls win over lanes
  // and keep their 255.
  auto mark = [&](float x0, float y0, float x1, float y1, uint8_t v) {
    for (int cy = int(y0) / 4; cy < int(y1) / 4; ++cy)
      for (int cx = int(x0) / 4; cx < int(x1) / 4; ++cx)
        if (!wallCell(cx, cy)) zone.setCell(cx, cy, v);
  };
  for (int j = 0; j < kLatticePoints; ++j)
    for (int i = 0; i < kLatticePoints; ++i) {
      float jx = latticeJunction(i), jy = latticeJunction(j);
      // The strip begins after this junction square and ends where the next one starts, which
      // leaves the squares themselves to the junction mark below.
      if (hSeg(i, j))
        mark(jx + kJunctionUnits, jy, latticeJunction(i + 1), jy + kJunctionUnits, kZoneLane);
      if (vSeg(i, j))
        mark(jx, jy + kJunctionUnits, jx + kJunctionUnits, latticeJunction(j + 1), kZoneLane);
      if (junction(i, j)) mark(jx, jy, jx + kJunctionUnits, jy + kJunctionUnits, kZoneJunction);
    }
}

}  // namespace hxd::contentgen
