/*
 * Draws a model with one texture at a time by binding a name and calling the model's display list.
 * load() and then compile() must run before a draw, since they set the first name and build the
 * list. One-shot and looping state lives with the caller, so several objects can share a model.
 */
#include "assets/animated_model.h"

#include <GL/gl.h>

#include "assets/model_list.h"
#include "assets/texture_names.h"
#include "common/c_random.h"
#include "common/process_values.h"

namespace hxd {

AnimatedModel::~AnimatedModel() {
  if (!released) release();
}

void AnimatedModel::load(std::string_view file, uint32_t list) {
  released = false;
  ReadGameObjFile(file, data);
  frameIndex = 0;
  listId = list;
}

void AnimatedModel::compile() {
  released = false;
  // Frame i has the name textureBase + 1 + i: with a base of 40, three frames are 41 to 43. The
  // base must be read before the counter moves past them.
  textureBase = TextureNameCounter;
  UploadTextures(data);
  compileModelList(data, listId, textureBase, {false, false, true});
  compiled_ = true;
  TextureNameCounter += data.textureCount;
}

void AnimatedModel::show(int32_t name) const {
  glBindTexture(GL_TEXTURE_2D, GLuint(name));
  glCallList(listId);
}

void AnimatedModel::drawFrame(int32_t frame) const { show(textureBase + frame + 1); }

void AnimatedModel::drawCycling(bool advance) {
  if (advance) frameIndex = frameIndex == data.textureCount - 1 ? 0 : frameIndex + 1;
  show(textureBase + frameIndex + 1);
}

void AnimatedModel::drawRandomFrame() const {
  if (data.textureCount <= 0) return;
  show(textureBase + nextRandom() % data.textureCount + 1);
}

void AnimatedModel::drawWithTexture(int32_t name) const { show(name); }

void AnimatedModel::drawOneShot(FrameAnimState& s) const {
  if (s.restart == 1) {
    s.currentName = textureBase + 1;
    s.restart = 0;
    s.timer = 3.0f;
  }
  if (s.timer < 0) {
    s.timer = 3.0f;
    // When the last frame's time is up only active is cleared; that frame is still drawn in this
    // call.
    if (s.currentName < textureBase + data.textureCount) ++s.currentName;
    else s.active = 0;
  }
  s.timer -= TimeFactor;
  show(s.currentName);
}

void AnimatedModel::drawLoop(FrameAnimState& s) const {
  if (s.timer <= 5.0f) {
    s.timer += TimeFactor;
  } else {
    if (s.restart) {
      // A model without frames has no random start; it keeps its first name.
      int32_t r = data.textureCount > 0 ? nextRandom() % data.textureCount : 0;
      // The step below runs in the same call, so the first frame shown is the one after r.
      s.currentName = textureBase + 1 + r;
      s.restart = 0;
    }
    s.timer = 0;
    if (s.currentName < textureBase + data.textureCount) ++s.currentName;
    else s.currentName = textureBase + 1;
  }
  show(s.currentName);
}

void AnimatedModel::release() {
  if (released) return;
  released = true;
  // Without compile() this model has built no list, and deleting listId could take another's.
  if (compiled_) glDeleteLists(listId, 1);
  compiled_ = false;
  data.clear();
}

}  // namespace hxd
