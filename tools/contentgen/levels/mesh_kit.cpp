/*
 * Builds level meshes as a list of coloured, textured triangles. The shapes break down into quads
 * and triangles that pass through emit(), which finds the face normal, shades each corner and
 * appends the result; rawTri() skips that shading. Colours are fixed at that moment, so footZ,
 * footShade and footBand have to be set before the shapes that depend on them. Boxes also record
 * the volume they close, which dropHidden() uses to remove covered faces before build() turns the
 * list into a model.
 */
#include "tools/contentgen/levels/mesh_kit.h"

#include <algorithm>
#include <cmath>

namespace hxd::contentgen {

namespace {
constexpr float kPi = 3.14159265358979f;

V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero-length vector comes back as straight up, so a triangle without area still gets a usable
// normal.
V3 normalise(V3 v) {
  float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return l > 0 ? V3{v.x / l, v.y / l, v.z / l} : V3{0, 0, 1};
}
const V3 kSun = normalise({-0.55f, 0.65f, 0.6f});
}  // namespace

int32_t MeshKit::addTexture(const TexImage& image) {
  std::vector<uint8_t> b = image.bytes();
  return builder_.addTexture(b.data());
}

// Flat paint returns its tint untouched. Other faces get a factor from 0.58, turned well away from
// the sun, up to 1. Adding 0.35 to the cosine lets light reach slightly past the edge: a level
// roof has a cosine of about 0.58, giving s = 0.71 and a factor of 0.88.
Rgb MeshKit::shade(const Paint& p, V3 n, float z, float foot) const {
  if (p.flat) return p.tint;
  float d = n.x * kSun.x + n.y * kSun.y + n.z * kSun.z;
  float s = std::clamp((d + 0.35f) / 1.3f, 0.0f, 1.0f);
  float f = 0.58f + 0.42f * s;
  // Faces with n.z of 0.5 or more skip the foot darkening. With footShade 0.35 and footBand 14, a
  // wall corner at foot is scaled by 0.65 and one 7 units higher by 0.825; corners below foot stay
  // at 0.65.
  if (n.z < 0.5f && z < foot + footBand) {
    float t = std::clamp((z - foot) / footBand, 0.0f, 1.0f);
    f *= 1 - footShade * (1 - t);
  }
  Rgb c = scale(p.tint, f);
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f)};
}

// The normal follows from the order a, b, c, so reversed corners would be lit as if facing the
// other way. Height is read per corner, which lets a wall's lower corners come out darker.
void MeshKit::emit(const Paint& p, V3 a, V3 b, V3 c, float sa, float ta, float sb, float tb,
                   float sc, float tc, float foot) {
  V3 n = normalise(cross(sub(b, a), sub(c, a)));
  Rgb ca = shade(p, n, a.z, foot), cb = shade(p, n, b.z, foot), cc = shade(p, n, c.z, foot);
  const float st[6] = {sa, ta, sb, tb, sc, tc};
  const ModelColour col[3] = {{ca.r, ca.g, ca.b}, {cb.r, cb.g, cb.b}, {cc.r, cc.g, cc.b}};
  add(p.group, a, b, c, st, col);
}

void MeshKit::add(int32_t group, V3 a, V3 b, V3 c, const float st[6], const ModelColour col[3]) {
  tris_.push_back({group,
                   {{a.x, a.y, a.z, st[0], st[1]},
                    {b.x, b.y, b.z, st[2], st[3]},
                    {c.x, c.y, c.z, st[4], st[5]}},
                   {col[0], col[1], col[2]}});
}

GameObjData MeshKit::build() const {
  // Triangles go into a copy, so calling build() twice does not add them to builder_ twice.
  ModelBuilder out = builder_;
  for (const KitTri& t : tris_)
    out.addTriangle(t.group, t.c[0], t.c[1], t.c[2], t.col[0], t.col[1], t.col[2]);
  return out.build();
}

