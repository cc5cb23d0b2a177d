#pragma once
// Buildings and other standing things shared by the level designs. Each marks the cells it
// stands on as wall (one cell beyond its walls, so a craft stops just short of them) and draws
// itself into the given sink, from a little below the lowest ground under it.
#include "tools/contentgen/levels/level_build.h"

namespace hxd::contentgen {

// Wall cells for a footprint: the rectangle plus one cell of margin.
void markFootprint(LevelBuild& b, float x0, float y0, float x1, float y1);

// Ground under a footprint and where walls start (a little below it).
float footOf(const LevelBuild& b, float x0, float y0, float x1, float y1);

// A box building of `height` above the highest ground under it. Returns the roof height.
float boxBuilding(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float height,
                  const Paint& wall, const Paint& roof);
// A tower of stacked boxes, each tier inset by `step`.
float tieredBuilding(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float height, int tiers,
                     float step, const Paint& wall, const Paint& roof);
// A house: walls to `eaves` and a gable roof `rise` higher (ridge along the longer side).
float gableHouse(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float eaves, float rise,
                 const Paint& wall, const Paint& roof, const Paint& gable, float overhang = 2);
// A house with a hip roof.
float hipHouse(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float eaves, float rise,
               const Paint& wall, const Paint& roof, float overhang = 2);
// A round tower or tank (n sides) of radius r.
float roundTower(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, int n, const Paint& wall,
                 const Paint& roof);
// A conifer: trunk and stacked cones, `height` tall, crown radius r.
void conifer(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& trunk,
             const Paint& crown, int tiers = 2);
// A broadleaf tree or palm: trunk and a dome or cone crown.
void roundTree(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& trunk,
               const Paint& crown);
// A rock: an irregular frustum of `n` sides over a disc of radius r.
void rock(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& side,
          const Paint& top, uint32_t seed);

// A bridge deck spanning from (x0, y0) to (x1, y1) at height z above the ground, `thick` deep,
// with railings; it leaves the ground beneath open. Drawn into an upper block.
void bridgeDeck(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float z, float thick,
                const Paint& deck, const Paint& side);
// A mast with a lamp head: a thin box of `r` half-width from the ground at (cx, cy) to `height`.
void mast(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& pole, const Paint& head,
          float headR);

}  // namespace hxd::contentgen
