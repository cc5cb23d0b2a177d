/*
 * Turns painted images and computed surfaces into textured, corner-coloured models and writes them
 * under their game path. Shapes break down into triangles that end in one ModelBuilder, and the
 * index a texture gets is the group its triangles name, so the texture is added first. Corner
 * order decides which side a face shows, so the shape code keeps it counter-clockwise throughout.
 * Writing builds the data once, dumps an optional preview, encodes, and passes the bytes to the
 * output step.
 */
#include "tools/contentgen/models/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/png_write.h"

namespace hxd::contentgen {

namespace {
ModelCorner corner(const Vtx& v) { return {v.x, v.y, v.z, v.s, v.t}; }
// Alpha is dropped, so corner colours cannot make a face transparent; that comes from the texture.
// The clamp matters because bakedShade can brighten a colour by up to about 1.18 times.
ModelColour colour(const Vtx& v) { return {clamp01(v.c.r), clamp01(v.c.g), clamp01(v.c.b)}; }
constexpr float kPi = 3.14159265358979f;
}  // namespace

int Mesh::addTexture(const Image& img) {
  if (img.width() != size_ || img.height() != size_) {
    std::fprintf(stderr, "contentgen: texture of %dx%d in a model of size %d\n", img.width(),
                 img.height(), size_);
    // A wrong-sized image still takes up a group, filled with magenta, so the caller gets an index
    // and later groups keep their numbers.
    Image blank(size_, size_, rgb(1, 0, 1));
    return builder_.addTexture(blank.bytes(alpha_).data());
  }
  return builder_.addTexture(img.bytes(alpha_).data());
}

void Mesh::tri(int group, const Vtx& a, const Vtx& b, const Vtx& c) {
  builder_.addTriangle(group, corner(a), corner(b), corner(c), colour(a), colour(b), colour(c));
  ++triangles_;
}

void Mesh::quad(int group, const Vtx& a, const Vtx& b, const Vtx& c, const Vtx& d) {
  tri(group, a, b, c);
  tri(group, a, c, d);
}

void Mesh::sprite(int group, float cx, float cy, float z, float halfW, float halfH, float s0,
                  float t0, float s1, float t1, const Rgba& c) {
  quad(group, {cx - halfW, cy - halfH, z, s0, t0, c}, {cx + halfW, cy - halfH, z, s1, t0, c},
       {cx + halfW, cy + halfH, z, s1, t1, c}, {cx - halfW, cy + halfH, z, s0, t1, c});
}

namespace {
// Inset of a convex counter-clockwise polygon: every edge moved inward by d, corners at the
// intersections of neighbouring moved edges.
std::vector<Vec2> inset(const std::vector<Vec2>& p, float d) {
  size_t n = p.size();
  std::vector<Vec2> out(n);
  float cx = 0, cy = 0;
  for (const Vec2& v : p) {
    cx += v.x;
    cy += v.y;
  }
  cx /= float(n);
  cy /= float(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2& a = p[(i + n - 1) % n];
    const Vec2& b = p[i];
    const Vec2& c = p[(i + 1) % n];
    auto normal = [](const Vec2& u, const Vec2& v) {
      float ex = v.x - u.x, ey = v.y - u.y, len = std::hypot(ex, ey);
      return len > 0 ? Vec2{-ey / len, ex / len} : Vec2{0, 0};  // left of the edge: inward
    };
    Vec2 n1 = normal(a, b), n2 = normal(b, c);
    float bx = n1.x + n2.x, by = n1.y + n2.y;
    float dot = n1.x * n2.x + n1.y * n2.y;
    float len = std::hypot(bx, by);
    Vec2 dir = len > 1e-4f ? Vec2{bx / len, by / len} : n1;
    // Distance along the bisector for an edge offset of d: d / cos(half angle).
    float cosHalf = std::sqrt(std::max(0.04f, (1 + dot) / 2));
    // At a square corner dot is 0 and k is d / 0.707 = 1.41 d, which moves both edges by d. The
    // 0.04 floor keeps cosHalf at 0.2 or more, so a sharp spike moves at most 5 d.
    float k = d / cosHalf;
    Vec2 q{b.x + dir.x * k, b.y + dir.y * k};
    // Never cross the centre on thin parts.
    float toC = std::hypot(cx - b.x, cy - b.y);
    if (k > toC * 0.8f) q = {b.x + (cx - b.x) * 0.8f, b.y + (cy - b.y) * 0.8f};
    out[i] = q;
  }
  return out;
}
}  // namespace

void addPrism(Mesh& m, int group, const std::vector<Vec2>& poly, float z0, float z1, float bevel,
              float bevelHeight, const std::function<Rgba(float, float, float)>& shade,
              const std::function<void(float, float, float, float&, float&)>& map,
              bool withBottom) {
  size_t n = poly.size();
  if (n < 3) return;
  // inset keeps the number and order of corners, so top[i] belongs to poly[i] and the bevel quads
  // can pair them by index. Without a bevel the walls run straight up to z1.
  std::vector<Vec2> top = bevel > 0 ? inset(poly, bevel) : poly;
  float zb = bevel > 0 ? z1 - bevelHeight : z1;
  auto vtx = [&](const Vec2& p, float z, const Rgba& c) {
    Vtx v{p.x, p.y, z, 0, 0, c};
    map(p.x, p.y, z, v.s, v.t);
    return v;
  };
  Rgba up = shade(0, 0, 1);
  // A fan from corner 0 covers the top in n - 2 triangles, which relies on the outline being
  // convex.
  for (size_t i = 1; i + 1 < n; ++i)
    m.tri(group, vtx(top[0], z1, up), vtx(top[i], z1, up), vtx(top[i + 1], z1, up));
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    const Vec2 &a = poly[i], &b = poly[j];
    float ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
    if (len <= 1e-5f) continue;
    float ox = ey / len, oy = -ex / len;  // outward
    if (bevel > 0) {
      // Bevel normal tilts between outward and up.
      float h = bevelHeight, w = bevel;
      float nl = std::hypot(h, w);
      // The slope rises h while moving inward by w, so its normal is h outward and w up, scaled to
      // length 1; equal values give 0.707 of each.
      Rgba c = shade(ox * h / nl, oy * h / nl, w / nl);
      m.quad(group, vtx(a, zb, c), vtx(b, zb, c), vtx(top[j], z1, c), vtx(top[i], z1, c));
    }
    if (zb > z0) {
      Rgba c = shade(ox, oy, 0);
      m.quad(group, vtx(a, z0, c), vtx(b, z0, c), vtx(b, zb, c), vtx(a, zb, c));
    }
  }
  if (withBottom) {
    Rgba down = shade(0, 0, -1);
    // Corner order is reversed against the top so that this face looks toward -z.
    for (size_t i = 1; i + 1 < n; ++i)
      m.tri(group, vtx(poly[0], z0, down), vtx(poly[i + 1], z0, down), vtx(poly[i], z0, down));
  }
}