// Solids recognise their own faces by owner pointer and index range, so a kit must stay at the
// same address between box() and this call. The renumbering at the end changes only this kit's
// solids_; a list copied beforehand keeps the old ranges.
int MeshKit::dropHidden(const std::vector<Solid>& solids,
                        const std::function<float(float, float, float, float)>& groundMin,
                        bool isGround) {
  constexpr float kEps = 0.05f;
  // Where each solid's hidden inside starts: nowhere below for one standing in the ground.
  std::vector<float> floorOf(solids.size());
  for (size_t i = 0; i < solids.size(); ++i) {
    const Solid& s = solids[i];
    // A raised solid is limited by its underside; with -1e9 a face reaching below the foot of a
    // grounded one still counts as inside.
    floorOf[i] = s.z0 <= groundMin(s.x0, s.y0, s.x1, s.y1) + kEps ? -1e9f : s.z0 - kEps;
  }
  std::vector<KitTri> kept;
  kept.reserve(tris_.size());
  // Maps an old triangle index to the number of survivors before it. If 1 and 3 of five triangles
  // go, it holds 0, 1, 1, 2, 2, 3, and the range 1 to 4 becomes 1 to 2. The extra entry serves an
  // endTri equal to the list size.
  std::vector<size_t> remap(tris_.size() + 1);
  for (size_t ti = 0; ti < tris_.size(); ++ti) {
    remap[ti] = kept.size();
    const KitTri& t = tris_[ti];
    const ModelCorner* c = t.c;
    V3 n = normalise(cross(sub({c[1].x, c[1].y, c[1].z}, {c[0].x, c[0].y, c[0].z}),
                           sub({c[2].x, c[2].y, c[2].z}, {c[0].x, c[0].y, c[0].z})));
    float bx0 = std::min({c[0].x, c[1].x, c[2].x}), bx1 = std::max({c[0].x, c[1].x, c[2].x});
    float by0 = std::min({c[0].y, c[1].y, c[2].y}), by1 = std::max({c[0].y, c[1].y, c[2].y});
    float bz0 = std::min({c[0].z, c[1].z, c[2].z}), bz1 = std::max({c[0].z, c[1].z, c[2].z});
    // The camera is always high above the blocks, so a face turned down is only ever seen from
    // behind.
    bool hidden = n.z < -0.2f;
    if (!hidden && !isGround) {
      // Clamping keeps the query within 0 to 1535 for faces that stick out. A face goes only if
      // its highest corner is no higher than the lowest ground there.
      float g = groundMin(std::clamp(bx0, 0.0f, 1535.0f), std::clamp(by0, 0.0f, 1535.0f),
                          std::clamp(bx1, 0.0f, 1535.0f), std::clamp(by1, 0.0f, 1535.0f));
      hidden = bz1 <= g;
    }
    for (size_t si = 0; !hidden && si < solids.size(); ++si) {
      const Solid& s = solids[si];
      if (s.owner == this && ti >= s.firstTri && ti < s.endTri) continue;
      // The solid is axis-aligned, so a triangle is inside exactly when its bounding box is. One
      // solid has to hold the whole face; a face covered only by two together stays.
      if (bx0 < s.x0 - kEps || bx1 > s.x1 + kEps || by0 < s.y0 - kEps || by1 > s.y1 + kEps ||
          bz0 < floorOf[si] || bz1 > s.z1 + kEps)
        continue;
      // Lying on the solid's surface and facing out, it is a visible skin (a sign, a second coat).
      auto on = [&](float lo, float hi, float v) { return lo >= v - kEps && hi <= v + kEps; };
      // Direction decides for flush faces. On a solid ending at x1 = 10, a sign at x = 10 facing
      // +x stays, while a neighbour's wall there facing -x is pressed against it and goes.
      // Undersides need no case, as downward faces are already hidden.
      bool skin = (on(bx0, bx1, s.x0) && n.x < -0.5f) || (on(bx0, bx1, s.x1) && n.x > 0.5f) ||
                  (on(by0, by1, s.y0) && n.y < -0.5f) || (on(by0, by1, s.y1) && n.y > 0.5f) ||
                  (on(bz0, bz1, s.z1) && n.z > 0.5f);
      hidden = !skin;
    }
    if (!hidden) kept.push_back(t);
  }
  remap[tris_.size()] = kept.size();
  for (Solid& s : solids_) s.firstTri = remap[s.firstTri], s.endTri = remap[s.endTri];
  int dropped = int(tris_.size() - kept.size());
  tris_ = std::move(kept);
  return dropped;
}

