#include "tools/contentgen/levels/level_props.h"

#include <algorithm>
#include <cmath>

namespace hxd::contentgen {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kSink = 3;  // walls start this far below the lowest ground under them
}  // namespace

void markFootprint(LevelBuild& b, float x0, float y0, float x1, float y1) {
  b.plan.wallRect(x0 - 2, y0 - 2, x1 + 2, y1 + 2);
}

float footOf(const LevelBuild& b, float x0, float y0, float x1, float y1) {
  return b.plan.groundMin(std::max(0.0f, x0), std::max(0.0f, y0), std::min(1535.0f, x1), std::min(1535.0f, y1)) -
         kSink;
}

static float topOf(const LevelBuild& b, float x0, float y0, float x1, float y1) {
  return b.plan.groundMax(std::max(0.0f, x0), std::max(0.0f, y0), std::min(1535.0f, x1), std::min(1535.0f, y1));
}

float boxBuilding(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float height,
                  const Paint& wall, const Paint& roof) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float top = topOf(b, x0, y0, x1, y1) + height;
  k.box(wall, roof, x0, y0, k.footZ, x1, y1, top);
  return top;
}

float tieredBuilding(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float height, int tiers,
                     float step, const Paint& wall, const Paint& roof) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float base = topOf(b, x0, y0, x1, y1);
  float z = k.footZ;
  for (int t = 0; t < tiers; ++t) {
    float inset = step * float(t);
    if (x1 - x0 - 2 * inset < 4 || y1 - y0 - 2 * inset < 4) break;
    float z1 = base + height * float(t + 1) / float(tiers);
    k.box(wall, roof, x0 + inset, y0 + inset, z, x1 - inset, y1 - inset, z1);
    z = z1;
  }
  return z;
}

float gableHouse(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float eaves, float rise,
                 const Paint& wall, const Paint& roof, const Paint& gable, float overhang) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float ez = topOf(b, x0, y0, x1, y1) + eaves;
  float w = x1 - x0, h = y1 - y0;
  k.wall(wall, x0, y0, x1, y0, k.footZ, ez, 0);
  k.wall(wall, x1, y0, x1, y1, k.footZ, ez, w);
  k.wall(wall, x1, y1, x0, y1, k.footZ, ez, w + h);
  k.wall(wall, x0, y1, x0, y0, k.footZ, ez, 2 * w + h);
  k.gableRoof(roof, gable, x0, y0, x1, y1, ez, ez + rise, w >= h, overhang);
  return ez + rise;
}

float hipHouse(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float eaves, float rise,
               const Paint& wall, const Paint& roof, float overhang) {
  markFootprint(b, x0, y0, x1, y1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, x0, y0, x1, y1);
  float ez = topOf(b, x0, y0, x1, y1) + eaves;
  float w = x1 - x0, h = y1 - y0;
  k.wall(wall, x0, y0, x1, y0, k.footZ, ez, 0);
  k.wall(wall, x1, y0, x1, y1, k.footZ, ez, w);
  k.wall(wall, x1, y1, x0, y1, k.footZ, ez, w + h);
  k.wall(wall, x0, y1, x0, y0, k.footZ, ez, 2 * w + h);
  k.hipRoof(roof, x0, y0, x1, y1, ez, ez + rise, overhang);
  return ez + rise;
}

float roundTower(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, int n, const Paint& wall,
                 const Paint& roof) {
  b.plan.wallDisc(cx, cy, r + 3);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, cx - r, cy - r, cx + r, cy + r);
  float top = topOf(b, cx - r, cy - r, cx + r, cy + r) + height;
  k.cylinder(wall, roof, cx, cy, r, k.footZ, top, n);
  return top;
}

void conifer(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& trunk,
             const Paint& crown, int tiers) {
  b.plan.wallDisc(cx, cy, std::max(4.0f, r * 0.8f));
  MeshKit& k = s.kit();
  k.footZ = footOf(b, cx - 2, cy - 2, cx + 2, cy + 2);
  float base = k.footZ + kSink;
  k.cone(trunk, cx, cy, r * 0.18f, r * 0.12f, k.footZ, base + height * 0.3f, 4);
  for (int t = 0; t < tiers; ++t) {
    float z0 = base + height * (0.2f + 0.8f * float(t) / float(tiers + 1));
    float rr = r * (1.0f - 0.28f * float(t));
    k.cone(crown, cx, cy, rr, 0, z0, z0 + height * (0.8f - 0.15f * float(t)) * 0.75f + height * 0.1f, 6);
  }
}

