/*
 * Gives each kind of pick-up its signature colour and draws a flat emblem from it. paintPickupIcon
 * takes the base colour from pickupColour, mixes a lighter tint from it, and paints filled shapes
 * in which later ones cover earlier ones. Offsets scale with the radius, and a larger y means
 * higher in the picture.
 */
#include "tools/contentgen/models/pickup_look.h"

#include <cmath>

namespace hxd::contentgen {

Rgba pickupColour(PickupKind kind) {
  switch (kind) {
    case PickupKind::PowerCube: return hex(0xffc830);
    case PickupKind::Ammo: return hex(0x7cd040);
    case PickupKind::Shield: return hex(0x3aa0ff);
    case PickupKind::PowerUp: return hex(0xff50d8);
  }
  // Reached when the value matches no enumerator, such as an integer cast to the type; the emblem
  // switch then paints nothing.
  return rgb(1, 1, 1);
}

void paintPickupIcon(Image& img, PickupKind kind, float cx, float cy, float r) {
  Rgba c = pickupColour(kind);
  Rgba light = mix(c, rgb(1, 1, 1), 0.6f);
  switch (kind) {
    case PickupKind::PowerCube: {
      // A cube seen corner-on: three rhombi.
      float s = r * 0.9f;
      // 0.87 and 0.5 approximate the cosine and sine of 30 degrees, so the outline is a regular
      // hexagon and the rhombi meet at (cx, cy).
      float h = s * 0.5f;
      img.fillPolygon({{cx, cy}, {cx - s * 0.87f, cy + h}, {cx, cy + s}, {cx + s * 0.87f, cy + h}},
                      light);
      img.fillPolygon({{cx, cy}, {cx, cy - s}, {cx - s * 0.87f, cy - h}, {cx - s * 0.87f, cy + h}},
                      c);
      img.fillPolygon({{cx, cy}, {cx + s * 0.87f, cy + h}, {cx + s * 0.87f, cy - h}, {cx, cy - s}},
                      scaled(c, 0.65f));
      break;
    }
    case PickupKind::Ammo: {
      for (int k = -1; k <= 1; ++k) {
        float x = cx + float(k) * r * 0.55f;
        float w = r * 0.2f;
        img.fillRect(x - w, cy - r * 0.75f, x + w, cy + r * 0.35f, c, w * 0.3f);
        img.fillCircle(x, cy + r * 0.35f, w, light);
        // Painted last so that the dark base covers the lowest 0.2 r of the body, from -0.75 r to
        // -0.55 r.
        img.fillRect(x - w, cy - r * 0.75f, x + w, cy - r * 0.55f, scaled(c, 0.55f));
      }
      break;
    }
    case PickupKind::Shield: {
      float s = r * 0.95f;
      std::vector<Vec2> crest = {
          {cx, cy - s},         {cx + 0.75f * s, cy - 0.35f * s}, {cx + 0.8f * s, cy + 0.65f * s},
          {cx, cy + 0.85f * s}, {cx - 0.8f * s, cy + 0.65f * s},  {cx - 0.75f * s, cy - 0.35f * s}};
      img.fillPolygon(crest, c);
      img.line(cx, cy - s * 0.6f, cx, cy + s * 0.6f, r * 0.14f, light);
      img.line(cx - s * 0.5f, cy + s * 0.15f, cx + s * 0.5f, cy + s * 0.15f, r * 0.14f, light);
      break;
    }
    case PickupKind::PowerUp: {
      float s = r * 0.9f;
      img.fillPolygon({{cx, cy + s},
                       {cx + s, cy},
                       {cx + s * 0.55f, cy},
                       {cx, cy + s * 0.5f},
                       {cx - s * 0.55f, cy},
                       {cx - s, cy}},
                      c);
      // This chevron's tip reaches 0.1 s while the upper one's notch is at 0.5 s, so a gap stays
      // between them.
      img.fillPolygon({{cx, cy + s * 0.1f},
                       {cx + s, cy - s * 0.9f},
                       {cx + s * 0.55f, cy - s * 0.9f},
                       {cx, cy - s * 0.4f},
                       {cx - s * 0.55f, cy - s * 0.9f},
                       {cx - s, cy - s * 0.9f}},
                      light);
      break;
    }
  }
}

}  // namespace hxd::contentgen
