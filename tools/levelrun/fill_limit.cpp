#include "tools/levelrun/fill_limit.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "common/process_values.h"
#include "platform/gl_context.h"
#include "tools/levelrun/frame_stats.h"

namespace hxd {

double fillLimitMs(int frames) {
  using Clock = std::chrono::steady_clock;
  std::vector<uint8_t> texels(256 * 256 * 3);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t((i * 37) >> 3);
  const GLuint name = 60000;
  glBindTexture(GL_TEXTURE_2D, name);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, 256, 256, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
  FrameTimes t;
  t.reserve(size_t(frames));
  for (int f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_FOG);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, name);
    glColor3ub(255, 255, 255);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0), glVertex3f(-400, -300, -250);
    glTexCoord2f(4, 0), glVertex3f(400, -300, -250);
    glTexCoord2f(4, 4), glVertex3f(400, 300, -250);
    glTexCoord2f(0, 4), glVertex3f(-400, 300, -250);
    glEnd();
    glPopMatrix();
    swapBuffers(mainDC);
    glFinish();
    t.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  GLuint n = name;
  glDeleteTextures(1, &n);
  return t.median();
}

}  // namespace hxd
