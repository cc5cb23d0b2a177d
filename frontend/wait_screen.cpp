/*
 * Puts one frame of the model on the screen and frees the model straight after the swap, so the
 * picture stays visible while nothing of it remains loaded.
 */
#include "frontend/wait_screen.h"

#include <GL/gl.h>

#include "actors/game_values.h"
#include "common/process_values.h"
#include "platform/gl_context.h"

namespace hxd {

WaitScreen waitScreen;

namespace {
constexpr const char* kWaitModelFile = "du2\\wait.du2";
constexpr uint32_t kWaitModelList = 12345333;
}  // namespace

WaitScreen::~WaitScreen() { release(); }

void WaitScreen::release() {
  if (loaded) waitModel.release();
  loaded = false;
}

void WaitScreen::show() {
  if (!loaded) {
    waitModel.load(kWaitModelFile, kWaitModelList, false);
    waitModel.compile();
    loaded = true;
  }
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glPushMatrix();
  glTranslatef(0, 0, -250);
  waitModel.draw();
  glPopMatrix();
  swapBuffers(mainDC);
  // Switched on whatever it was before, so a caller that had lighting off finds it on afterwards.
  glEnable(GL_LIGHTING);
  glClearColor(skyColour[0], skyColour[1], skyColour[2], skyColour[3]);
  if (loaded) {
    waitModel.release();
    loaded = false;
  }
}

}  // namespace hxd