void roundTree(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& trunk,
               const Paint& crown) {
  b.plan.wallDisc(cx, cy, std::max(4.0f, r * 0.7f));
  MeshKit& k = s.kit();
  k.footZ = footOf(b, cx - 2, cy - 2, cx + 2, cy + 2);
  float base = k.footZ + kSink;
  k.cone(trunk, cx, cy, r * 0.15f, r * 0.1f, k.footZ, base + height * 0.55f, 4);
  k.dome(crown, cx, cy, base + height * 0.4f, r, height * 0.6f, 7, 2);
  k.cone(crown, cx, cy, r, r * 0.7f, base + height * 0.25f, base + height * 0.4f, 7);
}

void rock(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& side,
          const Paint& top, uint32_t seed) {
  b.plan.wallDisc(cx, cy, r + 2);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, cx - r, cy - r, cx + r, cy + r);
  const int n = 7;
  std::vector<V3> low, high;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * float(i) / n + hashUnit(int(i), 1, seed) * 0.5f;
    float rr = r * (0.8f + 0.3f * hashUnit(i, 2, seed));
    low.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a), 0});
    float rt = rr * (0.45f + 0.25f * hashUnit(i, 3, seed));
    high.push_back({cx + rt * std::cos(a + 0.2f), cy + rt * std::sin(a + 0.2f),
                    k.footZ + height * (0.75f + 0.35f * hashUnit(i, 4, seed))});
  }
  float circ = 0;
  for (int i = 0; i < n; ++i) {
    V3 a0 = low[size_t(i)], a1 = low[size_t((i + 1) % n)];
    V3 b0 = high[size_t(i)], b1 = high[size_t((i + 1) % n)];
    a0.z = a1.z = k.footZ;
    float len = std::sqrt((a1.x - a0.x) * (a1.x - a0.x) + (a1.y - a0.y) * (a1.y - a0.y));
    const float st[8] = {circ / side.unitsU, 0, (circ + len) / side.unitsU, 0, (circ + len) / side.unitsU,
                         height / side.unitsV, circ / side.unitsU, height / side.unitsV};
    k.quad(side, a0, a1, b1, b0, st);
    circ += len;
  }
  k.topPolygon(top, high);
}

void bridgeDeck(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float z, float thick,
                const Paint& deck, const Paint& side) {
  MeshKit& k = s.kit();
  float g = std::max(b.plan.groundAt(x0, y0), b.plan.groundAt(x1, y1));
  g = std::max({g, b.plan.groundAt(x0, y1), b.plan.groundAt(x1, y0)});
  float top = g + z;
  k.footZ = top - thick;
  k.box(side, deck, x0, y0, top - thick, x1, y1, top);
  k.topQuad(side, x0, y0, x1, y1, top - thick, true);
  // Railings along the long sides.
  bool alongX = x1 - x0 >= y1 - y0;
  if (alongX) {
    k.box(side, side, x0, y0, top, x1, y0 + 1, top + 3);
    k.box(side, side, x0, y1 - 1, top, x1, y1, top + 3);
  } else {
    k.box(side, side, x0, y0, top, x0 + 1, y1, top + 3);
    k.box(side, side, x1 - 1, y0, top, x1, y1, top + 3);
  }
}

void mast(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& pole, const Paint& head,
          float headR) {
  b.plan.wallRect(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1);
  MeshKit& k = s.kit();
  k.footZ = footOf(b, cx - r, cy - r, cx + r, cy + r);
  float top = k.footZ + height;
  k.box(pole, pole, cx - r, cy - r, k.footZ, cx + r, cy + r, top);
  k.box(head, head, cx - headR, cy - headR, top, cx + headR, cy + headR, top + headR * 1.5f);
}

}  // namespace hxd::contentgen
