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

}  // namespace hxd
