// The head-up display: the frame with its captions, the radar dial, its needle and the target
// buttons. The HUD frame lies 285 units in front of the eye; with the game's 80 degree field of
// view and aspect 1.33 that plane shows x in [-318, 318] and y in [-239, 239]. The captions sit
// beside the places where the HUD draws each readout; the radar is drawn 5 units further away
// round (230, 160), so its models are made round their own origin.
#include <algorithm>
#include <cmath>

#include "tools/contentgen/fonts/text_raster.h"
#include "tools/contentgen/models/hud_layout.h"
#include "tools/contentgen/models/mesh.h"
#include "tools/contentgen/models/pickup_look.h"

namespace hxd::contentgen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kPanelFill = rgb(0.02f, 0.07f, 0.16f, 0.5f);
const Rgba kPanelEdge = rgb(0.4f, 0.85f, 1.0f, 0.9f);
const Rgba kCaption = hex(0xbdf0ff);

// The largest resolution up to `most` pixels per unit at which a w x h unit picture fits one
// texture of `tex` pixels once cut into slices.
float fittingResolution(float w, float h, int tex, float most) {
  for (float ppu = most; ppu > 0.5f; ppu -= 0.05f) {
    int pw = int(std::ceil(w * ppu)), ph = int(std::ceil(h * ppu));
    int slices = (pw + tex - 1) / tex;
    if (slices * ph <= tex) return ppu;
  }
  return 0.5f;
}

struct Caption {
  const char* text;
  float x, y;  // HUD units: left end of the caption, its middle
  PickupKind icon;
  bool hasIcon;
};

// A panel: a translucent box with a bright edge and its captions, laid into the HUD frame.
void addPanel(Mesh& m, const FontFace& face, const HudPanel& p,
              const std::vector<Caption>& captions) {
  float w = p.x1 - p.x0, h = p.y1 - p.y0;
  float ppu = fittingResolution(w, h, m.textureSize(), 2.2f);
  int pw = int(std::ceil(w * ppu)), ph = int(std::ceil(h * ppu));
  Image img(pw, ph, rgb(0, 0, 0, 0));
  float e = 1.5f * ppu, corner = 5 * ppu;
  img.fillRect(e, e, float(pw) - e, float(ph) - e, kPanelFill, corner);
  img.strokeRect(e, e, float(pw) - e, float(ph) - e, 1.4f * ppu, kPanelEdge, corner);
  if (p.divider > p.x0) {
    float dx = (p.divider - p.x0) * ppu;
    img.line(dx, 4 * ppu, dx, float(ph) - 4 * ppu, 1.0f * ppu, withAlpha(kPanelEdge, 0.55f));
  }
  TextStyle st;
  st.fill = kCaption;
  st.outline = rgb(0, 0.03f, 0.1f, 0.9f);
  st.outlineWidth = 1.2f;
  for (const Caption& c : captions) {
    float x = (c.x - p.x0) * ppu, y = (c.y - p.y0) * ppu;
    if (c.hasIcon) {
      paintPickupIcon(img, c.icon, x + 5 * ppu, y, 5 * ppu);
      x += 13 * ppu;
    }
    drawTextLeft(img, face, c.text, x, y, fitTextSize(face, c.text, 60 * ppu, kHudCaptionCap * ppu),
                 st, true);
  }
  addPicture(m, img, p.x0, p.y0, p.x1, p.y1, 0);
}

Mesh frameModel(const FontFace& face) {
  Mesh m(256, true);
  const HudLayout& l = hudLayout();
  float cx = l.cubes.divider + 5;
  addPanel(m, face, l.cubes, {{"CUBES", cx, l.cubesY, PickupKind::PowerCube, true}});
  addPanel(m, face, l.livesBombs,
           {{"LIVES", cx, l.livesY, {}, false}, {"BOMBS", cx, l.bombsY, {}, false}});
  addPanel(m, face, l.ammo, {{"AMMO", cx, l.ammoY, PickupKind::Ammo, true}});
  addPanel(m, face, l.shield, {{"SHIELD", cx, l.shieldY, PickupKind::Shield, true}});
  addPanel(m, face, l.score, {{"SCORE", l.score.x0 + 7, l.scoreY, {}, false}});
  return m;
}

