#pragma once
// Sizes and frame counts of the effect models, and the look of each shot kind.
#include "tools/contentgen/models/paint.h"

namespace hxd::contentgen {

constexpr int kSparkFrames = 8;
constexpr int kWarpFrames = 12;  // 3 time units each: a flash of about 0.7 s
constexpr int kImpactFrames = 4;
constexpr int kMuzzleFrames = 4;
constexpr int kFlameFrames = 4;  // both flame models: the player's steps by the enemies' count
constexpr int kSmokeFrames = 4;  // both smoke models: the heavy one steps by the light one's count
constexpr int kExplosionFrames = 8;
constexpr int kShotKinds = 6;  // 0 enemy fire, 1..5 the player's weapon levels
constexpr int kShotFramesPerKind = 4;

constexpr float kShockRadius = 12.0f;  // 120 units when the wave ends at scale 10
constexpr float kBombRadius = 30.0f;   // the smart bomb reaches 30 x its scale
constexpr float kShotHalfWidth = 7.0f, kShotHalfLength = 11.0f;
// The flame sprite lies behind the craft's tail (the nose is +y); 0 is the craft's centre.
constexpr float kFlameHalfWidth = 6.0f, kFlameNearY = -13.0f, kFlameFarY = -40.0f;

struct ShotLook {
  Rgba colour, glow;
  int bolts;      // side by side
  float width;    // half width of a bolt in texels
  float length;   // texels
  float spacing;  // texels between bolts
};

inline ShotLook shotLook(int kind) {
  switch (kind) {
    case 0: return {hex(0xff5030), hex(0xff2000), 1, 4.5f, 22, 0};
    case 1: return {hex(0xffe040), hex(0xffa000), 1, 3.0f, 30, 0};
    case 2: return {hex(0x70ff60), hex(0x20c020), 2, 2.8f, 32, 12};
    case 3: return {hex(0x60f0ff), hex(0x10a0ff), 3, 2.6f, 34, 11};
    case 4: return {hex(0xb090ff), hex(0x6030ff), 3, 3.4f, 40, 13};
    default: return {hex(0xffd0ff), hex(0xff30d0), 3, 4.2f, 46, 14};
  }
}

}  // namespace hxd::contentgen
