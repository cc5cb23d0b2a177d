// Effects: sparks, warp flashes, shock waves, the smart bomb's disc, debris and its smoke, the
// shots in their six kinds, impacts, muzzle flashes, engine flames, damage smoke and explosion
// sprites. Sprites lie in the x-y plane facing +z (up in the world, toward the camera) and have
// soft edges; frame-animated models carry their frames as textures of one quad.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/models/effect_looks.h"
#include "tools/contentgen/models/mesh.h"

namespace hxd::contentgen {

namespace {

constexpr float kPi = 3.14159265f;
// Texels kept around the visible part of a sprite: the mipmaps down to an eighth of the picture
// spread its edge by up to this much.
constexpr int kSpriteMargin = 4;

// The texels of any frame that are not wholly transparent, widened by `margin` texels (the
// smaller mipmaps spread a picture's edge outward), as [x0, x1) x [y0, y1) in texels.
struct TexelBox {
  int x0, y0, x1, y1;
};
TexelBox visibleTexels(const std::vector<Image>& frames, int size, int margin) {
  TexelBox b{size, size, 0, 0};
  for (const Image& f : frames) {
    if (f.width() != size || f.height() != size) return {0, 0, size, size};
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (f.at(x, y).a * 255.0f >= 0.5f) {
          b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
        }
  }
  if (b.x1 <= b.x0 || b.y1 <= b.y0) return {0, 0, size, size};
  return {std::max(0, b.x0 - margin), std::max(0, b.y0 - margin), std::min(size, b.x1 + margin),
          std::min(size, b.y1 + margin)};
}

// Frames of one sprite quad spanning (x0, y0)..(x1, y1) with the whole picture, cut down to the
// part any frame shows: the clear border of a sprite still costs the renderer its pixels.
Mesh framedSprite(int size, const std::vector<Image>& frames, float x0, float y0, float x1,
                  float y1) {
  Mesh m(size, true);
  for (const Image& f : frames) m.addTexture(f);
  const TexelBox b = visibleTexels(frames, size, kSpriteMargin);
  const float s0 = float(b.x0) / float(size), s1 = float(b.x1) / float(size);
  const float t0 = float(b.y0) / float(size), t1 = float(b.y1) / float(size);
  const float ax = x0 + (x1 - x0) * s0, bx = x0 + (x1 - x0) * s1;
  const float ay = y0 + (y1 - y0) * t0, by = y0 + (y1 - y0) * t1;
  m.quad(0, {ax, ay, 0, s0, t0}, {bx, ay, 0, s1, t0}, {bx, by, 0, s1, t1}, {ax, by, 0, s0, t1});
  return m;
}

// A cloud of soft blobs: the shape of smoke and fire puffs.
void puff(Image& img, uint32_t seed, float cx, float cy, float radius, const Rgba& inner,
          const Rgba& outer, int blobs) {
  for (int b = 0; b < blobs; ++b) {
    float a = hashUnit(seed, uint32_t(b), 1) * 2 * kPi;
    float d = hashUnit(seed, uint32_t(b), 2) * radius * 0.45f;
    float r = radius * (0.35f + 0.3f * hashUnit(seed, uint32_t(b), 3));
    float bx = cx + std::cos(a) * d, by = cy + std::sin(a) * d;
    float k = d / (radius * 0.45f);
    img.softSpot(bx, by, r, mix(inner, outer, k), 1.3f);
  }
}

// Makes the outermost texels transparent so no quad shows its edge.
void clearBorder(Image& img) {
  int n = img.width();
  img.forEach([n](float x, float y, Rgba& p) {
    float e = std::min({x, y, float(n) - x, float(n) - y});
    if (e < 2.0f) p.a *= std::max(0.0f, (e - 0.5f) / 1.5f);
  });
}

std::vector<Image> sparkFrames() {
  std::vector<Image> out;
  for (int f = 0; f < kSparkFrames; ++f) {
    Image img(64, 64, rgb(1, 0.8f, 0.3f, 0));
    img.softSpot(32, 32, 12, rgb(1, 0.85f, 0.4f, 0.9f), 1.5f);
    for (int s = 0; s < 7; ++s) {
      float a = (float(s) / 7 + hashUnit(uint32_t(f), uint32_t(s), 7) * 0.12f) * 2 * kPi;
      float len = 12 + 17 * hashUnit(uint32_t(f), uint32_t(s), 8);
      float x = 32 + std::cos(a) * len, y = 32 + std::sin(a) * len;
      img.line(32 + std::cos(a) * 4, 32 + std::sin(a) * 4, x, y, 2.2f, rgb(1, 0.7f, 0.2f, 0.9f));
      img.line(32 + std::cos(a) * 4, 32 + std::sin(a) * 4, 32 + std::cos(a) * len * 0.6f,
               32 + std::sin(a) * len * 0.6f, 1.0f, rgb(1, 1, 0.85f, 1));
      img.fillCircle(x, y, 1.4f, rgb(1, 0.95f, 0.7f, 1));
    }
    img.fillCircle(32, 32, 4, rgb(1, 1, 0.95f, 1), 2);
    clearBorder(img);
    out.push_back(img);
  }
  return out;
}

std::vector<Image> warpFrames() {
  std::vector<Image> out;
  for (int f = 0; f < kWarpFrames; ++f) {
    float t = float(f) / float(kWarpFrames - 1);
    Image img(128, 128, rgb(0.6f, 0.9f, 1, 0));
    float fade = 1 - t * t;
    // A flash that dies quickly, a ring that spreads and thins, and streaks turning inward.
    img.softSpot(64, 64, 30 + 20 * (1 - t), rgb(0.85f, 0.97f, 1, 0.95f * (1 - t) * (1 - t)), 1.2f);
    float r = 10 + 48 * std::sqrt(t);
    img.ring(64, 64, r, 3 + 8 * (1 - t), rgb(0.5f, 0.9f, 1, 0.9f * fade), 3);
    img.ring(64, 64, r * 0.7f, 1.5f, rgb(0.9f, 1, 1, 0.7f * fade), 2);
    for (int s = 0; s < 8; ++s) {
      float a = float(s) * kPi / 4 + t * 1.2f;
      float r0 = r * 0.3f, r1 = r * 0.95f;
      img.line(64 + std::cos(a) * r0, 64 + std::sin(a) * r0, 64 + std::cos(a + 0.3f) * r1,
               64 + std::sin(a + 0.3f) * r1, 2, rgb(0.7f, 0.95f, 1, 0.7f * fade));
    }
    clearBorder(img);
    out.push_back(img);
  }
  return out;
}

Image shockRing() {
  Image img(128, 128, rgb(1, 0.8f, 0.5f, 0));
  img.forEach([](float x, float y, Rgba& p) {
    float r = std::hypot(x - 64, y - 64) / 64;
    float ring = std::exp(-std::pow((r - 0.86f) / 0.05f, 2.0f));
    float inner = smoothstep(0.3f, 0.86f, r) * (r < 0.86f ? 1.0f : 0.0f) * 0.22f;
    p = rgb(1, 0.75f + 0.25f * ring, 0.45f + 0.5f * ring, clamp01(ring * 0.95f + inner));
    if (r > 0.97f) p.a = 0;
  });
  return img;
}

Image bombDisc() {
  Image img(256, 256, rgb(0.5f, 0.8f, 1, 0));
  const float c = 128, R = 124;
  img.forEach([&](float x, float y, Rgba& p) {
    float dx = x - c, dy = y - c, r = std::hypot(dx, dy) / R;
    if (r >= 1) {
      p.a = 0;
      return;
    }
    float a = std::atan2(dy, dx);
    // Four spiral arms, so the disc's turn shows; a bright rim where its reach ends.
    float arm = 0.5f + 0.5f * std::cos(4 * a - r * 9.0f);
    float n = periodicFbm(x / 32, y / 32, 8, 3, 77);
    float body = (0.2f + 0.55f * arm * std::sqrt(r)) * (0.7f + 0.6f * n);
    float rim = std::exp(-std::pow((r - 0.95f) / 0.035f, 2.0f));
    float core = std::exp(-r * r / 0.02f);
    p = rgb(clamp01(0.35f + 0.45f * arm * r + rim + core), clamp01(0.7f + 0.3f * arm + rim), 1,
            clamp01(body + rim + core * 0.8f));
  });
  clearBorder(img);
  return img;
}

Image bulletFrame(int kind, int frame) {
  Image img(64, 64, rgb(1, 1, 1, 0));
  const ShotLook& s = shotLook(kind);
  float phase = float(frame) / 4 * 2 * kPi;
  float pulse = 1 + 0.12f * std::sin(phase);
  float cx = 32;
  for (int b = 0; b < s.bolts; ++b) {
    float x = cx + (float(b) - float(s.bolts - 1) / 2) * s.spacing;
    float w = s.width * pulse, len = s.length;
    // The glow, the bolt, and the white-hot core; a trailing tail below.
    img.fillSdf(
        [&](float px, float py) {
          return sdSegment(px, py, x, 32 - len * 0.5f, x, 32 + len * 0.5f) - w * 1.9f;
        },
        withAlpha(s.glow, 0.35f), 6);
    img.fillSdf(
        [&](float px, float py) {
          return sdSegment(px, py, x, 32 - len * 0.45f, x, 32 + len * 0.5f) - w;
        },
        s.colour, 2);
    img.fillSdf(
        [&](float px, float py) {
          return sdSegment(px, py, x, 32 - len * 0.2f, x, 32 + len * 0.45f) - w * 0.45f;
        },
        mix(s.colour, rgb(1, 1, 1), 0.8f), 1.5f);
    for (int k = 0; k < 3; ++k) {
      float ty = 32 - len * 0.55f - float(k) * 4 - 2 * std::sin(phase + float(k));
      img.fillCircle(x + std::sin(phase * 2 + float(k)) * 1.2f, ty, w * (0.8f - 0.2f * float(k)),
                     withAlpha(s.glow, 0.6f - 0.15f * float(k)), 1.5f);
    }
  }
  clearBorder(img);
  return img;
}

std::vector<Image> impactFrames() {
  std::vector<Image> out;
  for (int f = 0; f < kImpactFrames; ++f) {
    Image img(64, 64, rgb(1, 0.8f, 0.4f, 0));
    img.softSpot(32, 32, 26, rgb(1, 0.6f, 0.2f, 0.75f), 1.4f);
    for (int s = 0; s < 10; ++s) {
      float a = (float(s) + hashUnit(uint32_t(f), uint32_t(s), 21)) * kPi / 5;
      float len = 14 + 14 * hashUnit(uint32_t(f), uint32_t(s), 22);
      img.line(32, 32, 32 + std::cos(a) * len, 32 + std::sin(a) * len, 2.2f,
               rgb(1, 0.9f, 0.5f, 0.9f));
    }
    img.softSpot(32, 32, 12, rgb(1, 1, 0.9f, 1), 1.0f);
    clearBorder(img);
    out.push_back(img);
  }
  return out;
}

std::vector<Image> muzzleFrames() {
  std::vector<Image> out;
  for (int f = 0; f < kMuzzleFrames; ++f) {
    Image img(64, 64, rgb(1, 0.9f, 0.5f, 0));
    float lean = (hashUnit(uint32_t(f), 31) - 0.5f) * 6;
    // A forward flare, two side flares, and a hot centre.
    img.fillPolygon({{32 + lean, 62}, {37, 32}, {32, 8}, {27, 32}}, rgb(1, 0.75f, 0.25f, 0.75f), 3);
    img.fillPolygon({{6, 30 + lean}, {32, 36}, {58, 30 - lean}, {32, 27}}, rgb(1, 0.7f, 0.2f, 0.6f),
                    3);
    img.softSpot(32, 32, 16 + 3 * float(f % 2), rgb(1, 1, 0.85f, 1), 1.2f);
    clearBorder(img);
    out.push_back(img);
  }
  return out;
}

std::vector<Image> flameFrames(const Rgba& outer, const Rgba& inner) {
  std::vector<Image> out;
  for (int f = 0; f < kFlameFrames; ++f) {
    Image img(64, 64, withAlpha(outer, 0));
    // The sprite's top (row 63) meets the craft's tail; the flame narrows away from it.
    img.forEach([&](float x, float y, Rgba& p) {
      float v = y / 64;  // 0 far end, 1 at the craft
      float wob = std::sin(v * 9 + float(f) * 1.7f) * 0.06f * (1 - v);
      float half = 0.1f + 0.32f * std::pow(v, 0.7f);
      float u = std::fabs(x / 64 - 0.5f + wob) / half;
      if (u >= 1) {
        p.a = 0;
        return;
      }
      float n = periodicFbm(x / 16, (y + float(f) * 13) / 16, 4, 2, 5);
      float core = clamp01(1 - u * 1.6f) * v;
      float a = (1 - u * u) * std::pow(v, 0.6f) * (0.75f + 0.35f * n);
      p = mix(outer, inner, core);
      p.a = clamp01(a);
    });
    clearBorder(img);
    out.push_back(img);
  }
  return out;
}

std::vector<Image> smokeFrames(uint32_t seed, const Rgba& inner, const Rgba& outer,
                               const Rgba& ember) {
  std::vector<Image> out;
  for (int f = 0; f < kSmokeFrames; ++f) {
    Image img(64, 64, withAlpha(outer, 0));
    puff(img, seed * 31 + uint32_t(f), 32, 32, 28, inner, outer, 9);
    if (ember.a > 0) img.softSpot(32 + 4 * std::sin(float(f)), 30, 10, ember, 1.5f);
    clearBorder(img);
    out.push_back(img);
  }
  return out;
}

std::vector<Image> explosionFrames() {
  std::vector<Image> out;
  for (int f = 0; f < kExplosionFrames; ++f) {
    float t = float(f) / float(kExplosionFrames);
    Image img(128, 128, rgb(1, 0.6f, 0.2f, 0));
    // Fire that burns down into smoke and flares again: the frames loop.
    float heat = 0.5f + 0.5f * std::cos(t * 2 * kPi);
    Rgba outer = mix(rgb(0.3f, 0.22f, 0.2f, 0.85f), rgb(0.95f, 0.35f, 0.05f, 0.85f), heat);
    Rgba inner = mix(rgb(0.9f, 0.5f, 0.15f, 0.95f), rgb(1, 0.95f, 0.6f, 1), heat);
    puff(img, 900 + uint32_t(f), 64, 64, 56, inner, outer, 12);
    img.softSpot(64, 64, 24 + 10 * heat, rgb(1, 1, 0.8f, 0.9f * heat), 1.3f);
    clearBorder(img);
    out.push_back(img);
  }
  return out;
}

Image debrisMetal() {
  Image img(32, 32);
  img.forEach([](float x, float y, Rgba& p) {
    float n = periodicFbm(x / 8, y / 8, 4, 3, 51);
    p = mix(hex(0x3a3a40), hex(0x9a9aa4), n);
    if (n > 0.62f) p = mix(p, hex(0xff7a20), (n - 0.62f) * 2.5f);  // hot, torn edges
  });
  return img;
}

// A jagged shard of hull: a bent, irregular double pyramid.
Mesh debrisModel() {
  Mesh m(32, false);
  int g = m.addTexture(debrisMetal());
  const Vtx tip{0, 5.5f, 0.6f, 0.5f, 1}, tail{0.4f, -3.5f, -0.4f, 0.5f, 0};
  const Vtx ring[4] = {{2.4f, 0.5f, 0, 1, 0.5f},
                       {0, 0.9f, 1.3f, 0.5f, 0.7f},
                       {-2.0f, 0, 0, 0, 0.5f},
                       {0.3f, 0.2f, -1.1f, 0.5f, 0.3f}};
  for (int k = 0; k < 4; ++k) {
    Vtx a = ring[k], b = ring[(k + 1) % 4], t = tip, l = tail;
    Rgba shadeTop = bakedShade(rgb(1, 1, 1), 0.3f * float(k % 2 ? 1 : -1), 0.5f, 0.8f);
    Rgba shadeBottom = bakedShade(rgb(1, 1, 1), -0.3f, -0.5f, 0.2f * float(k % 2 ? 1 : -1));
    a.c = b.c = t.c = shadeTop;
    m.tri(g, a, b, t);
    a.c = b.c = l.c = shadeBottom;
    m.tri(g, b, a, l);
  }
  return m;
}

bool generateEffects(const GeneratorContext& ctx) {
  bool ok = true;
  auto write = [&](const char* path, const Mesh& m) { ok = writeModel(ctx, path, m) && ok; };
  write("du2\\sparks2.du2", framedSprite(64, sparkFrames(), -9, -9, 9, 9));
  write("du2\\tport2.du2", framedSprite(128, warpFrames(), -34, -34, 34, 34));
  {
    Mesh m(128, true);
    int g = m.addTexture(shockRing());
    m.sprite(g, 0, 0, 0, kShockRadius, kShockRadius);
    write("du2\\swave.du2", m);
  }
  {
    Mesh m(256, true);
    int g = m.addTexture(bombDisc());
    // The disc's rim lies at the bomb's reach: 30 units at scale 1.
    float half = kBombRadius / (0.95f * 124.0f / 128.0f);
    m.sprite(g, 0, 0, 0, half, half);
    write("du2\\sbomb.du2", m);
  }
  write("du2\\spike.du2", debrisModel());
  write("du2\\spikesmoke.du2",
        framedSprite(64,
                     smokeFrames(3, rgb(0.55f, 0.55f, 0.55f, 0.7f), rgb(0.3f, 0.3f, 0.32f, 0.35f),
                                 rgb(0, 0, 0, 0)),
                     -6, -6, 6, 6));
  {
    Mesh m(64, true);
    for (int kind = 0; kind < kShotKinds; ++kind)
      for (int f = 0; f < kShotFramesPerKind; ++f) m.addTexture(bulletFrame(kind, f));
    m.quad(0, {-kShotHalfWidth, -kShotHalfLength, 0, 0, 0},
           {kShotHalfWidth, -kShotHalfLength, 0, 1, 0}, {kShotHalfWidth, kShotHalfLength, 0, 1, 1},
           {-kShotHalfWidth, kShotHalfLength, 0, 0, 1});
    write("du2\\pbullets.du2", m);
  }
  write("du2\\bhit.du2", framedSprite(64, impactFrames(), -11, -11, 11, 11));
  write("du2\\fflame.du2", framedSprite(64, muzzleFrames(), -7, -9, 7, 9));
  write("du2\\eflamer2.du2",
        framedSprite(64, flameFrames(rgb(0.9f, 0.2f, 0.05f), rgb(1, 0.85f, 0.4f)), -kFlameHalfWidth,
                     kFlameFarY, kFlameHalfWidth, kFlameNearY));
  write("du2\\eflameb.du2",
        framedSprite(64, flameFrames(rgb(0.15f, 0.45f, 1.0f), rgb(0.85f, 0.97f, 1)),
                     -kFlameHalfWidth, kFlameFarY, kFlameHalfWidth, kFlameNearY));
  write("du2\\esmoke.du2",
        framedSprite(64,
                     smokeFrames(11, rgb(0.75f, 0.75f, 0.74f, 0.6f), rgb(0.45f, 0.45f, 0.45f, 0.3f),
                                 rgb(0, 0, 0, 0)),
                     -8, -8, 8, 8));
  write("du2\\expSmoke.du2",
        framedSprite(64,
                     smokeFrames(23, rgb(0.12f, 0.1f, 0.1f, 0.85f), rgb(0.2f, 0.18f, 0.18f, 0.45f),
                                 rgb(1, 0.45f, 0.1f, 0.5f)),
                     -8, -8, 8, 8));
  write("du2\\exp5.du2", framedSprite(128, explosionFrames(), -9, -9, 9, 9));
  return ok;
}

GeneratorRegistration registration("effects", generateEffects);

}  // namespace

}  // namespace hxd::contentgen
