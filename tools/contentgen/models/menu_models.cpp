// The menu's models: the two backdrops drawn round the viewer (faces toward the centre), the
// three tumbling tubes, the title, and the level carousel. The menu draws its texts 300 units in
// front of the eye (x in [-335, 335], y in [-252, 252] on that plane) and the title 155 above
// them; the carousel turns round a point 340 units away, and level L faces the viewer when its
// angle is (11 - L) x 36 degrees, so level L's picture stands at (L - 1) x 36 degrees about y.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/contentgen/fonts/text_raster.h"
#include "tools/contentgen/models/level_pictures.h"
#include "tools/contentgen/models/menu_layout.h"
#include "tools/contentgen/models/mesh.h"
#include "tools/contentgen/models/scene_kit.h"

namespace hxd::contentgen {

namespace {

constexpr float kPi = 3.14159265f;

struct P3 {
  float x, y, z;
};

// A tube swept along a path, radius per path point, closed by caps; shading baked into the
// corner colours from the tube's own surface direction.
void addTube(Mesh& m, int group, const std::vector<P3>& path, const std::vector<float>& radius,
             int sides, const Rgba& tint) {
  size_t n = path.size();
  std::vector<std::vector<Vtx>> rings(n);
  std::vector<P3> normalsN(n), normalsB(n);
  float along = 0;
  for (size_t i = 0; i < n; ++i) {
    P3 a = path[i > 0 ? i - 1 : i], b = path[i + 1 < n ? i + 1 : i];
    P3 t{b.x - a.x, b.y - a.y, b.z - a.z};
    float tl = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
    t = {t.x / tl, t.y / tl, t.z / tl};
    P3 ref = std::fabs(t.z) < 0.9f ? P3{0, 0, 1} : P3{1, 0, 0};
    // N = ref x t normalised, B = t x N
    P3 nn{ref.y * t.z - ref.z * t.y, ref.z * t.x - ref.x * t.z, ref.x * t.y - ref.y * t.x};
    float nl = std::sqrt(nn.x * nn.x + nn.y * nn.y + nn.z * nn.z);
    nn = {nn.x / nl, nn.y / nl, nn.z / nl};
    P3 bb{t.y * nn.z - t.z * nn.y, t.z * nn.x - t.x * nn.z, t.x * nn.y - t.y * nn.x};
    if (i > 0) {
      P3 d{path[i].x - path[i - 1].x, path[i].y - path[i - 1].y, path[i].z - path[i - 1].z};
      along += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    for (int j = 0; j <= sides; ++j) {
      float th = 2 * kPi * float(j) / float(sides);
      P3 dir{std::cos(th) * nn.x + std::sin(th) * bb.x, std::cos(th) * nn.y + std::sin(th) * bb.y,
             std::cos(th) * nn.z + std::sin(th) * bb.z};
      Vtx v{path[i].x + radius[i] * dir.x,
            path[i].y + radius[i] * dir.y,
            path[i].z + radius[i] * dir.z,
            float(j) / float(sides),
            along / 24.0f,
            bakedShade(tint, dir.x, dir.y, dir.z)};
      rings[i].push_back(v);
    }
    normalsN[i] = nn;
    normalsB[i] = bb;
  }
  for (size_t i = 0; i + 1 < n; ++i)
    for (int j = 0; j < sides; ++j)
      m.quad(group, rings[i][j], rings[i][j + 1], rings[i + 1][j + 1], rings[i + 1][j]);
  for (int end = 0; end < 2; ++end) {
    size_t i = end == 0 ? 0 : n - 1;
    Vtx c{path[i].x, path[i].y, path[i].z, 0.5f, 0.02f, scaled(tint, 0.8f)};
    for (int j = 0; j < sides; ++j) {
      Vtx a = rings[i][j], b = rings[i][j + 1];
      a.c = b.c = c.c;
      if (end == 0) m.tri(group, c, b, a);
      else m.tri(group, c, a, b);
    }
  }
}

Image tubeTexture() {
  Image img(64, 64);
  img.forEach([](float x, float y, Rgba& p) {
    float band = std::fabs(std::fmod(y, 32.0f) - 16) / 16;  // 0 at the middle of each band
    float glow = std::exp(-band * band / 0.02f);
    float metal = 0.35f + 0.15f * std::sin(x / 64 * 2 * kPi * 3);
    p = mix(rgb(metal, metal, metal * 1.1f), rgb(1, 1, 1), glow);
    p.a = 1;
  });
  return img;
}

Mesh tubeModel(int kind) {
  Mesh m(64, false);
  int g = m.addTexture(tubeTexture());
  std::vector<P3> path;
  std::vector<float> radius;
  if (kind == 0) {  // a straight tube
    for (int i = 0; i <= 8; ++i) {
      path.push_back({0, -40 + 10 * float(i), 0});
      radius.push_back(7);
    }
    addTube(m, g, path, radius, 12, hex(0x40d8ff));
  } else if (kind == 1) {  // an elbow
    for (int i = 0; i <= 12; ++i) {
      float a = float(i) / 12 * kPi / 2;
      path.push_back({-15 + 30 * (1 - std::cos(a)), -15 + 30 * std::sin(a), 0});
      radius.push_back(6.5f);
    }
    path.insert(path.begin(), {-15, -35, 0});
    radius.insert(radius.begin(), 6.5f);
    path.push_back({35, 15, 0});
    radius.push_back(6.5f);
    addTube(m, g, path, radius, 12, hex(0xff50d0));
  } else {  // a ribbed tube with collars
    for (int i = 0; i <= 24; ++i) {
      float y = -36 + 3 * float(i);
      path.push_back({0, y, 0});
      radius.push_back(i % 6 == 0 ? 9.0f : (i % 6 == 1 || i % 6 == 5 ? 7.5f : 5.5f));
    }
    addTube(m, g, path, radius, 12, hex(0xffa030));
  }
  return m;
}

// Stars painted so the tile repeats without a seam.
void wrappedStars(Image& img, uint32_t seed, int count) {
  int n = img.width();
  for (int i = 0; i < count; ++i) {
    float x = hashUnit(seed, uint32_t(i), 1) * float(n),
          y = hashUnit(seed, uint32_t(i), 2) * float(n);
    float r = 0.5f + 1.3f * std::pow(hashUnit(seed, uint32_t(i), 3), 3.0f);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        img.fillCircle(x + float(dx * n), y + float(dy * n), r, rgb(1, 1, 1, 0.9f), 1.2f);
  }
}

Mesh outerBackdrop() {
  Mesh m(256, false);
  Image sky = nebula(303, hex(0x02030c), hex(0x10204a), hex(0x5a1a5a));
  wrappedStars(sky, 5, 140);
  int g = m.addTexture(sky);
  addSphere(m, g, kMenuOuterRadius, 24, 12, true, 4, 2, [](float, float lat) {
    float k = 1 - 0.55f * std::fabs(lat) / (kPi / 2);
    return rgb(k, k, k);
  });
  return m;
}

Mesh innerBackdrop() {
  Mesh m(256, true);
  for (int f = 0; f < kMenuInnerFrames; ++f) {
    float phase = float(f) / float(kMenuInnerFrames);
    Image img(256, 256, rgb(0.4f, 0.8f, 1, 0));
    img.forEach([&](float x, float y, Rgba& p) {
      float u = x / 256, v = y / 256;
      // Bands of light drifting round the viewer; one frame moves them by 1/8 of their period.
      float wave = std::sin((u + phase) * 2 * kPi * 2 + std::sin((u - phase) * 2 * kPi) * 1.5f);
      float band = std::exp(-std::pow((v - 0.5f - 0.12f * wave) / 0.05f, 2.0f));
      float band2 = std::exp(-std::pow((v - 0.3f + 0.08f * wave) / 0.03f, 2.0f)) * 0.6f;
      float flicker = 0.7f + 0.3f * periodicNoise((u + phase) * 16, v * 4, 16, 12);
      float a = clamp01((band + band2) * flicker * 0.55f);
      p = mix(hex(0x30a0ff), hex(0xa0ffe0), band);
      p.a = a;
    });
    m.addTexture(img);
  }
  addSphere(m, 0, kMenuInnerRadius, 24, 12, true, 3, 1, [](float, float) { return rgb(1, 1, 1); });
  return m;
}

Mesh menuTitle(const FontFace& bold) {
  Mesh m(256, true);
  Image pic(512, 96, rgb(0.6f, 0.9f, 1, 0));
  GradientText title{hex(0xffffff), hex(0x8fd8ff), hex(0x1c4fa8)};
  title.outline = rgb(0.02f, 0.05f, 0.15f, 1);
  title.outlineWidth = 4;
  title.glow = rgb(0.2f, 0.7f, 1, 0.8f);
  title.glowRadius = 5;
  drawGradientText(pic, bold, "HEXADROME", 256, 48,
                   fitTextSize(bold, "HEXADROME", 470, 62, 1.0f, 4), 4, title);
  addPicture(m, pic, -240, -45, 240, 45, 0);
  return m;
}

// One side of the carousel's decagon for level L: the corners of its picture, `out` units in
// front of the picture plane.
void carouselQuad(Mesh& m, int group, int level, float out, float inset) {
  float a = float(level - 1) * 36 * kPi / 180;
  float nx = std::sin(a), nz = std::cos(a);   // facing outward
  float tx = std::cos(a), tz = -std::sin(a);  // the picture's right
  float r = kCarouselRadius + out, hw = kCarouselPictureWidth / 2 - inset,
        hh = kCarouselPictureHeight / 2 - inset;
  auto corner = [&](float u, float v) {
    float sx = (u * 2 - 1) * hw, sy = (v * 2 - 1) * hh;
    return Vtx{nx * r + tx * sx, sy, nz * r + tz * sx, u, v};
  };
  m.quad(group, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
}

Mesh carouselPictures() {
  Mesh m(256, false);
  for (int level = 1; level <= 10; ++level) {
    int g = m.addTexture(levelPicture(level, 256));
    carouselQuad(m, g, level, 0, 0);
  }
  return m;
}

Mesh carouselOverlay(const FontFace& bold, const FontFace& plain) {
  Mesh m(256, true);
  for (int level = 1; level <= 10; ++level) {
    Image img(256, 256, rgb(0, 0, 0, 0));
    img.strokeRect(4, 4, 252, 252, 6, hex(0x50c0ff), 6);
    img.strokeRect(11, 11, 245, 245, 1.5f, rgb(0.6f, 0.9f, 1, 0.6f), 3);
    img.fillRect(10, 10, 246, 62, rgb(0.02f, 0.05f, 0.12f, 0.78f), 4);
    TextStyle st;
    st.fill = hex(0xffd060);
    char num[16];
    std::snprintf(num, sizeof num, "LEVEL %d", level);
    drawTextLeft(img, bold, num, 20, 44, fitTextSize(bold, "LEVEL 10", 110, 16), st, true);
    st.fill = hex(0xd8f4ff);
    drawTextLeft(img, plain, levelName(level), 20, 22,
                 fitTextSize(plain, levelName(level), 210, 12), st, true);
    int g = m.addTexture(img);
    carouselQuad(m, g, level, kCarouselOverlayGap, 0);
  }
  return m;
}

bool generateMenu(const GeneratorContext& ctx) {
  FontFace bold(dejavuPath("DejaVuSans-Bold.ttf"));
  FontFace plain(dejavuPath("DejaVuSansCondensed-Bold.ttf"));
  if (!bold.ok() || !plain.ok()) return false;
  bool ok = true;
  auto write = [&](const char* path, const Mesh& mesh) { ok = writeModel(ctx, path, mesh) && ok; };
  write("du2\\m5name.du2", menuTitle(bold));
  write("du2\\m5tube.du2", tubeModel(0));
  write("du2\\m5tube2.du2", tubeModel(1));
  write("du2\\m5tube3.du2", tubeModel(2));
  write("du2\\m5backa2.du2", outerBackdrop());
  write("du2\\m5backa1.du2", innerBackdrop());
  write("du2\\loadlevl.du2", carouselPictures());
  write("du2\\loadlevpf.du2", carouselOverlay(bold, plain));
  return ok;
}

GeneratorRegistration registration("menu", generateMenu);

}  // namespace

}  // namespace hxd::contentgen
