// Display-list models and their textures, checked by read-back: list names, texture contents,
// bound names and probed pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "assets/animated_model.h"
#include "assets/dual_animated_model.h"
#include "assets/game_obj.h"
#include "assets/model_builder.h"
#include "assets/texture_names.h"
#include "common/c_random.h"
#include "common/process_values.h"
#include "support/asset_fixtures.h"
#include "tests/support/gl_test_context.h"

namespace hxd {
namespace {

using test::colourNear;
using test::frameColour;
using test::frameQuad;
using test::probe;

GLint boundTexture() {
  GLint n = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &n);
  return n;
}

std::array<int, 3> firstTexel(GLuint name) {
  uint8_t px[16 * 16 * 4] = {};
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, px);
  return {px[0], px[1], px[2]};
}

std::array<int, 3> rgb(std::array<uint8_t, 3> c) { return {c[0], c[1], c[2]}; }

std::array<int, 4> scaled(std::array<uint8_t, 3> c, float f) {
  return {int(c[0] * f + 0.5f), int(c[1] * f + 0.5f), int(c[2] * f + 0.5f), -1};
}

// Model-view placing z = 0 two units in front of the camera.
void inFront() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -2);
}

class ModelsGl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::glContext(160, 120))
      GTEST_SKIP() << "no GL context: " << test::glUnavailableReason();
    test::applyGameRenderState();
    TimeFactor = 1.0f;
    TextureNameCounter = 0;
    dir = test::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string model(const std::string& name, const GameObjData& d) {
    return test::writeModel(dir, name, d);
  }
  std::filesystem::path dir;
};

TEST_F(ModelsGl, CounterHandsOutConsecutiveNames) {
  GameObj a, b, c;
  a.load(model("a.du2", frameQuad(2)), 11, false);
  b.load(model("b.du2", frameQuad(0)), 12, false);
  c.load(model("c.du2", frameQuad(5)), 13, false);
  a.compile();
  b.compile();
  c.compile();
  EXPECT_EQ(a.textureBase, 0);
  EXPECT_EQ(b.textureBase, 2);
  EXPECT_EQ(c.textureBase, 2);
  EXPECT_EQ(TextureNameCounter, 7);
  // Names 1-2 hold a's images, 3-7 c's.
  for (int g = 0; g < 2; ++g)
    EXPECT_EQ(firstTexel(GLuint(1 + g)), rgb(frameColour(g))) << "a " << g;
  for (int g = 0; g < 5; ++g)
    EXPECT_EQ(firstTexel(GLuint(3 + g)), rgb(frameColour(g))) << "c " << g;
  for (GLuint list : {11u, 12u, 13u}) EXPECT_TRUE(glIsList(list)) << list;

  a.release();
  EXPECT_TRUE(a.released);
  EXPECT_FALSE(glIsList(11));
  EXPECT_TRUE(a.data.vertices.empty());
  a.release();  // harmless
  EXPECT_TRUE(glIsList(12)) << "a second release deletes nothing of anyone else";

  // Loading after a release works, and the textures are replaced under the counter's names.
  TextureNameCounter = 0;
  a.load(model("a2.du2", frameQuad(1)), 11, false);
  EXPECT_FALSE(a.released);
  a.compile();
  EXPECT_TRUE(glIsList(11));
  EXPECT_EQ(TextureNameCounter, 1);
}

