#include "world/draw_warmup.h"

#include <GL/gl.h>

#include <iterator>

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

// The (state, pose) pairs of kFrameStates in order, so that a warm-up can be split anywhere.
struct WarmPair {
  int state;
  uint32_t pose;
};
constexpr int kWarmPairsMax = int(std::size(kFrameStates)) * 4;
int warmPairs(WarmPair* out) {
  int n = 0;
  for (int s = 0; s < int(std::size(kFrameStates)); ++s)
    for (uint32_t pose : {kSquare, kTurned, kScaled, kFlattened})
      if (kFrameStates[s].poses & pose) out[n++] = {s, pose};
  return n;
}
}  // namespace

WarmDrawing::WarmDrawing() {
  glGetIntegerv(GL_SCISSOR_BOX, box_);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
}

WarmDrawing::~WarmDrawing() {
  glPopMatrix();
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_FOG);
  glEnable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glColor3ub(255, 255, 255);
  glScissor(box_[0], box_[1], box_[2], box_[3]);
  glDisable(GL_SCISSOR_TEST);
}

int warmDrawSteps() {
  WarmPair pairs[kWarmPairsMax];
  return warmPairs(pairs);
}

bool WarmDrawing::draw(int step, const CompiledList& l) {
  WarmPair pairs[kWarmPairsMax];
  const int n = warmPairs(pairs);
  if (step < 0 || step >= n) return false;
  const DrawState& s = kFrameStates[pairs[step].state];
  const uint32_t pose = pairs[step].pose;
  if ((l.states & s.drawn) == 0) return false;
  setCap(GL_DEPTH_TEST, s.depth);
  setCap(GL_FOG, s.fog);
  setCap(GL_LIGHTING, s.lighting);
  setCap(GL_BLEND, s.blend);
  glDepthFunc(s.equalDepthPasses ? GL_LEQUAL : GL_LESS);
  glLoadIdentity();
  glTranslatef(kCornerX, kCornerY, -250);
  if (pose == kTurned || pose == kScaled) glRotatef(30, 0, 0, 1);
  if (pose == kScaled) glScalef(0.9f, 0.8f, 1.0f);
  if (pose == kFlattened) glScalef(0.9f, 0.9f, 0.0f);
  // A list that binds no texture is drawn with one of its own (the owners bind no other).
  if (!l.bindsOwnTextures && l.texture != 0) glBindTexture(GL_TEXTURE_2D, l.texture);
  glCallList(l.listId);
  return true;
}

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
  {
    WarmDrawing drawing;
    const int steps = warmDrawSteps();
    for (int step = 0; step < steps; ++step)
      for (int k = 0; k < picks; ++k) drawing.draw(step, compiledList(pick[k]));
  }
  glFinish();
}

}  // namespace hxd