void MeshKit::rawTri(int32_t group, V3 a, V3 b, V3 c, const float st[6], Rgb ca, Rgb cb, Rgb cc) {
  auto c01 = [](Rgb k) {
    return ModelColour{std::clamp(k.r, 0.0f, 1.0f), std::clamp(k.g, 0.0f, 1.0f),
                       std::clamp(k.b, 0.0f, 1.0f)};
  };
  const ModelColour col[3] = {c01(ca), c01(cb), c01(cc)};
  add(group, a, b, c, st, col);
}

void MeshKit::tri(const Paint& p, V3 a, V3 b, V3 c, float sa, float ta, float sb, float tb,
                  float sc, float tc) {
  emit(p, a, b, c, sa, ta, sb, tb, sc, tc, footZ);
}

void MeshKit::quad(const Paint& p, V3 a, V3 b, V3 c, V3 d, const float st[8]) {
  emit(p, a, b, c, st[0], st[1], st[2], st[3], st[4], st[5], footZ);
  emit(p, a, c, d, st[0], st[1], st[4], st[5], st[6], st[7], footZ);
}

void MeshKit::topQuad(const Paint& p, float x0, float y0, float x1, float y1, float z,
                      bool facingDown) {
  // Mapping by world position lets neighbouring tops continue each other's texture: x = 48 at 32
  // units per repeat gives 1.5.
  float s0 = x0 / p.unitsU, s1 = x1 / p.unitsU, t0 = y0 / p.unitsV, t1 = y1 / p.unitsV;
  if (!facingDown) {
    const float st[8] = {s0, t0, s1, t0, s1, t1, s0, t1};
    quad(p, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, st);
  } else {
    const float st[8] = {s0, t0, s0, t1, s1, t1, s1, t0};
    quad(p, {x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}, st);
  }
}

// Fans out from ring[0] into ring.size() - 2 triangles, which is why the ring must be convex;
// fewer than three points give none.
void MeshKit::topPolygon(const Paint& p, const std::vector<V3>& ring) {
  for (size_t i = 1; i + 1 < ring.size(); ++i) {
    const V3 &a = ring[0], &b = ring[i], &c = ring[i + 1];
    tri(p, a, b, c, a.x / p.unitsU, a.y / p.unitsV, b.x / p.unitsU, b.y / p.unitsV, c.x / p.unitsU,
        c.y / p.unitsV);
  }
}

void MeshKit::wallSloped(const Paint& p, float ax, float ay, float bx, float by, float z0a,
                         float z0b, float z1a, float z1b, float u0) {
  float len = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
  float s0 = u0 / p.unitsU, s1 = (u0 + len) / p.unitsU;
  // Measured from footZ, not the wall's own base, so pieces starting at different heights share
  // texture rows. With footZ 10 and unitsV 32, z = 42 gives 1 plus vOffset.
  auto t = [&](float z) { return (z - footZ) / p.unitsV + p.vOffset; };
  V3 a0{ax, ay, z0a}, b0{bx, by, z0b}, b1{bx, by, z1b}, a1{ax, ay, z1a};
  // A quad here would contain a near-empty sliver, so one triangle is emitted. An end whose top is
  // below its bottom is treated the same way.
  if (z1a - z0a < 0.01f) {  // the wall narrows to a point at a
    emit(p, a0, b0, b1, s0, t(z0a), s1, t(z0b), s1, t(z1b), footZ);
    return;
  }
  if (z1b - z0b < 0.01f) {
    emit(p, a0, b0, a1, s0, t(z0a), s1, t(z0b), s0, t(z1a), footZ);
    return;
  }
  const float st[8] = {s0, t(z0a), s1, t(z0b), s1, t(z1b), s0, t(z1a)};
  quad(p, a0, b0, b1, a1, st);
}

void MeshKit::wall(const Paint& p, float ax, float ay, float bx, float by, float z0, float z1,
                   float u0) {
  wallSloped(p, ax, ay, bx, by, z0, z0, z1, z1, u0);
}

