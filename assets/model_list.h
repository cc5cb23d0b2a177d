#pragma once
// Compiles a model record into a display list; the three model classes and the fonts differ
// only in these options.
#include <cstdint>

#include "assets/du2_file.h"

namespace hxd {

struct ModelListOptions {
  bool bindGroupTextures = true;  // bind textureBase + g + 1 before group g
  bool useFileNormals = false;    // else every triangle gets (0, 0, 1)
  bool useColours = true;         // per-corner colours when the model has any
};

// Replaces the contents of list `listId` (compile only). Records that passed
// validateGameObjData are drawn in full; a record without groups gives a list that only sets
// the colour.
void compileModelList(const GameObjData& data, uint32_t listId, int32_t textureBase,
                      const ModelListOptions& options);

// The render states a list is drawn under, as bits: the owner of a model says so around its
// compile (ListDrawStates), so the load builds the variants play needs and no others.
enum ListDrawState : uint32_t {
  kDrawnInScenery = 1,  // depth test, fog, lighting; blended or not; the ground on equal depth too
  kDrawnLit = 2,        // depth test, fog, lighting, blending (craft, warp flashes, the bomb)
  kDrawnLitOverGround = 4,  // fog, lighting, blending, no depth test (shadows)
  kDrawnOnTop = 8,          // lighting and blending only (effects, markers, the banner)
  kDrawnFlat = 16,          // blending only (debris, the HUD)
  kDrawnAnyhow = 31,
};
class ListDrawStates {
 public:
  explicit ListDrawStates(uint32_t states);
  ~ListDrawStates();
  ListDrawStates(const ListDrawStates&) = delete;
  ListDrawStates& operator=(const ListDrawStates&) = delete;

 private:
  uint32_t previous_;
};
// Lists compiled from now on belong to a new generation (a level load starts one).
void beginListGeneration();
uint32_t listGeneration();

// Every list compiled through compileModelList, so a level load can draw each of them once
// under each render state the frame uses (the driver builds its shader variants then, not in
// the middle of play). Fixed table; entries of deleted lists are skipped by the reader.
struct CompiledList {
  uint32_t listId = 0;
  uint32_t texture = 0;  // the model's first texture (0: none)
  bool bindsOwnTextures = false;
  bool alpha = false;     // its pictures are RGBA
  int64_t triangles = 0;  // how much drawing it once costs
  // What the driver's shaders depend on: lists with the same kind draw with the same variants.
  uint32_t kind = 0;
  uint32_t states = kDrawnAnyhow;  // ListDrawState bits
  uint32_t generation = 0;
};
constexpr int kMaxCompiledLists = 1024;
int compiledListCount();
const CompiledList& compiledList(int i);
// Sets the texture a list that binds none is drawn with (fonts keep theirs apart from the model's)
// and whether that texture is RGBA.
void setCompiledListTexture(uint32_t listId, uint32_t texture, bool alpha);
// Takes a list out of the table (its owner deleted it).
void forgetCompiledList(uint32_t listId);

}  // namespace hxd