Mesh dialModel(const FontFace& face) {
  Mesh m(256, true);
  const HudLayout& l = hudLayout();
  float r = l.dialRadius, half = r + 4;
  int n = 256;
  float ppu = float(n) / (2 * half);
  Image img(n, n, rgb(0, 0, 0, 0));
  float c = n / 2.0f;
  img.fillCircle(c, c, r * ppu, rgb(0.01f, 0.08f, 0.12f, 0.55f));
  for (float rr : {r * 0.66f, r * 0.33f})
    img.ring(c, c, rr * ppu, 0.8f * ppu, rgb(0.3f, 0.9f, 0.8f, 0.35f));
  img.line(c - r * ppu, c, c + r * ppu, c, 0.7f * ppu, rgb(0.3f, 0.9f, 0.8f, 0.25f));
  img.line(c, c - r * ppu, c, c + r * ppu, 0.7f * ppu, rgb(0.3f, 0.9f, 0.8f, 0.25f));
  for (int k = 0; k < 24; ++k) {
    float a = float(k) * kPi / 12, ca = std::cos(a), sa = std::sin(a);
    float len = k % 6 == 0 ? 8.0f : (k % 2 == 0 ? 5.0f : 3.0f);
    img.line(c + ca * (r - len) * ppu, c + sa * (r - len) * ppu, c + ca * (r - 1) * ppu,
             c + sa * (r - 1) * ppu, (k % 6 == 0 ? 1.6f : 0.9f) * ppu,
             rgb(0.5f, 1.0f, 0.9f, 0.85f));
  }
  img.ring(c, c, r * ppu, 2.4f * ppu, rgb(0.45f, 0.95f, 1.0f, 0.95f));
  img.ring(c, c, (r + 2.2f) * ppu, 1.0f * ppu, rgb(0.1f, 0.3f, 0.4f, 0.8f));
  // The window under the distance readout, and the player at the middle of the dial.
  const HudPanel& w = l.distanceWindow;
  img.fillRect(c + w.x0 * ppu, c + w.y0 * ppu, c + w.x1 * ppu, c + w.y1 * ppu,
               rgb(0, 0.02f, 0.05f, 0.8f), 2 * ppu);
  img.strokeRect(c + w.x0 * ppu, c + w.y0 * ppu, c + w.x1 * ppu, c + w.y1 * ppu, 0.9f * ppu,
                 rgb(0.45f, 0.95f, 1, 0.8f), 2 * ppu);
  img.fillPolygon({{c, c + 5 * ppu}, {c + 3.5f * ppu, c - 3 * ppu}, {c - 3.5f * ppu, c - 3 * ppu}},
                  hex(0xffffff));
  TextStyle st;
  st.fill = rgb(0.8f, 1.0f, 0.95f, 1.0f);
  st.outline = rgb(0, 0.04f, 0.06f, 0.9f);
  st.outlineWidth = 1.0f;
  drawTextCentred(img, face, "RANGE", c + (w.x0 + w.x1) / 2 * ppu,
                  c + (w.y0 - 2 - kRangeCaptionCap / 2) * ppu,
                  fitTextSize(face, "RANGE", 60 * ppu, kRangeCaptionCap * ppu), st, true);
  int g = m.addTexture(img);
  m.sprite(g, 0, 0, 0, half, half);
  return m;
}

