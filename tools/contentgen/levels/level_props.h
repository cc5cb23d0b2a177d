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
float tieredBuilding(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1,
                     float height, int tiers, float step, const Paint& wall, const Paint& roof);
// A house: walls to `eaves` and a gable roof `rise` higher (ridge along the longer side).
float gableHouse(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float eaves,
                 float rise, const Paint& wall, const Paint& roof, const Paint& gable,
                 float overhang = 2);
// A house with a hip roof.
float hipHouse(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float eaves,
               float rise, const Paint& wall, const Paint& roof, float overhang = 2);
// A round tower or tank (n sides) of radius r.
float roundTower(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, int n,
                 const Paint& wall, const Paint& roof);
// A conifer: trunk (into `trunkSink`) and stacked cones (into `crownSink`), `height` tall, crown
// radius r.
void conifer(LevelBuild& b, ModelSink& trunkSink, ModelSink& crownSink, float cx, float cy, float r,
             float height, const Paint& trunk, const Paint& crown, int tiers = 2);
// A broadleaf tree: trunk and a rounded crown.
void roundTree(LevelBuild& b, ModelSink& trunkSink, ModelSink& crownSink, float cx, float cy,
               float r, float height, const Paint& trunk, const Paint& crown);
// A palm: a leaning trunk and a star of fronds.
void palm(LevelBuild& b, ModelSink& trunkSink, ModelSink& crownSink, float cx, float cy,
          float height, const Paint& trunk, const Paint& fronds, uint32_t seed);
// A mound filling a rectangle: a hill or mountain of `peak` height over the ground, its surface
// coloured by `colour`(height fraction 0..1); the cells where it rises more than a few units are
// walls. `n` x `n` quads.
void mound(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float peak,
           const Paint& paint, const std::function<Rgb(float)>& colour, uint32_t seed, int n = 6);
// A rock: an irregular frustum of `n` sides over a disc of radius r.
void rock(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& side,
          const Paint& top, uint32_t seed);

// A hangar or barn: end walls and a rounded roof (n segments) along x (alongX) or y.
float hangar(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float wallH,
             float roofH, bool alongX, const Paint& wall, const Paint& roof, int n = 5);
// A factory hall with a sawtooth roof of `teeth` north lights along x.
float sawtoothHall(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1,
                   float height, int teeth, const Paint& wall, const Paint& roof,
                   const Paint& glass);
// Storeys with wide hip roofs at every level (a pagoda when there are several).
float pagoda(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, int floors,
             float floorH, const Paint& wall, const Paint& roof, float overhang);
// A box with a dome on top.
float domed(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float height,
            const Paint& wall, const Paint& roof, const Paint& dome);

// A bridge deck spanning from (x0, y0) to (x1, y1) at height z above the ground, `thick` deep,
// with railings; it leaves the ground beneath open. Drawn into an upper block.
void bridgeDeck(LevelBuild& b, ModelSink& s, float x0, float y0, float x1, float y1, float z,
                float thick, const Paint& deck, const Paint& side);
// A mast with a lamp head: a thin box of `r` half-width from the ground at (cx, cy) to `height`.
void mast(LevelBuild& b, ModelSink& s, float cx, float cy, float r, float height, const Paint& pole,
          const Paint& head, float headR);

}  // namespace hxd::contentgen
