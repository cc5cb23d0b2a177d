// The scenes of the sequences: the studio logo, the title, the scene behind the level intros and
// the game over, the completion screen, and the loading picture. Sequences show them 280 units
// in front of the eye after their zoom and turn (the picture plane shows x in [-313, 313] and y
// in [-235, 235]); the intro and game-over texts are drawn over the middle of the scene, between
// about y -90 and 70 and x -130 and 130, so that part stays dark and quiet.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/fonts/text_raster.h"
#include "tools/contentgen/models/craft_designs.h"
#include "tools/contentgen/models/mesh.h"
#include "tools/contentgen/models/scene_kit.h"

namespace hxd::contentgen {

namespace {

constexpr float kPi = 3.14159265f;

// The studio's logo: a bevelled hexagon emblem over the studio's name, on the white screen.
Mesh logoModel(const FontFace& bold, const FontFace& plain) {
  Mesh m(256, true);
  Image emblem(256, 256, rgb(0, 0, 0, 0));
  std::vector<Vec2> hexagon = regularPolygon(6, 120, 30, 128, 128);
  emblem.fillPolygon(hexagon, hex(0x1a2a4a));
  emblem.fillPolygon(regularPolygon(6, 104, 30, 128, 128), hex(0x2a5fd8));
  emblem.fillPolygon(regularPolygon(6, 92, 30, 128, 128), hex(0x0e1a34));
  // A stylised H of three bars, the middle one orange.
  emblem.fillRect(78, 66, 104, 190, hex(0xe8eef8), 4);
  emblem.fillRect(152, 66, 178, 190, hex(0xe8eef8), 4);
  emblem.fillRect(100, 116, 156, 140, hex(0xff8a1c), 3);
  int ge = m.addTexture(emblem);
  m.sprite(ge, 0, 45, 0, 85, 85);
  Image name(512, 128, rgb(1, 1, 1, 0));
  TextStyle st;
  st.fill = hex(0x1a2a4a);
  drawTextCentred(
      name, bold, "HEXWORKS", 256, 76, fitTextSize(bold, "HEXWORKS", 480, 60, 1.0f, 8),
      [&] {
        TextStyle s = st;
        s.tracking = 8;
        return s;
      }(),
      true);
  TextStyle sub;
  sub.fill = hex(0x2a5fd8);
  sub.tracking = 14;
  drawTextCentred(name, plain, "GAME STUDIO", 256, 20,
                  fitTextSize(plain, "GAME STUDIO", 300, 22, 1.0f, 14), sub, true);
  addPicture(m, name, -180, -125, 180, -35, 0);
  return m;
}

// The title: the game's name in bright steel letters.
Mesh titleModel(const FontFace& bold, const FontFace& plain) {
  Mesh m(256, true);
  Image pic(512, 128, rgb(0.6f, 0.9f, 1, 0));
  GradientText title{hex(0xffffff), hex(0x8fd8ff), hex(0x1c4fa8)};
  title.outline = rgb(0.02f, 0.05f, 0.15f, 1);
  title.outlineWidth = 4;
  title.glow = rgb(0.2f, 0.7f, 1, 0.8f);
  title.glowRadius = 6;
  drawGradientText(pic, bold, "HEXADROME", 256, 70,
                   fitTextSize(bold, "HEXADROME", 480, 70, 1.0f, 4), 4, title);
  TextStyle sub;
  sub.fill = hex(0xffc060);
  sub.outline = rgb(0.1f, 0.04f, 0, 0.9f);
  sub.outlineWidth = 2;
  sub.tracking = 6;
  drawTextCentred(pic, plain, "BATTLE FOR THE TEN ZONES", 256, 14,
                  fitTextSize(plain, "BATTLE FOR THE TEN ZONES", 380, 14, 1.0f, 6), sub, true);
  addPicture(m, pic, -270, 40, 270, 175, 0);
  return m;
}

// Behind the title: deep space, a great hexagonal ring (the arena the game is named for) and
// the player's fighter diving through it.
Mesh titleBackdrop() {
  Mesh m(256, true);
  int neb = m.addTexture(nebula(61, hex(0x050a1e), hex(0x1a3a78), hex(0x6a2a6a)));
  m.sprite(neb, 0, 0, -40, 420, 320);
  int star = m.addTexture(starSprite());
  addStars(m, star, 260, -420, -320, 420, 320, -39, 62);
  int ringTex = m.addTexture(glowBand(hex(0x40c0ff)));
  addHexRing(m, ringTex, 0, 20, -20, 205, 18);
  addHexRing(m, ringTex, 0, 20, -24, 240, 6);
  Image craft = craftPicture(craftDesigns().front(), 256, rgb(0, 0, 0, 0));
  int c = m.addTexture(craft);
  // Nose up and to the right, coming at the viewer from below the ring.
  float a = -25 * kPi / 180, ca = std::cos(a), sa = std::sin(a), half = 110;
  auto corner = [&](float u, float v) {
    float x = (u - 0.5f) * 2 * half, y = (v - 0.5f) * 2 * half;
    return Vtx{150 + x * ca - y * sa, -110 + x * sa + y * ca, -10, u, v};
  };
  m.quad(c, corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
  return m;
}

// Behind the level intros and the game over: the briefing screen the texts are written on.
Mesh briefingMonitor(const FontFace& plain) {
  Mesh m(256, true);
  Image pic(512, 360, rgb(0, 0, 0, 0));
  const float w = 512, h = 360;
  pic.fillRect(4, 4, w - 4, h - 4, hex(0x050c1a), 22);
  pic.forEach([&](float x, float y, Rgba& p) {
    if (p.a <= 0) return;
    float scan = (int(y) % 4 == 0) ? 0.82f : 1.0f;
    float vignette =
        1 - 0.5f * std::pow(std::hypot((x - w / 2) / (w / 2), (y - h / 2) / (h / 2)), 2.0f);
    p = scaled(mix(hex(0x07122a), hex(0x0c2450), clamp01(vignette)), scan);
  });
  pic.strokeRect(8, 8, w - 8, h - 8, 5, hex(0x3a9ad8), 20);
  pic.strokeRect(18, 18, w - 18, h - 18, 1.5f, rgb(0.3f, 0.7f, 1, 0.5f), 14);
  // Header strip and corner ticks.
  pic.fillRect(40, h - 46, w - 40, h - 24, rgb(0.15f, 0.45f, 0.8f, 0.5f), 6);
  TextStyle st;
  st.fill = hex(0x9fe0ff);
  st.tracking = 5;
  drawTextCentred(pic, plain, "FIELD COMMAND", w / 2, h - 35,
                  fitTextSize(plain, "FIELD COMMAND", 240, 12, 1.0f, 5), st, true);
  for (float x : {30.0f, w - 30}) {
    pic.line(x, 30, x, 60, 2, hex(0x5ab8f0));
    pic.line(x, h - 60, x, h - 30, 2, hex(0x5ab8f0));
  }
  // A divider under the place of the second line and one above the last line.
  pic.line(120, 210, w - 120, 210, 1.2f, rgb(0.3f, 0.7f, 1, 0.35f));
  pic.line(120, 95, w - 120, 95, 1.2f, rgb(0.3f, 0.7f, 1, 0.35f));
  addPicture(m, pic, -185, -130, 185, 130, 0);
  return m;
}

// Round the briefing screen: deep space, a planet and the frame the screen is mounted in.
Mesh briefingSurround() {
  Mesh m(256, true);
  int neb = m.addTexture(nebula(17, hex(0x02040c), hex(0x0c2a4a), hex(0x3a1440)));
  m.sprite(neb, 0, 0, -40, 420, 320);
  int star = m.addTexture(starSprite());
  addStars(m, star, 220, -420, -320, 420, 320, -39, 18);
  int planet = m.addTexture(planetPicture(hex(0x2a6ad0), hex(0x0a1a40), hex(0x80e0ff)));
  m.sprite(planet, -250, -200, -30, 170, 170);
  int band = m.addTexture(glowBand(hex(0x50b0ff)));
  // Struts from the corners of the screen outward.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) addStrip(m, band, sx * 188, sy * 138, sx * 340, sy * 260, 7, 6);
  addFrame(m, band, -192, -142, 192, 142, 6, 4);
  return m;
}

// Completion: the congratulation in front.
Mesh endFront(const FontFace& bold, const FontFace& plain) {
  Mesh m(256, true);
  Image pic(512, 256, rgb(1, 0.8f, 0.3f, 0));
  GradientText gold{hex(0xfffbe0), hex(0xffd050), hex(0xb06010)};
  gold.outline = rgb(0.15f, 0.05f, 0, 1);
  gold.outlineWidth = 4;
  gold.glow = rgb(1, 0.6f, 0.1f, 0.8f);
  gold.glowRadius = 6;
  drawGradientText(pic, bold, "VICTORY", 256, 188, fitTextSize(bold, "VICTORY", 440, 66, 1.0f, 6),
                   6, gold);
  TextStyle st;
  st.fill = hex(0xf0fbff);
  st.outline = rgb(0, 0.04f, 0.12f, 1);
  st.outlineWidth = 2.5f;
  drawTextCentred(pic, bold, "ALL TEN ZONES CLEARED", 256, 112,
                  fitTextSize(bold, "ALL TEN ZONES CLEARED", 440, 22), st, true);
  st.fill = hex(0xbfe8ff);
  drawTextCentred(pic, plain, "THE HEXADROME IS YOURS", 256, 66,
                  fitTextSize(plain, "THE HEXADROME IS YOURS", 380, 17), st, true);
  drawTextCentred(pic, plain, "THANK YOU FOR PLAYING", 256, 24,
                  fitTextSize(plain, "THANK YOU FOR PLAYING", 300, 13), st, true);
  addPicture(m, pic, -250, -125, 250, 125, 0);
  return m;
}

// Completion: a sunrise over the field with bursts of light.
Mesh endBack() {
  Mesh m(256, true);
  Image sky(256, 256);
  sky.forEach([](float, float y, Rgba& p) {
    float t = y / 256;
    p = t < 0.35f ? mix(hex(0xffb040), hex(0xff6a30), t / 0.35f)
                  : mix(hex(0xff6a30), hex(0x1a0a3a), (t - 0.35f) / 0.65f);
  });
  sky.softSpot(128, 70, 90, rgb(1, 0.95f, 0.7f, 0.9f), 1.5f);
  int skyTex = m.addTexture(sky);
  m.sprite(skyTex, 0, 0, -40, 420, 320);
  int star = m.addTexture(starSprite());
  addStars(m, star, 90, -420, 40, 420, 320, -39, 5);
  int burst = m.addTexture(burstPicture());
  const float bursts[][3] = {
      {-210, 150, 70}, {190, 170, 85}, {-40, 205, 50}, {250, 20, 55}, {-270, -10, 45}};
  for (const auto& b : bursts) m.sprite(burst, b[0], b[1], -30, b[2], b[2]);
  int ground = m.addTexture(gridGround());
  // A grid plain leaning back toward the horizon.
  m.quad(ground, {-420, -320, 10, 0, 0}, {420, -320, 10, 4, 0}, {420, -110, -40, 4, 1},
         {-420, -110, -40, 0, 1});
  return m;
}

// The loading picture, drawn on black at 250 units.
Mesh waitModel(const FontFace& bold, const FontFace& plain) {
  Mesh m(256, true);
  Image ring(256, 256, rgb(0, 0, 0, 0));
  for (int k = 0; k < 6; ++k) {
    float a = float(k) * kPi / 3 + kPi / 6;
    float alpha = 0.25f + 0.75f * float(k) / 5;
    ring.fillPolygon(regularPolygon(6, 26, 30, 128 + std::cos(a) * 80, 128 + std::sin(a) * 80),
                     rgb(0.35f, 0.8f, 1, alpha));
  }
  ring.fillPolygon(regularPolygon(6, 40, 30, 128, 128), rgb(1, 0.55f, 0.1f, 1));
  ring.fillPolygon(regularPolygon(6, 30, 30, 128, 128), rgb(0.1f, 0.05f, 0, 1));
  int g = m.addTexture(ring);
  m.sprite(g, 0, 50, 0, 70, 70);
  Image text(512, 128, rgb(1, 1, 1, 0));
  TextStyle st;
  st.fill = hex(0xe8f6ff);
  st.tracking = 8;
  drawTextCentred(text, bold, "LOADING", 256, 84, fitTextSize(bold, "LOADING", 360, 46, 1.0f, 8),
                  st, true);
  st.fill = hex(0x7fc8f0);
  st.tracking = 5;
  drawTextCentred(text, plain, "PLEASE WAIT", 256, 26,
                  fitTextSize(plain, "PLEASE WAIT", 220, 20, 1.0f, 5), st, true);
  addPicture(m, text, -150, -95, 150, -20, 0);
  return m;
}

bool generateSequences(const GeneratorContext& ctx) {
  FontFace bold(dejavuPath("DejaVuSans-Bold.ttf"));
  FontFace plain(dejavuPath("DejaVuSansCondensed-Bold.ttf"));
  if (!bold.ok() || !plain.ok()) return false;
  bool ok = true;
  auto write = [&](const char* path, const Mesh& mesh) { ok = writeModel(ctx, path, mesh) && ok; };
  write("du2\\vexlogo.du2", logoModel(bold, plain));
  write("du2\\hxd.du2", titleModel(bold, plain));
  write("du2\\start2.du2", titleBackdrop());
  write("du2\\splash1sur.du2", briefingSurround());
  write("du2\\splash1mon.du2", briefingMonitor(plain));
  write("du2\\sp_endfront.du2", endFront(bold, plain));
  write("du2\\sp_endback.du2", endBack());
  write("du2\\wait.du2", waitModel(bold, plain));
  return ok;
}

GeneratorRegistration registration("sequences", generateSequences);

}  // namespace

}  // namespace hxd::contentgen
