#pragma once
// What the pick-ups look like, shared by their models and by the HUD pictures that stand for
// them (the radar's target buttons), so the player matches a button to the thing it follows.
#include "tools/contentgen/models/paint.h"

namespace hxd::contentgen {

constexpr float kPowerCubeHalf = 9.0f;  // the power cube's half edge, the largest pick-up

enum class PickupKind { PowerCube, Ammo, Shield, PowerUp };

Rgba pickupColour(PickupKind kind);
// Paints a small emblem of the pick-up centred on (cx, cy) with the given radius (GL row order).
void paintPickupIcon(Image& img, PickupKind kind, float cx, float cy, float radius);

}  // namespace hxd::contentgen