void MeshKit::box(const Paint& side, const Paint& top, float x0, float y0, float z0, float x1,
                  float y1, float z1) {
  float w = x1 - x0, h = y1 - y0;
  // Only a box with its walls facing out and some thickness closes a volume.
  const bool solid = !alpha_ && x1 - x0 > 0.5f && y1 - y0 > 0.5f && z1 - z0 > 0.5f;
  // Taken before the first wall, so a solid's range covers its ten triangles: eight for the walls,
  // two for the top.
  const size_t first = tris_.size();
  // Going counter-clockwise turns the walls outward, and each starts its texture where the last
  // ended. A 10 by 6 box has offsets 0, 10, 16 and 26.
  wall(side, x0, y0, x1, y0, z0, z1, 0);
  wall(side, x1, y0, x1, y1, z0, z1, w);
  wall(side, x1, y1, x0, y1, z0, z1, w + h);
  wall(side, x0, y1, x0, y0, z0, z1, 2 * w + h);
  topQuad(top, x0, y0, x1, y1, z1);
  if (solid) solids_.push_back({x0, y0, z0, x1, y1, z1, this, first, tris_.size()});
}

// The running length u carries the texture round the corners. No solid is recorded, so extruded
// shapes, cylinders included, hide nothing in dropHidden().
void MeshKit::extrude(const Paint& side, const std::vector<V3>& fp, float z0, float z1) {
  float u = 0;
  for (size_t i = 0; i < fp.size(); ++i) {
    const V3& a = fp[i];
    const V3& b = fp[(i + 1) % fp.size()];
    wall(side, a.x, a.y, b.x, b.y, z0, z1, u);
    u += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
  }
}

// The overhang widens the roof planes but keeps z0 and z1, so a larger o makes them shallower. The
// gable triangles stay on the original rectangle.
void MeshKit::gableRoof(const Paint& roof, const Paint& gable, float x0, float y0, float x1,
                        float y1, float z0, float z1, bool alongX, float o) {
  float X0 = x0 - o, X1 = x1 + o, Y0 = y0 - o, Y1 = y1 + o;
  if (alongX) {
    float ym = (y0 + y1) / 2;
    // Length up the slope, so the tilt does not stretch the texture. A width of 20 with o = 2 and
    // a rise of 5 has a run of 12 and a slope of 13.
    float slope = std::sqrt((ym - Y0) * (ym - Y0) + (z1 - z0) * (z1 - z0));
    const float st1[8] = {X0 / roof.unitsU, 0,
                          X1 / roof.unitsU, 0,
                          X1 / roof.unitsU, slope / roof.unitsV,
                          X0 / roof.unitsU, slope / roof.unitsV};
    quad(roof, {X0, Y0, z0}, {X1, Y0, z0}, {X1, ym, z1}, {X0, ym, z1}, st1);
    const float st2[8] = {X1 / roof.unitsU, 0,
                          X0 / roof.unitsU, 0,
                          X0 / roof.unitsU, slope / roof.unitsV,
                          X1 / roof.unitsU, slope / roof.unitsV};
    quad(roof, {X1, Y1, z0}, {X0, Y1, z0}, {X0, ym, z1}, {X1, ym, z1}, st2);
    // Gable ends close the roof above the walls.
    float t0 = (z0 - footZ) / gable.unitsV + gable.vOffset,
          t1 = (z1 - footZ) / gable.unitsV + gable.vOffset;
    tri(gable, {x0, y1, z0}, {x0, y0, z0}, {x0, ym, z1}, 0, t0, (y1 - y0) / gable.unitsU, t0,
        (y1 - y0) / 2 / gable.unitsU, t1);
    tri(gable, {x1, y0, z0}, {x1, y1, z0}, {x1, ym, z1}, 0, t0, (y1 - y0) / gable.unitsU, t0,
        (y1 - y0) / 2 / gable.unitsU, t1);
  } else {
    float xm = (x0 + x1) / 2;
    float slope = std::sqrt((xm - X0) * (xm - X0) + (z1 - z0) * (z1 - z0));
    const float st1[8] = {Y1 / roof.unitsU, 0,
                          Y0 / roof.unitsU, 0,
                          Y0 / roof.unitsU, slope / roof.unitsV,
                          Y1 / roof.unitsU, slope / roof.unitsV};
    quad(roof, {X0, Y1, z0}, {X0, Y0, z0}, {xm, Y0, z1}, {xm, Y1, z1}, st1);
    const float st2[8] = {Y0 / roof.unitsU, 0,
                          Y1 / roof.unitsU, 0,
                          Y1 / roof.unitsU, slope / roof.unitsV,
                          Y0 / roof.unitsU, slope / roof.unitsV};
    quad(roof, {X1, Y0, z0}, {X1, Y1, z0}, {xm, Y1, z1}, {xm, Y0, z1}, st2);
    float t0 = (z0 - footZ) / gable.unitsV + gable.vOffset,
          t1 = (z1 - footZ) / gable.unitsV + gable.vOffset;
    tri(gable, {x0, y0, z0}, {x1, y0, z0}, {xm, y0, z1}, 0, t0, (x1 - x0) / gable.unitsU, t0,
        (x1 - x0) / 2 / gable.unitsU, t1);
    tri(gable, {x1, y1, z0}, {x0, y1, z0}, {xm, y1, z1}, 0, t0, (x1 - x0) / gable.unitsU, t0,
        (x1 - x0) / 2 / gable.unitsU, t1);
  }
  if (o > 0) {  // underside of the overhang, seen from low angles at the edges
  }
}

