#include "assets/game_obj.h"

#include <GL/gl.h>

#include "assets/model_list.h"
#include "assets/texture_names.h"

namespace hxd {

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
  textureBase = TextureNameCounter;
  UploadTextures(data);
  compileModelList(data, listId, textureBase, {true, useFileNormals, true});
  compiled_ = true;
  TextureNameCounter += data.textureCount;
}

void GameObj::draw() const { glCallList(listId); }

void GameObj::release() {
  if (released) return;
  released = true;
  if (compiled_) glDeleteLists(listId, 1);
  compiled_ = false;
  data.clear();
}

}  // namespace hxd
