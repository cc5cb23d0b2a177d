#include "shell/render_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "actors/game_values.h"
#include "shell/picture_layout.h"

namespace hxd {
namespace {

PictureConfig gConfig;
PictureLayout gLayout;
int gDrawableWidth = 0, gDrawableHeight = 0;

}  // namespace

void InitRenderState() {
  // Only the default texture gets linear minification: the game's own textures are separate
  // objects and keep the mipmapping default, so their mipmaps take effect. On a context that has
  // drawn already, whatever texture is bound (a glyph of the last text drawn) must not take it.
  glBindTexture(GL_TEXTURE_2D, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);

  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

  glFrontFace(GL_CCW);

  glEnable(GL_LIGHTING);
  const GLfloat modelAmbient[] = {0.3f, 0.3f, 0.3f, 1.0f};
  const GLfloat lightAmbient[] = {0.3f, 0.3f, 0.3f, 0.0f};
  const GLfloat lightDiffuse[] = {0.7f, 0.7f, 0.7f, 0.0f};
  const GLfloat lightPosition[] = {0.0f, 0.0f, 1.0f, 0.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
  glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
  // Given under an identity model-view, the light stays fixed to the camera.
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
  glPopMatrix();
  glEnable(GL_LIGHT0);

  glEnable(GL_FOG);
  glFogf(GL_FOG_START, kFogStart);
  glFogf(GL_FOG_END, kFogEnd);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogfv(GL_FOG_COLOR, skyColour);

  glPolygonMode(GL_FRONT, GL_FILL);

  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);

  glClearColor(skyColour[0], skyColour[1], skyColour[2], skyColour[3]);

  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glDepthFunc(GL_LESS);

  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_FASTEST);
  glHint(GL_FOG_HINT, GL_FASTEST);
}

void updateProjection(int clientWidth, int clientHeight) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (!gConfig.fitted) {
    gluPerspective(kFieldOfViewY, kAspectRatio, kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, clientWidth, clientHeight);
    gLayout = pictureLayout(gConfig, clientWidth, clientHeight);
  } else {
    gLayout = pictureLayout(gConfig, clientWidth, clientHeight);
    gluPerspective(kFieldOfViewY, gLayout.aspect, kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A scaled picture is drawn at the lower left corner and copied into its place at the swap.
    if (gLayout.scaled) {
      glViewport(0, 0, gLayout.renderWidth, gLayout.renderHeight);
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, gLayout.renderWidth, gLayout.renderHeight);
    } else {
      glViewport(gLayout.x, gLayout.y, gLayout.width, gLayout.height);
      glDisable(GL_SCISSOR_TEST);
    }
  }
  gDrawableWidth = clientWidth;
  gDrawableHeight = clientHeight;
}

void setPictureConfig(const PictureConfig& config) { gConfig = config; }

const PictureLayout& currentPictureLayout() { return gLayout; }

void currentDrawableSize(int& width, int& height) {
  width = gDrawableWidth;
  height = gDrawableHeight;
}

}  // namespace hxd
