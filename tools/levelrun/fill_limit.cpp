/*
 * Measures how long a frame takes when it does little but fill pixels: one textured quad, drawn
 * with fog, lighting and depth test on. The constructor uploads the quad's texture and the
 * destructor deletes it, so a GL context must be current throughout the quad's life.
 */
#include "tools/levelrun/fill_limit.h"

#include <GL/glu.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "common/process_values.h"
#include "platform/gl_context.h"
#include "tools/levelrun/frame_stats.h"

namespace hxd {

// The texture names are fixed, so two live quads of the same kind would share one texture.
FillQuad::FillQuad(bool mipmapped) : name_(mipmapped ? 60000 : 60001), mipmapped_(mipmapped) {
  std::vector<uint8_t> texels(256 * 256 * 3);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t((i * 37) >> 3);
  glBindTexture(GL_TEXTURE_2D, name_);
  if (mipmapped) {
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, 256, 256, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  } else {
    // The default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete and not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 256, 256, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  }
}

FillQuad::~FillQuad() { glDeleteTextures(1, &name_); }

void FillQuad::draw() const {
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_FOG);
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  glLoadIdentity();
  glBindTexture(GL_TEXTURE_2D, name_);
  // The mipmapped quad repeats its picture so that about 2^2.5 texels fall on a pixel across the
  // window, as on the ground at the game's camera; the older quad magnified four repeats.
  float repeats = 4.0f;
  if (mipmapped_) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    repeats = kTexelsPerPixel * float(viewport[2]) / 256.0f;
  }
  // Matches the quad's 800 x 600 shape, keeping texels square: 4 repeats across give 3 rows.
  const float rows = repeats * 0.75f;
  glColor3ub(255, 255, 255);
  glBegin(GL_QUADS);
  glNormal3f(0, 0, 1);
  glTexCoord2f(0, 0), glVertex3f(-400, -300, -250);
  glTexCoord2f(repeats, 0), glVertex3f(400, -300, -250);
  glTexCoord2f(repeats, rows), glVertex3f(400, 300, -250);
  glTexCoord2f(0, rows), glVertex3f(-400, 300, -250);
  glEnd();
  glPopMatrix();
}

double fillLimitMs(int frames) {
  using Clock = std::chrono::steady_clock;
  const FillQuad quad;
  FrameTimes t;
  t.reserve(size_t(frames));
  for (int f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    quad.draw();
    swapBuffers(mainDC);
    // Waits until drawing has finished; otherwise the clock could stop with work still queued.
    glFinish();
    t.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return t.median();
}

}  // namespace hxd
