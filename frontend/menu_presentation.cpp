// How a menu frame looks: the two turning backdrops, the tubes, the title, the level carousel
// and the menu's lines of text.
#include <GL/gl.h>

#include <algorithm>

#include "common/process_values.h"
#include "frontend/front_end.h"

namespace hxd {

namespace {
constexpr float kAnimStep = 3.0f;  // time units per frame of the inner backdrop's texture
}  // namespace

void FrontEnd::drawMenuFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  glPushMatrix();

  spinAngle += TimeFactor * 0.05f;
  if (spinAngle > 360.0f) spinAngle -= 360.0f;

  glPushMatrix();
  glRotatef(spinAngle, 0, 1, 0);
  backdropA2.draw();
  glPopMatrix();

  bool advance = false;
  if (animTimer < 0) {
    advance = true;
    animTimer = kAnimStep;
  } else {
    animTimer -= TimeFactor;
  }
  glPushMatrix();
  glRotatef(4.0f * spinAngle, 0, 1, 0);
  backdropA1.drawCycling(advance);
  glPopMatrix();

  glEnable(GL_LIGHTING);
  glTranslatef(0, 0, -300);
  drawTubes();

  glPushMatrix();
  glTranslatef(0, 155, 0);
  titleModel.draw();
  glPopMatrix();

  drawScreen(screen);

  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_FOG);
}

void FrontEnd::drawTubes() {
  for (BackdropTube& t : tubes) updateTube(t, TimeFactor);
  glEnable(GL_DEPTH_TEST);
  for (const BackdropTube& t : tubes) {
    glPushMatrix();
    glTranslatef(t.x, t.y, t.z);
    glRotatef(t.angleX, 1, 0, 0);
    glRotatef(t.angleY, 0, 1, 0);
    glRotatef(t.angleZ, 0, 0, 1);
    tubeModels[t.model].draw();
    glPopMatrix();
  }
  // The title and the texts lie over the tubes.
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
}

void FrontEnd::turnCarousel() {
  if (!carouselTurning) return;
  // Each step stops on the level's angle instead of passing it: the angle of level 1 lying past
  // 360 (or that of level 10 below 0) would make the range step below move the target a whole
  // turn away, so that the next turn went the long way round and stopped on the wrong picture.
  if (carouselDown && carouselAngle > carouselTarget) {
    carouselAngle = std::max(carouselTarget, carouselAngle - 2.0f * TimeFactor);
  } else if (!carouselDown && carouselAngle < carouselTarget) {
    carouselAngle = std::min(carouselTarget, carouselAngle + 2.0f * TimeFactor);
  } else {
    carouselTurning = false;
  }
}

void FrontEnd::drawCarousel() {
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glPushMatrix();
  glTranslatef(0, -5, -40);
  glRotatef(carouselAngle, 0, 1, 0);
  carouselModel.draw();
  carouselOverlay.draw();
  glPopMatrix();
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
}

void FrontEnd::keepCarouselInRange() {
  if (carouselTarget > 360.0f) carouselTarget -= 360.0f;
  if (carouselTarget < 0.0f) carouselTarget += 360.0f;
  // The target follows the angle round, the angle itself is left as it is.
  if (carouselAngle > 360.0f) carouselTarget -= 360.0f;
  if (carouselAngle < 0.0f) carouselTarget += 360.0f;
}

void FrontEnd::drawMenuText(float x, float y, float z, const char* text, int32_t size) {
  const int32_t w = menuFont.countGlyphs(text);
  const float offset = float(w) * 0.5f * float(size) - float(size / 2);
  glPushMatrix();
  if (text[0] == '[') {
    if (pulseScale < 1.0f) pulseDir = 1;
    else if (pulseScale > 1.3f) pulseDir = -1;
    pulseScale += float(pulseDir) * TimeFactor * 0.02f;
    // The line pulses about its own middle: grown about the origin, as it once was, the top item
    // rose into the title above it.
    const float middle = y + float(size) * 0.5f;
    glTranslatef(0, middle, 0);
    glScalef(pulseScale, pulseScale, 0);
    glTranslatef(x - offset, -float(size) * 0.5f, z);
  } else {
    glTranslatef(x - offset, y, z);
  }
  menuFont.drawText(text, float(size));
  glPopMatrix();
}

}  // namespace hxd
