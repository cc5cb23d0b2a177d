// The four roaming pick-ups with their shared shadow, the radar-target and power-up markers,
// and the re-entry banner with its backdrop. Pick-ups are centred on their origin (the game
// draws them 15 units above the ground and spins them about every axis after collection);
// markers and banners lie in the x-y plane facing the viewer.
#include <cmath>

#include "tools/contentgen/fonts/text_raster.h"
#include "tools/contentgen/models/mesh.h"
#include "tools/contentgen/models/pickup_look.h"

namespace hxd::contentgen {

namespace {

// Several painters below use fixed pixel positions made for 64 (centre 32, shells at 18, 32 and
// 46), so changing this alone would push their drawings off centre.
constexpr int kTex = 64;
constexpr float kPi = 3.14159265f;

using ShadeFn = std::function<Rgba(float, float, float)>;

// Shades plain white by the normal, so the result carries light and no hue of its own. It also
// serves as the shading callback for addPrism.
Rgba lit(float nx, float ny, float nz) { return bakedShade(rgb(1, 1, 1), nx, ny, nz); }

// An axis-aligned box centred on the origin; each face shows a whole texture.
void addBox(Mesh& m, float hx, float hy, float hz, int top, int side, int bottom) {
  struct Face {
    float n[3], u[3], v[3];
    int g;
  };
  // For each face u x v = n, which makes the corner order below counter-clockwise seen from
  // outside. On the four sides v is +z, so their pictures stand upright.
  const Face faces[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, top},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, bottom},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, side},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, side},
      {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, side}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, side},
  };
  const float h[3] = {hx, hy, hz};
  for (const Face& f : faces) {
    Rgba c = lit(f.n[0], f.n[1], f.n[2]);
    auto corner = [&](float a, float b) {
      Vtx v;
      float p[3];
      // The face centre plus or minus its two axes, scaled per axis. With half sizes 7, 7, 5.5 the
      // top face's corner (-1, -1) becomes (-7, -7, 5.5) with s = t = 0.
      for (int k = 0; k < 3; ++k) p[k] = (f.n[k] + f.u[k] * a + f.v[k] * b) * h[k];
      v.x = p[0];
      v.y = p[1];
      v.z = p[2];
      v.s = (a + 1) / 2;
      v.t = (b + 1) / 2;
      v.c = c;
      return v;
    };
    m.quad(f.g, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
  }
}

// A flat disc picture at height z seen from above and from below.
void addFlatBothSides(Mesh& m, int g, float half, float z) {
  m.sprite(g, 0, 0, z, half, half);
  // The corners run clockwise seen from +z, so this copy faces down. Each corner keeps the texture
  // coordinates of its position, so from below the picture appears mirrored.
  m.quad(g, {-half, -half, z, 0, 0}, {-half, half, z, 0, 1}, {half, half, z, 1, 1},
         {half, -half, z, 1, 0});
}

Image atomFace() {
  Image img(kTex, kTex, hex(0x8a5a08));
  float c = kTex / 2.0f;
  img.forEach([&](float x, float y, Rgba& p) {
    // The larger of the two axis distances gives square contours, 0 at the centre and 1 at the
    // border, so the darkening follows the cube's edges.
    float d = std::max(std::fabs(x - c), std::fabs(y - c)) / c;
    p = mix(hex(0xffe070), hex(0x9a6008), smoothstep(0.55f, 1.0f, d));
  });
  img.strokeRect(3, 3, kTex - 3, kTex - 3, 3, hex(0xfff2b0), 3);
  img.softSpot(c, c, c * 0.9f, rgb(1, 1, 0.85f, 0.9f), 1.6f, true);
  // An atom: three orbits round a nucleus.
  for (int k = 0; k < 3; ++k) {
    float a = float(k) * kPi / 3, ca = std::cos(a), sa = std::sin(a);
    img.fillSdf(
        [&](float x, float y) {
          float dx = x - c, dy = y - c;
          float u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
          // r is 1 on an ellipse with half axes 22 and 8, turned by k times 60 degrees.
          // Multiplying by 8 gives pixels along the short axis only, so the stroke is about 1.1
          // pixels to each side there and about 3 at the long ends.
          float r = std::hypot(u / 22.0f, v / 8.0f);
          return std::fabs(r - 1.0f) * 8.0f - 1.1f;
        },
        hex(0xb03c00));
  }
  img.fillCircle(c, c, 4.5f, hex(0xff4010));
  img.fillCircle(c - 1, c + 1, 1.8f, hex(0xffd0a0));
  return img;
}