TEST_F(ModelsGl, TexturedQuadIsLitAsTheGameLightsIt) {
  // Colour section: every corner red, so red x texture. Normals from the file: one quad facing
  // the light, one seen edge-on by it.
  GameObjData plain = frameQuad(1);
  GameObjData red = frameQuad(1);
  red.colours = {1, 0, 0};
  red.faceColourIndices.assign(6, 0);
  GameObjData edgeOn = frameQuad(1);
  edgeOn.faceNormals = {1, 0, 0, 1, 0, 0};
  GameObjData whiteTexels = frameQuad(1);
  std::fill(whiteTexels.textureImages.begin(), whiteTexels.textureImages.end(), 255);

  struct Case {
    const char* name;
    const GameObjData* data;
    bool fileNormals;
    std::array<int, 4> want;
  };
  auto c0 = frameColour(0);
  const Case cases[] = {
      {"ends after its images: white corners", &plain, true, scaled(c0, 1)},
      {"red corners", &red, true, {c0[0], 0, 0, -1}},
      {"edge-on file normal gets ambient only", &edgeOn, true, scaled(c0, 0.6f)},
      {"file normals ignored: faces the light", &edgeOn, false, scaled(c0, 1)},
      {"white untextured surface at full brightness", &whiteTexels, true, {255, 255, 255, -1}},
  };
  for (const Case& c : cases) {
    test::applyGameRenderState();
    GameObj m;
    m.load(model("m.du2", *c.data), 21, c.fileNormals);
    m.compile();
    inFront();
    m.draw();
    EXPECT_TRUE(colourNear(probe(80, 60), c.want, 3)) << c.name;
    m.release();
  }
  test::savePicture("assets_quad_white_texels");
}

TEST_F(ModelsGl, FaceIndicesSelectWholeVertices) {
  // Vertices 0-3 lie far off screen; the triangle uses vertices 4, 5, 6 (indices stored as floats).
  GameObjData d = frameQuad(1);
  d.vertices = {-50, -50, 0, -51, -50, 0, -50, -51, 0, -52, -52, 0,  //
                -1,  -1,  0, 1,   -1,  0, 0,   1,   0};
  d.faceVertexIndices = {4, 5, 6};
  d.faceTexCoordIndices = {0, 1, 2};
  d.faceNormals = {0, 0, 1};
  d.groupTriangleCounts = {1};
  GameObj m;
  m.load(model("idx.du2", d), 22, false);
  m.compile();
  inFront();
  m.draw();
  EXPECT_TRUE(colourNear(probe(80, 55), scaled(frameColour(0), 1), 3));
  // A model without groups only sets the colour: nothing appears.
  test::applyGameRenderState();
  auto sky = probe(5, 5);
  GameObj empty;
  empty.load(model("empty.du2", frameQuad(0)), 23, false);
  empty.compile();
  inFront();
  empty.draw();
  EXPECT_TRUE(colourNear(probe(80, 60), sky, 0));
}

TEST_F(ModelsGl, AnimatedModelBindsItsFrames) {
  TextureNameCounter = 30;
  AnimatedModel m;
  m.load(model("anim.du2", frameQuad(4)), 31);
  m.compile();
  EXPECT_EQ(m.textureBase, 30);
  EXPECT_EQ(TextureNameCounter, 34);

  m.drawFrame(2);
  EXPECT_EQ(boundTexture(), 33);
  std::vector<int> frames;
  for (int i = 0; i < 5; ++i) {
    m.drawCycling(true);
    frames.push_back(boundTexture() - 31);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 1}));
  m.drawCycling(false);
  m.drawCycling(false);
  EXPECT_EQ(boundTexture(), 32);
  m.drawWithTexture(999);
  EXPECT_EQ(boundTexture(), 999);

  seedRandom(77);
  int want = nextRandom() % 4;
  seedRandom(77);
  m.drawRandomFrame();
  EXPECT_EQ(boundTexture(), 31 + want);

  // The list binds nothing itself: the frame bound before the call is what shows.
  test::applyGameRenderState();
  inFront();
  m.drawFrame(3);
  EXPECT_TRUE(colourNear(probe(80, 60), scaled(frameColour(3), 1), 3));
}

TEST_F(ModelsGl, RandomFrameOfAModelWithoutTexturesDrawsNothing) {
  AnimatedModel m;
  m.load(model("none.du2", frameQuad(0)), 32);
  m.compile();
  glBindTexture(GL_TEXTURE_2D, 5);
  seedRandom(1);
  m.drawRandomFrame();
  EXPECT_EQ(boundTexture(), 5);
  EXPECT_EQ(randomSeed(), 1u) << "no random number taken";
  FrameAnimState s{0, 1, 6.0f, 1};
  m.drawLoop(s);  // no division by zero frames
}