namespace {
// A picture too big for slices: a grid of textures, one per n x n tile.
int addTiledPicture(Mesh& m, const Image& picture, float x0, float y0, float x1, float y1, float z,
                    const Rgba& c) {
  int n = m.textureSize();
  // Rounded up: a 300 x 200 picture in 128-texel textures takes 3 x 2 tiles, the last column using
  // 44 texels and the last row 72. The quads below map just that used part.
  int tilesX = (picture.width() + n - 1) / n, tilesY = (picture.height() + n - 1) / n;
  int first = -1;
  float inset = 0.5f / float(n);
  for (int ty = 0; ty < tilesY; ++ty)
    for (int tx = 0; tx < tilesX; ++tx) {
      Image tile(n, n, rgb(0, 0, 0, 0));
      int w = std::min(n, picture.width() - tx * n), h = std::min(n, picture.height() - ty * n);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tile.at(x, y) = picture.at(tx * n + x, ty * n + y);
      int g = m.addTexture(tile);
      if (first < 0) first = g;
      float fx0 = x0 + (x1 - x0) * float(tx * n) / float(picture.width());
      float fx1 = x0 + (x1 - x0) * float(tx * n + w) / float(picture.width());
      float fy0 = y0 + (y1 - y0) * float(ty * n) / float(picture.height());
      float fy1 = y0 + (y1 - y0) * float(ty * n + h) / float(picture.height());
      float s1 = float(w) / float(n) - inset, t1 = float(h) / float(n) - inset;
      m.quad(g, {fx0, fy0, z, inset, inset, c}, {fx1, fy0, z, s1, inset, c},
             {fx1, fy1, z, s1, t1, c}, {fx0, fy1, z, inset, t1, c});
    }
  return first;
}
}  // namespace

int addPicture(Mesh& m, const Image& picture, float x0, float y0, float x1, float y1, float z,
               const Rgba& c) {
  int n = m.textureSize();
  int slices = std::max(1, (picture.width() + n - 1) / n);
  // Widths are evened out instead of filling the first slice: 300 pixels at size 256 become two
  // slices of 150.
  int sliceW = (picture.width() + slices - 1) / slices;
  int rows = picture.height();
  // The stacked slices must fit in height: 512 x 96 at size 256 needs 2 x 96 = 192 rows and one
  // texture, while 640 x 96 needs 288 and goes to tiles.
  if (slices * rows > n) return addTiledPicture(m, picture, x0, y0, x1, y1, z, c);
  Image atlas(n, n, rgb(0, 0, 0, 0));
  for (int k = 0; k < slices; ++k)
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < sliceW && x < n; ++x) {
        int px = k * sliceW + x;
        // The last slice may be short: 301 pixels give slices of 151 and 150. The quad and its s
        // range below shrink to match.
        if (px < picture.width()) atlas.at(x, k * rows + y) = picture.at(px, y);
      }
  int g = m.addTexture(atlas);
  float inset = 0.5f / float(n);  // keep each slice's samples inside its own rows
  for (int k = 0; k < slices; ++k) {
    float fx0 = x0 + (x1 - x0) * float(k * sliceW) / float(picture.width());
    float fx1 = x0 + (x1 - x0) * std::min(1.0f, float((k + 1) * sliceW) / float(picture.width()));
    float s0 = inset, s1 = float(std::min(sliceW, picture.width() - k * sliceW)) / float(n) - inset;
    float t0 = float(k * rows) / float(n) + inset, t1 = float((k + 1) * rows) / float(n) - inset;
    m.quad(g, {fx0, y0, z, s0, t0, c}, {fx1, y0, z, s1, t0, c}, {fx1, y1, z, s1, t1, c},
           {fx0, y1, z, s0, t1, c});
  }
  return g;
}

