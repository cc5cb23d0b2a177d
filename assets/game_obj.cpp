/*
 * Loads a model, uploads its textures and compiles a display list that draw replays. load comes
 * before compile and compile before draw; release drops the list and the data, and repeating it
 * does nothing.
 */
#include "assets/game_obj.h"

#include <GL/gl.h>

#include "assets/model_list.h"
#include "assets/texture_names.h"

namespace hxd {

bool drawsOpaque(const GameObjData& d) {
  if (d.textureCount <= 0 || d.imageBytes() == 0 ||
      d.textureImages.size() != d.imageBytes() * size_t(d.textureCount))
    return false;
  if (!d.hasAlpha) return true;
  // Alpha is the fourth byte of each RGBA texel, at 3, 7, 11 and so on.
  for (size_t i = 3; i < d.textureImages.size(); i += 4)
    if (d.textureImages[i] != 255) return false;
  return true;
}

GameObj::~GameObj() {
  if (!released) release();
}

void GameObj::load(std::string_view file, uint32_t list, bool fileNormals) {
  released = false;
  ReadGameObjFile(file, data);
  listId = list;
  useFileNormals = fileNormals;
}

void GameObj::compile() {
  released = false;
  // Taken before the counter moves on, because the list binds textureBase + g + 1 for group g.
  textureBase = TextureNameCounter;
  UploadTextures(data);
  compileModelList(data, listId, textureBase, {true, useFileNormals, true});
  compiled_ = true;
  opaque = drawsOpaque(data);
  TextureNameCounter += data.textureCount;
}

void GameObj::draw() const { glCallList(listId); }

void GameObj::release() {
  if (released) return;
  released = true;
  if (compiled_) glDeleteLists(listId, 1);
  compiled_ = false;
  opaque = false;
  data.clear();
}

}  // namespace hxd
