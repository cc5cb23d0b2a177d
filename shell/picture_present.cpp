#include "shell/picture_present.h"

#include <GL/gl.h>

#include "shell/picture_layout.h"

namespace hxd {
namespace {

int gTextureWidth = 0, gTextureHeight = 0;

int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

void clearRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  glScissor(x, y, w, h);
  glClear(GL_COLOR_BUFFER_BIT);
}

void clearBars(const PictureLayout& l, int dw, int dh) {
  clearRect(0, 0, l.x, dh);
  clearRect(l.x + l.width, 0, dw - l.x - l.width, dh);
  clearRect(l.x, 0, l.width, l.y);
  clearRect(l.x, l.y + l.height, l.width, dh - l.y - l.height);
}

}  // namespace

void presentPicture(const PictureLayout& l, int dw, int dh, bool again) {
  if (l.covers || dw <= 0 || dh <= 0) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  if (l.scaled) {
    glBindTexture(GL_TEXTURE_2D, kPresentTexture);
    // Power-of-two sizes, as OpenGL 1.1 wants; allocated again only when the picture outgrows it.
    const int tw = powerOfTwoAtLeast(l.renderWidth), th = powerOfTwoAtLeast(l.renderHeight);
    // The back buffer of a repaint holds no drawing: the texture still has the last one.
    again = again && tw <= gTextureWidth && th <= gTextureHeight;
    if (tw > gTextureWidth || th > gTextureHeight) {
      gTextureWidth = tw > gTextureWidth ? tw : gTextureWidth;
      gTextureHeight = th > gTextureHeight ? th : gTextureHeight;
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, gTextureWidth, gTextureHeight, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (!again) glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, l.renderWidth, l.renderHeight);

    // Only the bars: the copy covers the rest.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    clearBars(l, dw, dh);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, dw, dh);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, dw, 0, dh, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Texel centres at the edges, so the filter never reaches past what was copied.
    const float u0 = 0.5f / gTextureWidth, v0 = 0.5f / gTextureHeight;
    const float u1 = (l.renderWidth - 0.5f) / gTextureWidth;
    const float v1 = (l.renderHeight - 0.5f) / gTextureHeight;
    const float x0 = float(l.x), y0 = float(l.y);
    const float x1 = float(l.x + l.width), y1 = float(l.y + l.height);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(u0, v0);
    glVertex2f(x0, y0);
    glTexCoord2f(u1, v0);
    glVertex2f(x1, y0);
    glTexCoord2f(u1, v1);
    glVertex2f(x1, y1);
    glTexCoord2f(u0, v1);
    glVertex2f(x0, y1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  } else {
    // The frame's own clear covered the whole window in its colour: the bars become black.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    clearBars(l, dw, dh);
  }
  glPopAttrib();
  if (l.scaled) {
    // The next frame's clear need not cover more than the drawing: the rest is drawn over here.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, l.renderWidth, l.renderHeight);
  }
}

}  // namespace hxd