Image atomHalo() {
  Image img(kTex, kTex, rgb(1, 0.85f, 0.3f, 0));
  float c = kTex / 2.0f;
  img.forEach([&](float x, float y, Rgba& p) {
    float r = std::hypot(x - c, y - c) / c;
    float ring = std::exp(-std::pow((r - 0.82f) / 0.07f, 2.0f));
    float glow = std::exp(-std::pow((r - 0.82f) / 0.2f, 2.0f)) * 0.35f;
    p = rgb(1, 0.86f + 0.14f * ring, 0.35f + 0.5f * ring, clamp01(ring + glow));
    // At the middle of an edge r is 1 and the glow alone would still leave an alpha near 0.16, so
    // the cut keeps the quad's border from showing.
    if (r > 0.98f) p.a = 0;
  });
  return img;
}

Image ammoTop(const FontFace& bold) {
  Image img(kTex, kTex, hex(0x3d6a1e));
  img.strokeRect(2.5f, 2.5f, kTex - 2.5f, kTex - 2.5f, 3, hex(0xa8e060), 2);
  for (int k = 0; k < 3; ++k) {
    float x = 18.0f + 14.0f * float(k);
    img.fillRect(x - 4.5f, 12, x + 4.5f, 38, hex(0xd8a030), 1.5f);
    // Squeezing y by 0.8 turns the circle into an ellipse 4.5 pixels to each side and about 5.6
    // up, which makes the shell's nose longer than a half circle.
    img.fillSdf([&](float px, float py) { return sdCircle(px, py * 0.8f, x, 38 * 0.8f, 4.5f); },
                hex(0xe8c070));
    img.fillRect(x - 4.5f, 12, x + 4.5f, 16, hex(0x8a5a18));
    img.line(x - 2, 18, x - 2, 36, 1.2f, rgb(1, 0.95f, 0.75f, 0.7f));
  }
  TextStyle st;
  st.fill = hex(0xeaffc0);
  st.outline = rgb(0, 0.1f, 0, 0.9f);
  st.outlineWidth = 1.2f;
  drawTextCentred(img, bold, "AMMO", 32, 50, fitTextSize(bold, "AMMO", 44, 9), st, true);
  return img;
}

Image ammoSide(const FontFace& bold) {
  Image img(kTex, kTex, hex(0x335a18));
  for (int k = 0; k < 4; ++k)
    img.line(0, 8.0f + 16.0f * float(k), kTex, 8.0f + 16.0f * float(k), 1.0f, hex(0x22400e));
  img.strokeRect(2, 2, kTex - 2, kTex - 2, 3, hex(0x98d050), 1);
  TextStyle st;
  st.fill = hex(0xf0ff90);
  drawTextCentred(img, bold, "AMMO", 32, 32, fitTextSize(bold, "AMMO", 50, 14), st, true);
  return img;
}

std::vector<Vec2> crest(float cx, float cy, float s) {
  // The same proportions as the Shield emblem in paintPickupIcon; change both together or the HUD
  // picture and the model drift apart. The corners start at the lower tip and run
  // counter-clockwise.
  return {{cx, cy - 1.0f * s},  {cx + 0.75f * s, cy - 0.35f * s}, {cx + 0.8f * s, cy + 0.65f * s},
          {cx, cy + 0.85f * s}, {cx - 0.8f * s, cy + 0.65f * s},  {cx - 0.75f * s, cy - 0.35f * s}};
}

Image shieldTop() {
  Image img(kTex, kTex, hex(0x0c3a8a));
  float c = kTex / 2.0f;
  img.forEach([&](float x, float y, Rgba& p) {
    float r = std::hypot(x - c, y - c) / c;
    p = mix(hex(0x3aa0ff), hex(0x0a2a70), clamp01(r));
  });
  img.fillPolygon(crest(c, c, 22), hex(0xe8f8ff));
  // The smaller crest laid over the larger one leaves a pale rim; the cross drawn next in the same
  // pale colour stays inside it.
  img.fillPolygon(crest(c, c + 0.5f, 16), hex(0x1e78e0));
  img.line(c, c - 12, c, c + 13, 3, hex(0xe8f8ff));
  img.line(c - 11, c + 3, c + 11, c + 3, 3, hex(0xe8f8ff));
  return img;
}