void addSphere(Mesh& m, int group, float radius, int slices, int stacks, bool inward, float sRepeat,
               float tRepeat, const std::function<Rgba(float, float)>& colour) {
  auto at = [&](int i, int j) {
    // Longitude 0 lies on +z and grows toward +x. The closing column i = slices keeps s = sRepeat
    // rather than going back to 0, so the texture does not run backwards across the last slice;
    // colour should give the same value at 0 and at a full turn.
    float lon = 2 * kPi * float(i) / float(slices);
    float lat = -kPi / 2 + kPi * float(j) / float(stacks);
    Vtx v{radius * std::cos(lat) * std::sin(lon), radius * std::sin(lat),
          radius * std::cos(lat) * std::cos(lon), sRepeat * float(i) / float(slices),
          tRepeat * float(j) / float(stacks),     colour(lon, lat)};
    return v;
  };
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      Vtx a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // In the bottom ring a and b both sit on the pole, in the top ring c and d do, so the
      // triangle holding such a pair has no area and is left out. 24 slices and 12 stacks make 24
      // x 22 = 528 triangles.
      if (inward) {
        if (j > 0) m.tri(group, a, c, b);
        if (j + 1 < stacks) m.tri(group, a, d, c);
      } else {
        if (j > 0) m.tri(group, a, b, c);
        if (j + 1 < stacks) m.tri(group, a, c, d);
      }
    }
}

namespace {
// With HXD_MODEL_PREVIEW_DIR set, every model's textures are also written side by side as one
// PNG, for looking at the painting without a GL viewer.
void previewTextures(std::string_view gamePath, const GameObjData& d) {
  const char* dir = std::getenv("HXD_MODEL_PREVIEW_DIR");
  if (!dir || !*dir || d.textureCount <= 0 || d.imageBytes() == 0) return;
  int n = d.textureSize, count = d.textureCount, bpt = d.bytesPerTexel();
  int cols = std::min(count, 8), rows = (count + cols - 1) / cols;
  std::vector<uint8_t> sheet(size_t(cols * n) * rows * n * 4, 0);
  for (int g = 0; g < count; ++g) {
    const uint8_t* img = d.image(g);
    int ox = (g % cols) * n, oy = (g / cols) * n;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const uint8_t* s = img + (size_t(y) * n + x) * bpt;
        // Checkerboard under transparent texels so alpha shows.
        uint8_t bg = ((x / 8 + y / 8) & 1) ? 90 : 150;
        float a = bpt == 4 ? s[3] / 255.0f : 1.0f;
        // Texture row 0 is the bottom while a PNG starts at the top, so rows are flipped within
        // each tile.
        uint8_t* o = sheet.data() + ((size_t(oy + (n - 1 - y)) * cols * n) + ox + x) * 4;
        for (int k = 0; k < 3; ++k) o[k] = uint8_t(s[k] * a + bg * (1 - a));
        o[3] = 255;
      }
  }
  std::string name(gamePath);
  // The path becomes one flat file name: du2\m5tube.du2 is written as du2_m5tube.du2.png.
  for (char& c : name)
    if (c == '\\' || c == '/') c = '_';
  writePng(std::filesystem::path(dir) / (name + ".png"), cols * n, rows * n, sheet.data());
}
}  // namespace

bool writeModel(const GeneratorContext& ctx, std::string_view gamePath, const Mesh& m) {
  std::string why;
  GameObjData data = m.build();
  // Done before encoding, so a model that fails to encode can still leave its preview.
  previewTextures(gamePath, data);
  std::string bytes = encodeGameObjData(data, &why);
  if (bytes.empty()) {
    std::fprintf(stderr, "contentgen: %.*s does not encode: %s\n", int(gamePath.size()),
                 gamePath.data(), why.c_str());
    return false;
  }
  return writeOutput(ctx, gamePath, bytes);
}

Rgba bakedShade(const Rgba& base, float nx, float ny, float nz) {
  const float lx = -0.42f, ly = 0.52f, lz = 0.74f;
  float d = std::max(0.0f, nx * lx + ny * ly + nz * lz);
  // Scaled so that a face looking straight along +z keeps its colour: d is 0.74 and k is 1. A face
  // turned away from the light falls to 0.42 / 0.849 = 0.49, and one with nz below -0.5 gets a
  // flat 0.35 whatever the light. The normal must have unit length.
  float k = (0.42f + 0.58f * d) / (0.42f + 0.58f * lz);
  if (nz < -0.5f) k = 0.35f;
  return {base.r * k, base.g * k, base.b * k, base.a};
}

}  // namespace hxd::contentgen