TEST_F(ModelsGl, OneShotPlaysEachFrameOnceWhateverTheNames) {
  for (int32_t base : {40, 200}) {  // names above 127 play the same way
    TextureNameCounter = base;
    AnimatedModel m;
    m.load(model("shot.du2", frameQuad(3)), 33);
    m.compile();
    FrameAnimState s;
    s.restart = 1;
    s.active = 1;
    std::vector<int> shown;  // one entry per frame shown
    int calls = 0;
    while (s.active && calls < 100) {
      m.drawOneShot(s);
      ++calls;
      if (shown.empty() || shown.back() != boundTexture()) shown.push_back(boundTexture());
    }
    EXPECT_EQ(shown, (std::vector<int>{base + 1, base + 2, base + 3})) << base;
    EXPECT_EQ(boundTexture(), base + 3) << "the last call still draws the last frame";
    // At one time unit per call: restart + 3 more calls per frame, then the closing call.
    EXPECT_EQ(calls, 13) << base;
    EXPECT_EQ(s.restart, 0);
  }
}

TEST_F(ModelsGl, LoopStartsAtARandomFrameAndWraps) {
  TextureNameCounter = 50;
  AnimatedModel m;
  m.load(model("loop.du2", frameQuad(4)), 34);
  m.compile();
  seedRandom(4242);
  int r = nextRandom() % 4;
  seedRandom(4242);
  FrameAnimState s;
  s.restart = 1;
  s.timer = 0;
  std::vector<int> names;
  for (int i = 0; i < 35; ++i) {
    m.drawLoop(s);
    names.push_back(boundTexture());
  }
  // Timer 0 climbs past 5 over six calls; the seventh picks the random frame and steps once.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(names[size_t(i)], 0) << i;
  int first = 51 + r;
  int start = first < 54 ? first + 1 : 51;
  // From then on one step every seventh call, wrapping from 54 to 51.
  for (int k = 0; k < 5; ++k) {
    size_t at = size_t(6 + 7 * k);
    EXPECT_EQ(names[at], 51 + (start - 51 + k) % 4) << k;
    if (k > 0) {
      EXPECT_EQ(names[at - 1], 51 + (start - 51 + k - 1) % 4) << k;
    }
  }
}

TEST_F(ModelsGl, DualModelRowsAndSharedLoop) {
  TextureNameCounter = 3;
  DualAnimatedModel m;
  m.load(model("shared.du2", frameQuad(2)), model("inst.du2", frameQuad(16)), 41, 42);
  m.compile();
  EXPECT_EQ(m.instanceTextureBase, 3);
  EXPECT_EQ(m.sharedTextureBase, 19);
  EXPECT_EQ(TextureNameCounter, 21);
  EXPECT_TRUE(glIsList(41) && glIsList(42));

  InstanceAnimState s{2, 2, 0};
  m.drawInstance(s, 4);  // timer ran out: frame 3 of row 2
  EXPECT_EQ(s.frame, 3);
  EXPECT_EQ(s.timer, 5.0f);
  EXPECT_EQ(boundTexture(), 3 + 12);
  m.drawInstance(s, 4);
  EXPECT_EQ(s.frame, 3);
  EXPECT_EQ(s.timer, 4.0f);
  s.timer = 0;
  m.drawInstance(s, 4);
  EXPECT_EQ(s.frame, 0) << "wraps within the row";
  EXPECT_EQ(boundTexture(), 3 + 8 + 1);

  // Shared timer starts at 2: three calls count it down to -1, the fourth steps the frame.
  std::vector<int> shared;
  for (int i = 0; i < 9; ++i) {
    m.drawShared();
    shared.push_back(boundTexture() - 20);
  }
  EXPECT_EQ(shared, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 0, 0}));

  m.release();
  EXPECT_FALSE(glIsList(41) || glIsList(42));
  m.release();
}

}  // namespace
}  // namespace hxd