Image shieldSide() {
  Image img(kTex, kTex, hex(0x104aa0));
  img.forEach([&](float, float y, Rgba& p) {
    // The band peaks at half height and falls to 1/e eight rows away. Nothing depends on x, so the
    // picture can repeat or break along s without a visible seam.
    float k = std::exp(-std::pow((y - 32) / 8.0f, 2.0f));
    p = mix(hex(0x104aa0), hex(0x90f0ff), k);
  });
  return img;
}

Image powupFace() {
  Image img(kTex, kTex, hex(0x7a0a6a));
  img.forEach([&](float x, float y, Rgba& p) {
    float k = clamp01(y / kTex);
    p = mix(hex(0xff40d0), hex(0x600860), k * 0.8f);
    (void)x;
  });
  // An upward chevron pair: the weapon goes up a level.
  auto chevron = [&](float y, float w) {
    // The outer tip is at y + 12 and the notch at y + 6; each arm is 7 pixels wide at its foot.
    img.fillPolygon(
        {{32, y + 12}, {32 + w, y}, {32 + w - 7, y}, {32, y + 6}, {32 - w + 7, y}, {32 - w, y}},
        hex(0xfff0ff));
  };
  chevron(10, 18);
  // The pyramid face tapers to a point at t = 1. At row 24 it still spans 20 texels to each side
  // of the middle, so a half width of 14 fits inside.
  chevron(24, 14);
  return img;
}

Image littleShadow() {
  Image img(32, 32, rgb(0, 0, 0, 0));
  img.softSpot(16, 16, 15, rgb(0.02f, 0.02f, 0.02f, 0.6f), 1.2f);
  return img;
}

Image targetMarker() {
  Image img(128, 128, rgb(0.6f, 1, 1, 0));
  const Rgba col = hex(0xb8ffff);
  const float a = 10, b = 118, len = 28;
  // The first pass lays down wide, dark strokes and the second narrow, bright ones over them,
  // which leaves a dark border of 2.5 pixels along each bracket arm.
  for (int k = 0; k < 2; ++k) {
    Image layer(128, 128, rgb(0, 0, 0, 0));
    float w = k == 0 ? 9.0f : 4.0f;
    Rgba c = k == 0 ? rgb(0, 0.35f, 0.45f, 0.6f) : col;
    for (float x : {a, b})
      for (float y : {a, b}) {
        // The signs turn both arms towards the middle: from x = 10 the arm runs to 38, from x =
        // 118 it runs back to 90.
        float dx = x < 64 ? 1.0f : -1.0f, dy = y < 64 ? 1.0f : -1.0f;
        layer.line(x, y, x + dx * len, y, w, c);
        layer.line(x, y, x, y + dy * len, w, c);
      }
    if (k == 1) {
      for (float t : {0.0f, 1.0f, 2.0f, 3.0f}) {
        // Four arrowheads, a quarter turn apart, have their base 44 pixels from the centre and
        // their tip at 34, so they point inwards.
        float ang = t * kPi / 2, cx = 64 + std::cos(ang) * 44, cy = 64 + std::sin(ang) * 44;
        float ix = 64 + std::cos(ang) * 34, iy = 64 + std::sin(ang) * 34;
        float px = -std::sin(ang) * 5, py = std::cos(ang) * 5;
        layer.fillPolygon({{cx + px, cy + py}, {cx - px, cy - py}, {ix, iy}}, col);
      }
    }
    img.draw(layer, 0, 0);
  }
  return img;
}

Image powerUpMarker(const FontFace& bold) {
  Image img(128, 128, rgb(1, 0.5f, 1, 0));
  const Rgba col = hex(0xff9cf4);
  // The ring is centred at row 72 rather than 64 to leave room below it: its lower edge is near
  // row 30, above the caption centred at row 14.
  img.ring(64, 72, 38, 7, rgb(0.3f, 0, 0.3f, 0.55f));
  img.ring(64, 72, 38, 3, col);
  for (int k = 0; k < 4; ++k) {
    float ang = float(k) * kPi / 2 + kPi / 4, cx = 64 + std::cos(ang) * 38,
          cy = 72 + std::sin(ang) * 38;
    img.fillCircle(cx, cy, 5, col);
  }
  TextStyle st;
  st.fill = hex(0xffe8ff);
  st.outline = rgb(0.25f, 0, 0.25f, 0.9f);
  st.outlineWidth = 2;
  drawTextCentred(img, bold, "POWER UP", 64, 14, fitTextSize(bold, "POWER UP", 110, 14), st, true);
  return img;
}

