#include "world/draw_warmup.h"

#include <GL/gl.h>

#include "assets/model_list.h"

namespace hxd {

namespace {
// Poses a model is drawn in over the lower-left pixel: square to the screen, turned, turned and
// scaled, and flattened (the banner's pulse). The renderer fills screen-aligned rectangles its
// own way, and lit drawing under a matrix that scales, or has no inverse, takes other vertex
// programs.
enum Pose : uint32_t { kSquare = 1, kTurned = 2, kScaled = 4, kFlattened = 8 };

struct DrawState {
  uint32_t drawn;  // the ListDrawState the frame uses this for
  uint32_t poses;  // the poses met under it
  bool depth, fog, lighting, blend;
  bool equalDepthPasses = false;
};
// The switches the frame's steps make around what they draw: scenery (blended or not, the ground
// passing on equal depth after the blocks), the craft and pick-ups with their shadows, the effects
// and markers, the debris and the HUD.
constexpr DrawState kFrameStates[] = {
    {kDrawnInScenery, kTurned, true, true, true, true},
    {kDrawnInScenery, kTurned, true, true, true, false},
    {kDrawnInScenery, kTurned, true, true, true, true, true},
    {kDrawnInScenery, kTurned, true, true, true, false, true},
    {kDrawnLit, kTurned | kScaled, true, true, true, true},
    {kDrawnLitOverGround, kTurned | kScaled, false, true, true, true},
    {kDrawnOnTop, kSquare | kTurned | kScaled | kFlattened, false, false, true, true},
    {kDrawnFlat, kSquare | kTurned, false, false, false, true},
};

// The lower-left corner of the view at 250 units in front of the camera (80 degrees of view,
// aspect 1.33).
constexpr float kCornerY = -209.7f, kCornerX = -1.33f * 209.7f;

void setCap(GLenum cap, bool on) {
  if (on) glEnable(cap);
  else glDisable(cap);
}
}  // namespace

void warmDrawStates() {
  // One list of each kind is enough: the variants depend on the kind and the state, not on the
  // geometry. The smallest of each kind keeps the load short. Lists of earlier loads (the front
  // end's) are not drawn in play.
  int pick[kMaxCompiledLists];
  int picks = 0;
  for (int i = 0; i < compiledListCount(); ++i) {
    const CompiledList& l = compiledList(i);
    if (l.generation != listGeneration() || !glIsList(l.listId)) continue;
    int k = 0;
    while (k < picks &&
           (compiledList(pick[k]).kind != l.kind || compiledList(pick[k]).states != l.states))
      ++k;
    if (k == picks) pick[picks++] = i;
    else if (l.triangles < compiledList(pick[k]).triangles) pick[k] = i;
  }
  GLint box[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  for (const DrawState& s : kFrameStates) {
    setCap(GL_DEPTH_TEST, s.depth);
    setCap(GL_FOG, s.fog);
    setCap(GL_LIGHTING, s.lighting);
    setCap(GL_BLEND, s.blend);
    glDepthFunc(s.equalDepthPasses ? GL_LEQUAL : GL_LESS);
    for (uint32_t pose : {kSquare, kTurned, kScaled, kFlattened}) {
      if ((s.poses & pose) == 0) continue;
      glLoadIdentity();
      glTranslatef(kCornerX, kCornerY, -250);
      if (pose == kTurned || pose == kScaled) glRotatef(30, 0, 0, 1);
      if (pose == kScaled) glScalef(0.9f, 0.8f, 1.0f);
      if (pose == kFlattened) glScalef(0.9f, 0.9f, 0.0f);
      for (int k = 0; k < picks; ++k) {
        const CompiledList& l = compiledList(pick[k]);
        if ((l.states & s.drawn) == 0) continue;
        // A list that binds no texture is drawn with one of its own (the owners bind no other).
        if (!l.bindsOwnTextures && l.texture != 0) glBindTexture(GL_TEXTURE_2D, l.texture);
        glCallList(l.listId);
      }
    }
  }
  glPopMatrix();
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_FOG);
  glEnable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glColor3ub(255, 255, 255);
  glScissor(box[0], box[1], box[2], box[3]);
  glDisable(GL_SCISSOR_TEST);
  glFinish();
}

}  // namespace hxd