// Each face leans in by half the shorter side. At 20 by 12, overhang included, the inset is 6: the
// ridge is 8 long, the long faces are trapezoids and the short ones triangles.
void MeshKit::hipRoof(const Paint& roof, float x0, float y0, float x1, float y1, float z0, float z1,
                      float o) {
  float X0 = x0 - o, X1 = x1 + o, Y0 = y0 - o, Y1 = y1 + o;
  float w = X1 - X0, h = Y1 - Y0;
  float inset = std::min(w, h) / 2;
  float rx0 = X0 + inset, rx1 = X1 - inset, ry0 = Y0 + inset, ry1 = Y1 - inset;
  float u = roof.unitsU, v = roof.unitsV;
  auto face = [&](V3 a, V3 b, V3 c, V3 d, float len) {
    float sl = inset * 1.2f / v;
    const float st[8] = {0, 0, len / u, 0, (len - inset) / u, sl, inset / u, sl};
    if (std::fabs(c.x - d.x) + std::fabs(c.y - d.y) < 0.01f)
      tri(roof, a, b, c, st[0], st[1], st[2], st[3], st[4], st[5]);
    else quad(roof, a, b, c, d, st);
  };
  face({X0, Y0, z0}, {X1, Y0, z0}, {rx1, ry0, z1}, {rx0, ry0, z1}, w);
  face({X1, Y0, z0}, {X1, Y1, z0}, {rx1, ry1, z1}, {rx1, ry0, z1}, h);
  face({X1, Y1, z0}, {X0, Y1, z0}, {rx0, ry1, z1}, {rx1, ry1, z1}, w);
  face({X0, Y1, z0}, {X0, Y0, z0}, {rx0, ry0, z1}, {rx0, ry1, z1}, h);
}

void MeshKit::cylinder(const Paint& side, const Paint& top, float cx, float cy, float r, float z0,
                       float z1, int n) {
  std::vector<V3> ring;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * float(i) / float(n);
    ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a), z1});
  }
  extrude(side, ring, z0, z1);
  topPolygon(top, ring);
}