Image bannerPicture(const FontFace& bold, const FontFace& plain) {
  // 512 x 128 pixels on a 300 x 75 unit banner.
  Image img(512, 128, rgb(1, 1, 1, 0));
  TextStyle big;
  big.fill = hex(0xfff6c0);
  big.outline = rgb(0.35f, 0.1f, 0, 0.95f);
  big.outlineWidth = 3.5f;
  big.glowColour = rgb(1, 0.6f, 0.1f, 0.7f);
  big.glowRadius = 6;
  drawTextCentred(img, bold, "PRESS FIRE", 256, 80, fitTextSize(bold, "PRESS FIRE", 470, 56), big,
                  true);
  TextStyle small;
  small.fill = hex(0xd8f4ff);
  small.outline = rgb(0, 0.1f, 0.2f, 0.95f);
  small.outlineWidth = 2.5f;
  drawTextCentred(img, plain, "TO ENTER THE FIELD", 256, 24,
                  fitTextSize(plain, "TO ENTER THE FIELD", 380, 22), small, true);
  return img;
}

Image bannerBackdrop() {
  // 512 x 128 pixels on a 380 x 95 unit panel.
  Image img(512, 128, rgb(0, 0, 0, 0));
  img.fillRect(6, 6, 506, 122, rgb(0.02f, 0.05f, 0.12f, 0.62f), 18);
  img.strokeRect(8, 8, 504, 120, 3, rgb(0.45f, 0.85f, 1.0f, 0.9f), 16);
  img.strokeRect(16, 16, 496, 112, 1.5f, rgb(0.45f, 0.85f, 1.0f, 0.4f), 10);
  for (float x : {30.0f, 482.0f}) img.fillCircle(x, 64, 5, rgb(1, 0.6f, 0.15f, 0.9f));
  return img;
}

