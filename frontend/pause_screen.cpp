/*
 * Copies the back buffer into memory and draws it again at half brightness under a centred label.
 * capture() has to run before draw() can show a picture; without one, draw() leaves a cleared
 * screen with the label. Both need a current GL context, while release() only frees memory.
 */
#include "frontend/pause_screen.h"

#include <GL/gl.h>

#include "world/world.h"

namespace hxd {

PauseScreen pauseScreen;

namespace {
constexpr const char* kPausedLabel = "PAUSED";
constexpr float kLabelSpacing = 30.0f;
constexpr float kLabelDistance = -285.0f;  // where the HUD draws, in front of the eye
}  // namespace

void PauseScreen::capture() {
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  width_ = viewport[2] > 0 ? viewport[2] : 0;
  height_ = viewport[3] > 0 ? viewport[3] : 0;
  pixels_.resize(size_t(width_) * size_t(height_) * 4);
  if (pixels_.empty()) return;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Read before the swap, as a swap leaves the back buffer's contents undefined.
  glReadBuffer(GL_BACK);
  glReadPixels(viewport[0], viewport[1], width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels_.data());
}

void PauseScreen::draw() {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  // Pixels from glDrawPixels pass through texturing, fog and blending like other fragments, so
  // these would alter the picture.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (captured()) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // With both matrices at identity this is the lower left corner of the viewport.
    glRasterPos2f(-1.0f, -1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Dimmed, so that the label stands out.
    glPixelTransferf(GL_RED_SCALE, 0.5f);
    glPixelTransferf(GL_GREEN_SCALE, 0.5f);
    glPixelTransferf(GL_BLUE_SCALE, 0.5f);
    glDrawPixels(width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    glPixelTransferf(GL_RED_SCALE, 1.0f);
    glPixelTransferf(GL_GREEN_SCALE, 1.0f);
    glPixelTransferf(GL_BLUE_SCALE, 1.0f);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  }
  glPopAttrib();

  // The caller's state is back here, so texturing and blending for the font are as the caller set
  // them.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  glPushMatrix();
  glLoadIdentity();
  const float width = float(world.gameFont.countGlyphs(kPausedLabel)) * kLabelSpacing;
  // Six glyphs are 180 wide, so the text starts at -90 + 15 = -75.
  glTranslatef(-0.5f * width + 0.5f * kLabelSpacing, 0, kLabelDistance);
  world.gameFont.drawText(kPausedLabel, kLabelSpacing);
  glPopMatrix();
  glPopAttrib();
}

void PauseScreen::release() {
  pixels_.clear();
  // clear() alone would keep the memory reserved.
  pixels_.shrink_to_fit();
  width_ = height_ = 0;
}

}  // namespace hxd
