#pragma once
// One level being generated: its plan, pictures and model sinks, the shared model builders
// (land, road, the rim and the country beyond it) and the step that writes the files the
// catalogue names.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/contentgen/generator.h"
#include "tools/contentgen/levels/level_plan.h"
#include "world/level_catalogue.h"

namespace hxd::contentgen {

// A rectangle of free ground quads to build on, in world units, and which sides face a road.
struct Parcel {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool roadW = false, roadE = false, roadS = false, roadN = false;  // -x, +x, -y, +y
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  float cx() const { return (x0 + x1) / 2; }
  float cy() const { return (y0 + y1) / 2; }
};

struct LevelBuild {
  explicit LevelBuild(int level);

  int level;
  const LevelCatalogueEntry& entry;
  LevelPlan plan;
  LevelRng rng;
  TextureLibrary lib;
  std::unique_ptr<ModelSink> land, road, edge;
  std::vector<std::unique_ptr<ModelSink>> lower, upper;

  // Creates the sinks: land, road and edge with their texture sizes, lower and upper blocks with
  // theirs; `upperAlpha` lists the upper blocks made of RGBA pictures (translucent parts).
  void makeSinks(int landSize, int roadSize, int edgeSize, int lowerSize, int upperSize,
                 const std::vector<int>& upperAlpha = {}, int alphaSize = 64);
  // The lower block of the district holding (x, y): the field is cut into as many districts as
  // the level has lower blocks (`reserved` last ones excluded).
  ModelSink& lowerAt(float x, float y, int reserved = 0);
  ModelSink& upperAt(float x, float y, int first, int count);

  // Free ground split into parcels of minQuads..maxQuads ground quads a side where there is room
  // (random sizes).
  std::vector<Parcel> parcels(int maxQuads, int minQuads = 1);
};

// Lattice lines from `first` to `last` (inclusive ends kept) with steps of minStep..maxStep.
std::vector<int> pickLines(LevelRng& rng, int first, int last, int minStep, int maxStep);
// Lanes along the given rows and columns, each run between neighbouring crossings dropped with
// probability `drop`; then stubs and detached parts are removed.
void gridNetwork(LevelBuild& b, const std::vector<int>& rows, const std::vector<int>& cols,
                 float drop);
// Marks every ground quad of the parcel with a land kind.
void paintParcel(LevelBuild& b, const Parcel& p, uint8_t kind);

// Land: every ground quad that is no road and no rim, painted by plan.groundKind, with vertex
// colours from `tint` darkened next to walls.
void buildLand(LevelBuild& b, const std::vector<Paint>& kinds,
               const std::function<Rgb(float, float)>& tint);

// Road quads: junction squares and lane segments (textures drawn along +x; the kit turns them
// for lanes along y).
void buildRoads(LevelBuild& b, const Paint& straight, const Paint& crossing, Rgb tint);

// The rim and the country beyond: a ring from the rim's inner face out to 800 units past the
// field, rising so that every line of sight from the field meets it.
struct RimStyle {
  // Height of the ring at distance d (world units) outside the rim's inner face, at perimeter
  // position t (0..1 around the field).
  std::function<float(float d, float t)> height;
  std::function<Rgb(float d, float t)> colour;
  Paint face;            // the inner face (d = 0)
  Paint slope;           // everything beyond
  float faceDepth = 24;  // how far below the ground the face starts
};
void buildRim(LevelBuild& b, const RimStyle& style);

// Perimeter helpers for placing things on the ring: the point at distance d outside the rim's
// inner face at perimeter position t (0..1), and the outward direction there.
V3 rimPoint(float d, float t);
V3 rimOutward(float t);

// Drops the lower blocks' faces no camera above the field can see (inside a box, under the
// ground, turned down), merges the ground, then drops the land quads a building still covers
// whole; the upper blocks may be see-through and are left whole.
void dropHiddenLowerFaces(LevelBuild& b);

// Merges the level's land and roads into large rectangles of few triangles.
void mergeLevelGround(LevelBuild& b);
// Makes the images and models, checks the maps against the lane rules and writes every file of
// the level. False (with the reasons on standard error) when a rule fails or a write fails.
bool writeLevel(const GeneratorContext& ctx, LevelBuild& b);
// Builds level `level` with `design` and writes it; a fault in the design is reported, not thrown.
bool generateLevel(const GeneratorContext& ctx, int level, void (*design)(LevelBuild&));

}  // namespace hxd::contentgen