bool generatePickups(const GeneratorContext& ctx) {
  FontFace bold(dejavuPath("DejaVuSans-Bold.ttf"));
  FontFace condensed(dejavuPath("DejaVuSansCondensed-Bold.ttf"));
  // A font that fails to load makes the result false but does not stop the run. Each later step
  // calls writeModel before testing ok, so one failure does not keep the remaining models from
  // being written.
  bool ok = bold.ok() && condensed.ok();

  {  // The power cube: the largest and brightest pick-up, a gold cube in a glowing halo.
    Mesh m(kTex, true);
    int face = m.addTexture(atomFace());
    int halo = m.addTexture(atomHalo());
    addBox(m, kPowerCubeHalf, kPowerCubeHalf, kPowerCubeHalf, face, face, face);
    // The halo's half size is 17.1, which puts its bright ring (0.82 of that) about 14 units out,
    // just clear of the cube's corners in this plane at 9 x 1.414 = 12.7.
    addFlatBothSides(m, halo, kPowerCubeHalf * 1.9f, 0);
    ok = writeModel(ctx, "du2\\atom.du2", m) && ok;
  }
  {  // Ammunition: a green crate with shells on the lid.
    Mesh m(kTex, true);
    int top = m.addTexture(ammoTop(condensed));
    int side = m.addTexture(ammoSide(condensed));
    addBox(m, 7, 7, 5.5f, top, side, side);
    ok = writeModel(ctx, "du2\\ammo2.du2", m) && ok;
  }
  {  // Shield: a blue hexagonal token with a crest.
    Mesh m(kTex, true);
    int top = m.addTexture(shieldTop());
    int side = m.addTexture(shieldSide());
    std::vector<Vec2> hexagon = regularPolygon(6, 8.5f, 30);
    addPrism(
        m, top, hexagon, 1.5f, 4, 1.2f, 1.2f, lit,
        [](float x, float y, float, float& s, float& t) {
          // A flat projection from above: x and y from -8.5 to 8.5 map to 0..1, which matches the
          // hexagon's radius. Change the radius and these numbers together.
          s = (x + 8.5f) / 17;
          t = (y + 8.5f) / 17;
        },
        false);
    addPrism(
        m, side, hexagon, -4, 1.5f, 0, 0, lit,
        [](float x, float y, float z, float& s, float& t) {
          // The angle maps to 0..3, so the picture goes round the rim three times. The jump where
          // atan2 wraps does not show because shieldSide is uniform along s.
          s = (std::atan2(y, x) / kPi + 1) * 1.5f;
          t = (z + 4) / 5.5f;
        },
        false);
    // The underside is the top turned over, for the tumble after collection.
    addPrism(
        m, top, regularPolygon(6, 8.5f, 30), -4.01f, -4, 0, 0, lit,
        [](float x, float y, float, float& s, float& t) {
          // The same projection as on the top. The crest is symmetric left to right, so it still
          // reads correctly when seen from beneath.
          s = (x + 8.5f) / 17;
          t = (y + 8.5f) / 17;
        },
        true);
    ok = writeModel(ctx, "du2\\shield2.du2", m) && ok;
  }
  {  // Power-up: a magenta double pyramid with upward chevrons.
    Mesh m(kTex, true);
    int g = m.addTexture(powupFace());
    const float r = 8.5f, h = 9.5f;
    for (int k = 0; k < 4; ++k) {
      // Starting at 45 degrees puts the base corners at about (6, 6), (-6, 6) and so on, a square
      // with its sides along the axes.
      float a0 = float(k) * kPi / 2 + kPi / 4, a1 = a0 + kPi / 2;
      Vtx p0{r * std::cos(a0), r * std::sin(a0), 0, 0, 0};
      Vtx p1{r * std::cos(a1), r * std::sin(a1), 0, 1, 0};
      Vtx top{0, 0, h, 0.5f, 1};
      Vtx bottom{0, 0, -h, 0.5f, 1};
      float mx = std::cos(a0 + kPi / 4), my = std::sin(a0 + kPi / 4);
      // (0.74, 0.67) is close to unit length and points outwards and up, along the middle of the
      // face. It is a fixed tilt, so changing r or h does not alter the shading.
      p0.c = p1.c = top.c = lit(mx * 0.74f, my * 0.74f, 0.67f);
      m.tri(g, p0, p1, top);
      // The shared corners take a new colour here because the lower face leans the other way. The
      // next call swaps p0 and p1 so that this face also winds outwards.
      p0.c = p1.c = bottom.c = lit(mx * 0.74f, my * 0.74f, -0.67f);
      m.tri(g, p1, p0, bottom);
    }
    ok = writeModel(ctx, "du2\\powup.du2", m) && ok;
  }
  {  // The pick-ups' shadow.
    Mesh m(32, true);
    int g = m.addTexture(littleShadow());
    m.sprite(g, 0, 0, 0, 11, 11);
    ok = writeModel(ctx, "du2\\little.du2", m) && ok;
  }
  {
    Mesh m(128, true);
    int g = m.addTexture(targetMarker());
    // The bracket lines lie 54 of 64 texels from the centre, so at half size 19 they run about 16
    // units out, beyond the power cube's half edge of 9.
    m.sprite(g, 0, 0, 0, 19, 19);
    ok = writeModel(ctx, "du2\\itemslct3.du2", m) && ok;
  }
  {
    Mesh m(128, true);
    int g = m.addTexture(powerUpMarker(bold));
    // The ring's centre is 8 texels above the middle, about 3.1 units at this size, so the shift
    // of -4 brings the ring nearly round the origin.
    m.sprite(g, 0, -4, 0, 25, 25);
    ok = writeModel(ctx, "du2\\powupsel3.du2", m) && ok;
  }
  {
    Mesh m(256, true);
    addPicture(m, bannerPicture(bold, condensed), -150, -37.5f, 150, 37.5f, 0);
    ok = writeModel(ctx, "du2\\t4final.du2", m) && ok;
  }
  {
    Mesh m(256, true);
    // The panel extends 40 units past the banner at each side and 10 above and below. Both keep
    // the pictures' 4:1 shape, so neither is stretched.
    addPicture(m, bannerBackdrop(), -190, -47.5f, 190, 47.5f, 0);
    ok = writeModel(ctx, "du2\\t4final2.du2", m) && ok;
  }
  return ok;
}

// Constructed during static initialisation, this passes on the generator, which is local to this
// file and has no other caller in it.
GeneratorRegistration registration("pickups", generatePickups);

}  // namespace

}  // namespace hxd::contentgen