Mesh needleModel() {
  // Pointing toward -x: the HUD turns it by the bearing from the pick-up to the player. Only the
  // outer ring of the dial carries it, so it never passes under the range readout in the middle.
  Mesh m(256, true);
  const HudLayout& l = hudLayout();
  float x0 = -l.needleLength - 2, x1 = -l.needleInner, y0 = -7, y1 = 7;
  float ppu = 256.0f / (x1 - x0);
  int pw = 256, ph = int(std::ceil((y1 - y0) * ppu));
  Image img(pw, ph, rgb(1, 0.7f, 0.2f, 0));
  auto P = [&](float x, float y) { return Vec2{(x - x0) * ppu, (y - y0) * ppu}; };
  Image glowLayer(pw, ph, rgb(1, 0.6f, 0.1f, 0));
  const float in = -l.needleInner - 2;
  std::vector<Vec2> shape = {P(-l.needleLength, 0), P(-48, 3.6f), P(in, 2.6f), P(in, -2.6f),
                             P(-48, -3.6f)};
  glowLayer.fillPolygon(shape, rgb(1, 0.55f, 0.1f, 1));
  glowLayer.blur(4);
  glowLayer.forEach([](float, float, Rgba& p) { p.a *= 0.6f; });
  img.draw(glowLayer, 0, 0);
  img.fillPolygon(shape, hex(0xffb030));
  img.fillPolygon({P(-l.needleLength + 2, 0), P(-48, 1.6f), P(-48, -1.6f)}, hex(0xfff0b0));
  // Clear the border texels: nothing shows beyond the quad even with mipmaps.
  for (int i = 0; i < pw; ++i) img.at(i, 0).a = img.at(i, ph - 1).a = 0;
  for (int j = 0; j < ph; ++j) img.at(0, j).a = img.at(pw - 1, j).a = 0;
  addPicture(m, img, x0, y0, x1, y1, 0);
  return m;
}

Image buttonFrame(const FontFace& face, PickupKind kind, const char* label) {
  Image img(128, 128, rgb(0, 0, 0, 0));
  Rgba col = pickupColour(kind);
  img.fillCircle(64, 76, 42, rgb(0.02f, 0.06f, 0.12f, 0.7f));
  img.ring(64, 76, 42, 5, col);
  img.ring(64, 76, 35, 1.5f, withAlpha(col, 0.5f));
  paintPickupIcon(img, kind, 64, 76, 24);
  img.fillRect(8, 4, 120, 30, rgb(0.02f, 0.06f, 0.12f, 0.7f), 8);
  img.strokeRect(8, 4, 120, 30, 2.5f, col, 8);
  TextStyle st;
  st.fill = mix(col, rgb(1, 1, 1), 0.5f);
  drawTextCentred(img, face, label, 64, 17, fitTextSize(face, label, 100, 15), st, true);
  return img;
}

Mesh buttonsModel(const FontFace& face) {
  // Frame 0 the power cube, 1 the ammunition, 2 the shield: the radar's target in that order.
  Mesh m(128, true);
  m.addTexture(buttonFrame(face, PickupKind::PowerCube, "CUBE"));
  m.addTexture(buttonFrame(face, PickupKind::Ammo, "AMMO"));
  m.addTexture(buttonFrame(face, PickupKind::Shield, "SHIELD"));
  const HudLayout& l = hudLayout();
  m.sprite(0, l.buttonX, l.buttonY, 0, l.buttonHalf, l.buttonHalf);
  return m;
}

bool generateHud(const GeneratorContext& ctx) {
  FontFace face(dejavuPath("DejaVuSansCondensed-Bold.ttf"));
  if (!face.ok()) return false;
  bool ok = writeModel(ctx, "du2\\natpisi.du2", frameModel(face));
  ok = writeModel(ctx, "du2\\radar2.du2", dialModel(face)) && ok;
  ok = writeModel(ctx, "du2\\radar2s.du2", needleModel()) && ok;
  ok = writeModel(ctx, "du2\\radbutton.du2", buttonsModel(face)) && ok;
  return ok;
}

GeneratorRegistration registration("hud", generateHud);

}  // namespace

}  // namespace hxd::contentgen
