/*
 * Animates two models by switching textures. Their lists are compiled without texture binds, so
 * each draw picks a frame, binds its texture and then calls the list. load must precede compile,
 * and compile the draws. Instance timers belong to the caller, while the shared timer lives in the
 * object.
 */
#include "assets/dual_animated_model.h"

#include <GL/gl.h>

#include "assets/model_list.h"
#include "assets/texture_names.h"
#include "common/process_values.h"

namespace hxd {

DualAnimatedModel::~DualAnimatedModel() {
  if (!released) release();
}

void DualAnimatedModel::load(std::string_view sharedFile, std::string_view instanceFile,
                             uint32_t instList, uint32_t shList) {
  released = false;
  ReadGameObjFile(sharedFile, sharedData);
  ReadGameObjFile(instanceFile, instanceData);
  instanceList = instList;
  sharedList = shList;
}

void DualAnimatedModel::compile() {
  released = false;
  sharedTimer = 2.0f;
  sharedFrame = 0;
  // Texture g of a model is bound as base + g + 1. With the counter at 10 and 4 instance textures,
  // those use 11 to 14 and the shared ones start at 15.
  instanceTextureBase = TextureNameCounter;
  UploadTextures(instanceData);
  compileModelList(instanceData, instanceList, instanceTextureBase, {false, false, true});
  TextureNameCounter += instanceData.textureCount;
  sharedTextureBase = TextureNameCounter;
  UploadTextures(sharedData);
  compileModelList(sharedData, sharedList, sharedTextureBase, {false, false, true});
  TextureNameCounter += sharedData.textureCount;
  compiled_ = true;
}

// A fresh state has timer 0, so its first draw already advances the frame.
void DualAnimatedModel::drawInstance(InstanceAnimState& s, int32_t n) const {
  if (s.timer <= 0) {
    s.timer = 5.0f;
    s.frame = s.frame == n - 1 ? 0 : s.frame + 1;
  } else {
    s.timer -= TimeFactor;
  }
  // With n = 4, row 2 and frame 1 bind base + 10.
  glBindTexture(GL_TEXTURE_2D, GLuint(instanceTextureBase + s.row * n + s.frame + 1));
  glCallList(instanceList);
}

void DualAnimatedModel::drawShared() {
  if (sharedTimer < 0) {
    sharedTimer = 2.0f;
    sharedFrame = sharedFrame == sharedData.textureCount - 1 ? 0 : sharedFrame + 1;
  } else {
    sharedTimer -= TimeFactor;
  }
  glBindTexture(GL_TEXTURE_2D, GLuint(sharedTextureBase + sharedFrame + 1));
  glCallList(sharedList);
}

void DualAnimatedModel::release() {
  if (released) return;
  released = true;
  // The list ids come from the caller, so they are deleted only once compile has filled them.
  if (compiled_) {
    glDeleteLists(instanceList, 1);
    glDeleteLists(sharedList, 1);
  }
  compiled_ = false;
  instanceData.clear();
  sharedData.clear();
}

}  // namespace hxd