// Texture width follows the bottom circumference at every height, so it is squeezed as the cone
// narrows. A frustum's top is left open.
void MeshKit::cone(const Paint& side, float cx, float cy, float r0, float r1, float z0, float z1,
                   int n) {
  float circ = 2 * kPi * r0;
  for (int i = 0; i < n; ++i) {
    float a0 = 2 * kPi * float(i) / float(n), a1 = 2 * kPi * float(i + 1) / float(n);
    V3 p0{cx + r0 * std::cos(a0), cy + r0 * std::sin(a0), z0};
    V3 p1{cx + r0 * std::cos(a1), cy + r0 * std::sin(a1), z0};
    float s0 = circ * float(i) / float(n) / side.unitsU,
          s1 = circ * float(i + 1) / float(n) / side.unitsU;
    float t0 = (z0 - footZ) / side.unitsV + side.vOffset,
          t1 = (z1 - footZ) / side.unitsV + side.vOffset;
    if (r1 <= 0.01f) {
      tri(side, p0, p1, {cx, cy, z1}, s0, t0, s1, t0, (s0 + s1) / 2, t1);
    } else {
      V3 q0{cx + r1 * std::cos(a0), cy + r1 * std::sin(a0), z1};
      V3 q1{cx + r1 * std::cos(a1), cy + r1 * std::sin(a1), z1};
      const float st[8] = {s0, t0, s1, t0, s1, t1, s0, t1};
      quad(side, p0, p1, q1, q0, st);
    }
  }
}

// Bands are even in angle, not height: with rings = 3 they meet at 30 and 60 degrees, where the
// radius is 0.87 r and 0.5 r. The last band closes on one apex point, hence its triangles.
void MeshKit::dome(const Paint& p, float cx, float cy, float z, float r, float h, int n,
                   int rings) {
  for (int k = 0; k < rings; ++k) {
    float e0 = kPi / 2 * float(k) / float(rings), e1 = kPi / 2 * float(k + 1) / float(rings);
    float r0 = r * std::cos(e0), r1 = r * std::cos(e1), z0 = z + h * std::sin(e0),
          z1 = z + h * std::sin(e1);
    for (int i = 0; i < n; ++i) {
      float a0 = 2 * kPi * float(i) / float(n), a1 = 2 * kPi * float(i + 1) / float(n);
      V3 p0{cx + r0 * std::cos(a0), cy + r0 * std::sin(a0), z0},
          p1{cx + r0 * std::cos(a1), cy + r0 * std::sin(a1), z0};
      V3 q0{cx + r1 * std::cos(a0), cy + r1 * std::sin(a0), z1},
          q1{cx + r1 * std::cos(a1), cy + r1 * std::sin(a1), z1};
      float s0 = float(i) / float(n) * 2 * kPi * r / p.unitsU,
            s1 = float(i + 1) / float(n) * 2 * kPi * r / p.unitsU;
      float t0 = float(k) / float(rings) * h * 1.5f / p.unitsV,
            t1 = float(k + 1) / float(rings) * h * 1.5f / p.unitsV;
      if (k == rings - 1) {
        tri(p, p0, p1, {cx, cy, z + h}, s0, t0, s1, t0, (s0 + s1) / 2, t1);
      } else {
        const float st[8] = {s0, t0, s1, t0, s1, t1, s0, t1};
        quad(p, p0, p1, q1, q0, st);
      }
    }
  }
}

void MeshKit::tube(const Paint& p, V3 a, V3 b, float r, int n) {
  V3 axis = normalise(sub(b, a));
  // The cross product shrinks to nothing for parallel vectors, so a near-vertical axis is paired
  // with x instead of z.
  V3 ref = std::fabs(axis.z) < 0.9f ? V3{0, 0, 1} : V3{1, 0, 0};
  V3 u = normalise(cross(axis, ref)), w = cross(axis, u);
  float len =
      std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
  for (int i = 0; i < n; ++i) {
    float a0 = 2 * kPi * float(i) / float(n), a1 = 2 * kPi * float(i + 1) / float(n);
    auto at = [&](V3 base, float ang) {
      float c = std::cos(ang) * r, s = std::sin(ang) * r;
      return V3{base.x + u.x * c + w.x * s, base.y + u.y * c + w.y * s, base.z + u.z * c + w.z * s};
    };
    V3 p0 = at(a, a0), p1 = at(a, a1), q0 = at(b, a0), q1 = at(b, a1);
    float s0 = float(i) / float(n), s1 = float(i + 1) / float(n);
    // The first coordinate runs along the tube; the second goes once around it, whatever unitsV
    // is.
    const float st[8] = {0, s0, 0, s1, len / p.unitsU, s1, len / p.unitsU, s0};
    quad(p, p0, p1, q1, q0, st);
  }
}

}  // namespace hxd::contentgen
