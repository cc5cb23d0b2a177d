#pragma once
// Picture recipes shared by the level themes: ground, roads, walls and roofs in the colours a
// theme gives them. Every recipe is deterministic in its seed.
#include <cstdint>

#include "tools/contentgen/levels/texture_synth.h"

namespace hxd::contentgen::tex {

// Natural ground: base colour broken up by a second colour in patches, with flecks.
TexImage ground(int size, Rgb base, Rgb patch, Rgb fleck, uint32_t seed, float patchAmount = 0.6f);
// Grass with darker tufts.
TexImage grass(int size, Rgb base, uint32_t seed);
// Rock faces: strata and cracks.
TexImage rock(int size, Rgb base, Rgb dark, uint32_t seed);
// Snow: bright with faint blue hollows and sparkle.
TexImage snow(int size, uint32_t seed);
// Ice: blue-white with cracks.
TexImage ice(int size, uint32_t seed);
// Sand with wind ripples.
TexImage sand(int size, Rgb base, uint32_t seed);
// Paving slabs of `slabs` x `slabs` with joints.
TexImage paving(int size, Rgb base, Rgb joint, int slabs, uint32_t seed);
// Asphalt or concrete with stains.
TexImage tarmac(int size, Rgb base, uint32_t seed);

// Road squares, 32 x 32 units: the lane is the middle half. Straight pieces run along +x.
TexImage roadStraight(int size, Rgb surface, Rgb edge, Rgb centre, bool dashed, uint32_t seed);
TexImage roadCrossing(int size, Rgb surface, Rgb edge, Rgb mark, uint32_t seed);
// Unpaved track: two ruts along +x.
TexImage trackStraight(int size, Rgb surface, Rgb rut, uint32_t seed);
TexImage trackCrossing(int size, Rgb surface, Rgb rut, uint32_t seed);

// A facade of `floors` x `bays` windows (the texture covers floors x bays of a wall).
TexImage windows(int size, Rgb wall, Rgb glass, Rgb lit, int floors, int bays, float litChance,
                 uint32_t seed, bool bands = false);
// Glass curtain wall: mullion grid over a reflective gradient.
TexImage curtainWall(int size, Rgb glass, Rgb frame, int floors, int bays, uint32_t seed);
// Plaster or adobe wall with a few small openings.
TexImage plaster(int size, Rgb base, Rgb opening, int openings, uint32_t seed);
// Brick or stone courses.
TexImage masonry(int size, Rgb base, Rgb joint, int rows, int unitsPerRow, uint32_t seed);
// Vertical planks or logs.
TexImage timber(int size, Rgb base, bool logs, uint32_t seed);
// Corrugated or ribbed metal sheet, ribs along the texture's t axis.
TexImage corrugated(int size, Rgb base, int ribs, uint32_t seed);
// Roof tiles in rows (t runs up the slope).
TexImage roofTiles(int size, Rgb base, int rows, uint32_t seed);
// Flat roof with a border (parapet), vents and patches.
TexImage flatRoof(int size, Rgb base, Rgb border, uint32_t seed);
// Hazard stripes.
TexImage stripes(int size, Rgb a, Rgb b, int count);
// Translucent sheet (RGBA): glass, cloth or netting.
TexImage sheet(int size, Rgb colour, float alpha, Rgb frame, int frames, uint32_t seed,
               bool net = false);
// Foliage for tree crowns.
TexImage foliage(int size, Rgb base, Rgb light, uint32_t seed);
// Water with ripples.
TexImage water(int size, Rgb base, uint32_t seed);

}  // namespace hxd::contentgen::tex
