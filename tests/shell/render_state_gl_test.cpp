/*
 * Applies the game's render state to a small test context and checks it in two ways: by reading
 * values back from OpenGL, and by drawing a square and probing the pixel at its centre. Each test
 * asks for its context before it makes a GL call, then applies the state, then looks. The expected
 * fog, clear and background colours come from the shared skyColour, while distances, light levels
 * and the projection are written out as numbers, so changing one of those in the game means
 * changing it here too.
 */
#include "shell/render_state.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "actors/game_values.h"
#include "tests/support/gl_test_context.h"

namespace hxd {
namespace {

using test::colourNear;
using test::probe;

// Set up again on a context that has drawn, the state must not reach the texture last bound:
// a font's glyph left bound by the last text would lose its mipmaps and read sharper from then on.
TEST(RenderState, SettingUpAgainLeavesTheBoundTextureAsItWas) {
  HXD_REQUIRE_GL(64, 64);
  test::applyGameRenderState();
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  test::applyGameRenderState();
  // Bound again by name, because glGetTexParameteriv reads whichever texture is bound and the
  // second set-up may have left another one there.
  glBindTexture(GL_TEXTURE_2D, name);
  GLint i = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &i);
  // GL_NEAREST_MIPMAP_LINEAR is what OpenGL gives a new texture, so finding it here shows that
  // neither set-up wrote a filter to this one.
  EXPECT_EQ(i, GL_NEAREST_MIPMAP_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &i);
  // The linear filter goes to texture 0, the default texture, which is where the set-up is meant
  // to leave it.
  EXPECT_EQ(i, GL_LINEAR);
  glDeleteTextures(1, &name);
}

TEST(RenderState, CapabilitiesAndParametersReadBack) {
  HXD_REQUIRE_GL(64, 64);
  test::applyGameRenderState();

  for (GLenum cap : {GL_TEXTURE_2D, GL_BLEND, GL_LIGHTING, GL_LIGHT0, GL_FOG, GL_COLOR_MATERIAL,
                     GL_CULL_FACE, GL_DEPTH_TEST})
    EXPECT_TRUE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;

  GLint i = 0;
  glBindTexture(GL_TEXTURE_2D, 0);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &i);
  EXPECT_EQ(i, GL_LINEAR);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &i);
  EXPECT_EQ(i, GL_LINEAR);

  const std::pair<GLenum, GLint> ints[] = {{GL_UNPACK_ALIGNMENT, 4},
                                           {GL_UNPACK_ROW_LENGTH, 0},
                                           {GL_UNPACK_SKIP_ROWS, 0},
                                           {GL_UNPACK_SKIP_PIXELS, 0},
                                           {GL_BLEND_SRC, GL_SRC_ALPHA},
                                           {GL_BLEND_DST, GL_ONE_MINUS_SRC_ALPHA},
                                           {GL_FRONT_FACE, GL_CCW},
                                           {GL_FOG_MODE, GL_LINEAR},
                                           {GL_COLOR_MATERIAL_FACE, GL_FRONT},
                                           {GL_COLOR_MATERIAL_PARAMETER, GL_AMBIENT_AND_DIFFUSE},
                                           {GL_CULL_FACE_MODE, GL_BACK},
                                           {GL_SHADE_MODEL, GL_SMOOTH},
                                           {GL_DEPTH_FUNC, GL_LESS},
                                           {GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST},
                                           {GL_POLYGON_SMOOTH_HINT, GL_FASTEST},
                                           {GL_FOG_HINT, GL_FASTEST}};
  for (auto [name, want] : ints) {
    glGetIntegerv(name, &i);
    EXPECT_EQ(i, want) << "state 0x" << std::hex << name;
  }
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &i);
  EXPECT_EQ(i, GL_MODULATE);
  GLint modes[2] = {};
  // The query writes two values, for front and back faces, so the buffer must hold two even though
  // the front one is compared.
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], GL_FILL);

  GLfloat f[4] = {};
  glGetFloatv(GL_FOG_START, f);
  EXPECT_FLOAT_EQ(f[0], 300.0f);
  glGetFloatv(GL_FOG_END, f);
  EXPECT_FLOAT_EQ(f[0], 800.0f);

  // The got column starts empty and is filled by index below, so the order of the rows must match
  // the order of the glGet calls.
  struct Vec4Case {
    const char* what;
    GLfloat got[4];
    GLfloat want[4];
  } vecs[] = {
      {"fog colour", {}, {skyColour[0], skyColour[1], skyColour[2], skyColour[3]}},
      {"clear colour", {}, {skyColour[0], skyColour[1], skyColour[2], skyColour[3]}},
      {"model ambient", {}, {0.3f, 0.3f, 0.3f, 1.0f}},
      {"light ambient", {}, {0.3f, 0.3f, 0.3f, 0.0f}},
      {"light diffuse", {}, {0.7f, 0.7f, 0.7f, 0.0f}},
      {"light position", {}, {0.0f, 0.0f, 1.0f, 0.0f}},
  };
  glGetFloatv(GL_FOG_COLOR, vecs[0].got);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, vecs[1].got);
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, vecs[2].got);
  glGetLightfv(GL_LIGHT0, GL_AMBIENT, vecs[3].got);
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, vecs[4].got);
  // OpenGL stores a light's position in eye coordinates, multiplied by the modelview matrix in
  // force when it was set. Reading back 0, 0, 1 therefore also shows that no rotation was in force
  // then. The last value of 0 makes it a directional light, shining from behind the camera along
  // its view.
  glGetLightfv(GL_LIGHT0, GL_POSITION, vecs[5].got);
  for (const auto& v : vecs)
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(v.got[k], v.want[k], 1e-4) << v.what << " [" << k << "]";
}

TEST(RenderState, ProjectionIsTheSameForEveryWindowShape) {
  // The cotangent of half the vertical view angle: 80 degrees in all, which gives about 1.192.
  const double f = 1.0 / std::tan(40.0 * M_PI / 180.0);
  const struct { int w, h; } sizes[] = {{320, 200}, {1024, 768}};
  for (auto s : sizes) {
    HXD_REQUIRE_GL(s.w, s.h);
    test::applyGameRenderState();
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    // The aspect is fixed at 1.33 and not taken from the window, so m[0] is about 0.896 for
    // 320x200 as well as for 1024x768. Only the viewport follows the window, and a wider window
    // stretches the picture.
    EXPECT_NEAR(m[0], f / 1.33, 1e-6) << s.w << "x" << s.h;
    EXPECT_NEAR(m[5], f, 1e-6);
    // The depth terms for a near plane at 1 and a far plane at 1500: 1501 / -1499 is about -1.0013
    // here, and 3000 / -1499 about -2.0013 in m[14].
    EXPECT_NEAR(m[10], (1500.0 + 1.0) / (1.0 - 1500.0), 1e-6);
    EXPECT_NEAR(m[14], 2.0 * 1500.0 * 1.0 / (1.0 - 1500.0), 1e-6);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[0], 0);
    EXPECT_EQ(vp[1], 0);
    EXPECT_EQ(vp[2], s.w);
    EXPECT_EQ(vp[3], s.h);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so this asks for an exact
    // identity.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(m[k], (k % 5 == 0) ? 1.0 : 0.0);
  }
}

// A square facing the camera at eye distance `distance`, white, with the given normal.
void drawFacingSquare(float distance, float nx, float ny, float nz) {
  // The half side grows with the distance, so the square covers the same part of the picture
  // wherever it stands: 0.5 against a visible half height of tan 40, about 0.84. The corners run
  // anticlockwise as the camera sees them; the other way round, the square would be culled.
  const float h = distance * 0.5f;
  glColor4f(1, 1, 1, 1);
  glNormal3f(nx, ny, nz);
  glBegin(GL_QUADS);
  glVertex3f(-h, -h, -distance);
  glVertex3f(h, -h, -distance);
  glVertex3f(h, h, -distance);
  glVertex3f(-h, h, -distance);
  glEnd();
}

TEST(RenderState, FogAndLightingOfAWhiteSurface) {
  const int sky[4] = {int(std::lround(skyColour[0] * 255)), int(std::lround(skyColour[1] * 255)),
                      int(std::lround(skyColour[2] * 255)), -1};
  // Light adds up to 0.3 model ambient, 0.3 light ambient and up to 0.7 diffuse. Facing the light
  // that is 1.3, cut to 1, so 255; edge-on the diffuse part is 0, so 0.6 * 255 = 153. The share of
  // surface colour left by the fog is (800 - distance) / 500: 1 at 300, 0.5 at 550, 0 at 800, and
  // held at 0 beyond. The last square, at 1200, is still inside the far plane at 1500.
  const struct {
    const char* what;
    float distance;
    float normal[3];
    std::array<int, 4> want;
  } cases[] = {
      {"near, facing the light: full bright", 300.0f, {0, 0, 1}, {255, 255, 255, -1}},
      {"near, edge-on to the light: ambient only", 200.0f, {1, 0, 0}, {153, 153, 153, -1}},
      {"half way into the fog",
       550.0f,
       {0, 0, 1},
       {(255 + sky[0]) / 2, (255 + sky[1]) / 2, 255, -1}},
      {"at the fog's end: sky", 800.0f, {0, 0, 1}, {sky[0], sky[1], sky[2], -1}},
      {"beyond the fog's end: sky", 1200.0f, {0, 0, 1}, {sky[0], sky[1], sky[2], -1}},
  };
  int n = 0;
  for (const auto& c : cases) {
    HXD_REQUIRE_GL(160, 120);
    test::applyGameRenderState();
    drawFacingSquare(c.distance, c.normal[0], c.normal[1], c.normal[2]);
    EXPECT_TRUE(colourNear(probe(80, 60), c.want)) << c.what;
    // Index 2 is the half-fog row, the one kept as a picture; a row added before it would shift
    // that.
    if (n++ == 2) test::savePicture("render_state_half_fog");
  }
}

TEST(RenderState, BackFacesAreCulled) {
  HXD_REQUIRE_GL(64, 64);
  test::applyGameRenderState();
  glColor4f(1, 0, 0, 1);
  glBegin(GL_QUADS);  // clockwise as seen from the camera
  glVertex3f(-50, -50, -100);
  glVertex3f(-50, 50, -100);
  glVertex3f(50, 50, -100);
  glVertex3f(50, -50, -100);
  glEnd();
  const int sky[4] = {int(std::lround(skyColour[0] * 255)), int(std::lround(skyColour[1] * 255)),
                      int(std::lround(skyColour[2] * 255)), -1};
  // At distance 100 the fog has not begun, so a square that was drawn would show red. The sky
  // colour here can only be the cleared background.
  EXPECT_TRUE(colourNear(probe(32, 32), {sky[0], sky[1], sky[2], -1}));
}

}  // namespace
}  // namespace hxd
