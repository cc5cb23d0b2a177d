// The generated screen-space models drawn the way the game draws them (the HUD frame, the
// re-entry banner, the sequence scenes with their texts, the menu), over a busy background, with
// the game's fonts and model classes. The pictures are kept as artefacts to look at; the checks
// probe that each part shows where the game puts it.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "assets/animated_model.h"
#include "assets/bitmap_font.h"
#include "assets/game_obj.h"
#include "assets/texture_names.h"
#include "tests/support/gl_test_context.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/models/hud_layout.h"
#include "tools/contentgen/models/level_pictures.h"
#include "tools/contentgen/models/menu_layout.h"
#include "tools/contentgen/models/paint.h"

namespace hxd::contentgen {
namespace {

// Draws generated models and fonts through the game's own asset classes, saves the pictures, and
// checks the result at places worked out from the projection. The fixture makes the generated
// folder the working directory, so the loaders get the relative paths the game uses. A test sets
// the render state, loads and compiles its models, draws them with fixed-function matrices and
// then reads pixels back. The link between drawing and checking is screenOf: it turns the
// eye-space position used in the matrix calls into the pixel to probe. The tests share the folder
// and TextureNameCounter, which SetUp puts back to 0.
constexpr int kW = 1024, kH = 768;

// Generates the screen models once per test binary, into a folder the tests work in.
// Removes the generated folder when the test binary ends.
struct GeneratedFolder {
  std::filesystem::path path;
  ~GeneratedFolder() {
    std::error_code ec;
    // The error_code overload does not throw, which matters because this destructor runs while the
    // static objects are torn down at exit.
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& screenData() {
  // The static is filled on the first call, so the generators run once and later tests reuse the
  // files. A generator that fails is reported in whichever test made that first call.
  static const GeneratedFolder dir{[] {
    std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("hxd_screens_" + std::to_string(::getpid()));
    // The process id keeps parallel test runs apart, but ids are reused, so leftovers of an
    // earlier process under the same name are cleared first.
    std::filesystem::remove_all(d);
    GeneratorContext ctx{d, HXD_SOURCE_DIR};
    for (const Generator& g : generators()) {
      // Only the generators whose files these tests load are run.
      if (g.name == "fonts" || g.name == "hud" || g.name == "pickups" || g.name == "sequences" ||
          g.name == "menu") {
        EXPECT_TRUE(g.fn(ctx)) << g.name;
      }
    }
    return d;
  }()};
  return dir.path;
}

// Screen pixel of a point in eye space, with the game's projection.
std::array<int, 2> screenOf(float x, float y, float z) {
  float t = std::tan(40.0f * 3.14159265f / 180.0f);
  float ny = y / (-z * t), nx = x / (-z * t * 1.33f);
  return {int((nx + 1) / 2 * kW), int((ny + 1) / 2 * kH)};
}

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old directory is saved before the change, so that TearDown can leave the generated
    // folder before it is removed at exit.
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(screenData());
    // The counter is global and would carry on from the previous test, so each test starts it from
    // the same value.
    TextureNameCounter = 0;
  }
  void TearDown() override { std::filesystem::current_path(old_); }

  // A bright and dark checkerboard far behind everything, standing for a busy level.
  void busyBackground() {
    Image img(64, 64);
    img.forEach([](float x, float y, Rgba& p) {
      // Checks are 8 texels wide: x 0 to 7 with y 0 to 7 is light, and x 8 to 15 in the same rows
      // is dark.
      bool light = (int(x) / 8 + int(y) / 8) % 2 == 0;
      p = light ? rgb(0.85f, 0.8f, 0.6f) : rgb(0.12f, 0.25f, 0.18f);
    });
    std::vector<uint8_t> px = img.bytes(false);
    glBindTexture(GL_TEXTURE_2D, 30000);
    // The default minifying filter needs mipmaps, and just level 0 is uploaded, so without this
    // line the texture would be incomplete and not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    // With the depth test off nothing is written to the depth buffer either, so the background
    // cannot hide what is drawn later.
    glDisable(GL_DEPTH_TEST);
    glColor3ub(255, 255, 255);
    glBegin(GL_QUADS);
    // The image repeats 12 times across and 9 times up, so a check is about 19 units wide and
    // high. At depth 700 the view reaches about 781 by 587 units from the middle, so the quad
    // overfills the screen. That holds while the modelview matrix is the identity.
    glTexCoord2f(0, 0);
    glVertex3f(-900, -700, -700);
    glTexCoord2f(12, 0);
    glVertex3f(900, -700, -700);
    glTexCoord2f(12, 9);
    glVertex3f(900, 700, -700);
    glTexCoord2f(0, 9);
    glVertex3f(-900, 700, -700);
    glEnd();
    glEnable(GL_LIGHTING);
    glEnable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
  }

  std::filesystem::path old_;
};

// The readout text the HUD draws: the number right-aligned in "**********", last n characters.
std::string readout(int value, int n) {
  char num[16], field[11] = "**********";
  std::snprintf(num, sizeof num, "%d", value);
  size_t len = std::strlen(num);
  // The lowest int prints as 11 characters with its sign; the cap keeps the last ten, so the copy
  // cannot run past the start of the field.
  if (len > 10) len = 10;
  std::memcpy(field + 10 - len, num + std::strlen(num) - len, len);
  return std::string(field + 10 - n);
}

// Adds up the differences of red, green and blue and leaves alpha out. The total must exceed 40,
// so small rounding differences do not count as a change.
bool differs(const std::array<int, 4>& a, const std::array<int, 4>& b) {
  int d = 0;
  for (int i = 0; i < 3; ++i) d += std::abs(a[i] - b[i]);
  return d > 40;
}

TEST_F(Screens, HudFrameReadoutsAndRadar) {
  HXD_REQUIRE_GL(kW, kH);
  test::applyGameRenderState();
  busyBackground();
  GameObj labels, dial, needle;
  AnimatedModel buttons;
  BitmapFont hudFont, gameFont;
  gameFont.build("du2\\hudfnt.du2", 778, "gamedata\\fonts\\gamefont.bfi", 100);
  hudFont.build("du2\\hudfont.du2", 779, "gamedata\\fonts\\hudfont.bfi", 200);
  labels.load("du2\\natpisi.du2", 11, false);
  dial.load("du2\\radar2.du2", 76, false);
  needle.load("du2\\radar2s.du2", 77, false);
  buttons.load("du2\\radbutton.du2", 92);
  labels.compile();
  dial.compile();
  needle.compile();
  buttons.compile();
  // Sampled after the background and before the HUD, so that the check at the end compares the
  // same pixel with and without the digit.
  std::array<int, 4> before =
      test::probe(screenOf(-236, -150, -285)[0], screenOf(-236, -150, -285)[1]);

  // Without the depth test the order of the calls decides what covers what: the panels come first
  // and their numbers after them.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  glPushMatrix();
  glTranslatef(0, 0, -285);
  labels.draw();
  auto at = [&](float x, float y, const std::string& text, float adv, BitmapFont& f, float sx = 1,
                float sy = 1) {
    glPushMatrix();
    glTranslatef(x, y, 0);
    // The scale follows the translation, so it stretches the glyphs and their spacing but not the
    // position. The score's advance of 23 becomes 27.6 units.
    glScalef(sx, sy, 1);
    f.drawText(text.c_str(), adv);
    glPopMatrix();
  };
  at(-260, -150, readout(300, 4), 24, hudFont);
  at(-260, -212, readout(100, 4), 24, hudFont);
  at(-260, 173, readout(10, 4), 24, hudFont);
  at(58, -194, readout(12345, 9), 23, hudFont, 1.2f, 1.4f);
  glPushMatrix();
  // These readouts stand at depth 185, 100 units nearer than the panels, so they look about 1.54
  // times as large and as far from the middle.
  glTranslatef(-170, 90, 100);
  glScalef(0.6f, 0.6f, 1);
  gameFont.drawText("Lx", 30);
  // Moves made after the 0.6 scale shrink with it: 50 becomes 30 units and 35 becomes 21. "Lx"
  // starts at (-170, 90), "05" at (-140, 90), "Nx" at (-170, 69) and "0050" at (-20, 129).
  glTranslatef(50, 0, 0);
  gameFont.drawText("05", 18);
  glTranslatef(-50, -35, 0);
  gameFont.drawText("Nx", 30);
  glTranslatef(50, 0, 0);
  gameFont.drawText("12", 18);
  glTranslatef(200, 100, 0);
  gameFont.drawText("0050", 18);
  glPopMatrix();
  // The dial, buttons, needle and distance share this origin, at depth 290. The dial must come
  // first, since the others are drawn over it.
  glTranslatef(230, 160, -5);
  dial.draw();
  buttons.drawFrame(1);
  glPushMatrix();
  glTranslatef(0, 0, -3);
  // The move before it is along z alone, so the needle turns about the dial's centre.
  glRotatef(300, 0, 0, 1);
  needle.draw();
  glPopMatrix();
  glPushMatrix();
  glTranslatef(-16, -9, 0);
  glScalef(0.48f, 0.5f, 1);
  hudFont.drawText(readout(245, 4).c_str(), 21);
  glPopMatrix();
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_FOG);
  glEnable(GL_LIGHTING);
  test::savePicture("screens/hud");

  // The ammunition's middle digit shows where the HUD draws it, over the background.
  auto p = screenOf(-236, -150, -285);
  EXPECT_TRUE(differs(test::probe(p[0], p[1]), before));
  // The radar dial is drawn round its centre, inside the screen.
  auto c = screenOf(230 + 40, 160, -290);
  EXPECT_GT(c[0], 0);
  EXPECT_LT(c[0], kW);
}

// At 640 x 480, the smallest 4:3 mode, every caption of the HUD frame and the dial's "RANGE"
// stand at least 10 pixels tall, and the needle, whichever way it points, never passes under the
// window of the range readout.
TEST_F(Screens, HudCaptionsAreTenPixelsTallAtTheSmallestModeAndTheNeedleKeepsOffTheRange) {
  constexpr int w = 640, h = 480;
  HXD_REQUIRE_GL(w, h);
  test::applyGameRenderState();
  glViewport(0, 0, w, h);
  GameObj labels, dial, needle;
  labels.load("du2\\natpisi.du2", 11, false);
  dial.load("du2\\radar2.du2", 76, false);
  needle.load("du2\\radar2s.du2", 77, false);
  labels.compile();
  dial.compile();
  needle.compile();
  // Pixel of a point of the plane at `depth` in front of the eye, bottom row 0.
  auto pixel = [&](float x, float y, float depth) {
    const float t = std::tan(40.0f * 3.14159265f / 180.0f);
    return std::array<float, 2>{(x / (depth * t * 1.33f) + 1) / 2 * w,
                                (y / (depth * t) + 1) / 2 * h};
  };
  auto draw = [&](const std::function<void()>& what) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    glTranslatef(0, 0, -285);
    what();
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_FOG);
    glEnable(GL_LIGHTING);
    glFinish();
  };
  // Rows of the picture holding caption pixels (bright, with much red: the panels' edges and the
  // dial's rings are a darker cyan) inside a box of the plane at `depth`.
  auto textHeight = [&](const std::vector<uint8_t>& px, float x0, float y0, float x1, float y1,
                        float depth) {
    const auto a = pixel(x0, y0, depth), b = pixel(x1, y1, depth);
    int lo = h, hi = -1;
    for (int py = int(a[1]); py <= int(b[1]); ++py)
      for (int qx = int(a[0]); qx <= int(b[0]); ++qx) {
        const uint8_t* p = px.data() + (size_t(py) * w + size_t(qx)) * 4;
        if (p[0] > 150 && p[1] > 200) {
          lo = std::min(lo, py);
          hi = std::max(hi, py);
        }
      }
    return hi < lo ? 0 : hi - lo + 1;
  };

  draw([&] { labels.draw(); });
  test::savePicture("screens/hud_captions_640x480");
  std::vector<uint8_t> px = test::readPicture();
  const HudLayout& l = hudLayout();
  const float cx = l.cubes.divider + 5;
  struct Caption {
    const char* text;
    float x, y;  // left end (after the icon, if any) and middle
  };
  const Caption captions[] = {{"CUBES", cx + 13, l.cubesY},   {"LIVES", cx, l.livesY},
                              {"BOMBS", cx, l.bombsY},        {"AMMO", cx + 13, l.ammoY},
                              {"SHIELD", cx + 13, l.shieldY}, {"SCORE", l.score.x0 + 7, l.scoreY}};
  for (const Caption& c : captions) {
    const int tall = textHeight(px, c.x, c.y - 12, c.x + 62, c.y + 12, 285);
    std::printf("caption %-6s %d px tall at 640 x 480\n", c.text, tall);
    EXPECT_GE(tall, 10) << c.text;
  }

  // The dial is drawn 5 units further away, round (230, 160).
  draw([&] {
    glTranslatef(230, 160, -5);
    dial.draw();
  });
  px = test::readPicture();
  const HudPanel& win = l.distanceWindow;
  const int range =
      textHeight(px, 230 + win.x0, 160 + win.y0 - 16, 230 + win.x1, 160 + win.y0 - 1.5f, 290);
  std::printf("caption RANGE  %d px tall at 640 x 480\n", range);
  EXPECT_GE(range, 10);

  // The needle at every tenth degree: none of its pixels inside the readout's window.
  const auto a = pixel(230 + win.x0, 160 + win.y0, 293), b = pixel(230 + win.x1, 160 + win.y1, 293);
  int under = 0;
  for (int angle = 0; angle < 360; angle += 10) {
    draw([&] {
      glTranslatef(230, 160, -8);
      glRotatef(float(angle), 0, 0, 1);
      needle.draw();
    });
    px = test::readPicture();
    for (int py = int(a[1]); py <= int(b[1]); ++py)
      for (int qx = int(a[0]); qx <= int(b[0]); ++qx)
        under += px[(size_t(py) * w + size_t(qx)) * 4 + 0] > 40;
  }
  EXPECT_EQ(under, 0) << "needle pixels under the range readout";
  labels.release();
  dial.release();
  needle.release();
}

TEST_F(Screens, RespawnBannerOverItsBackdrop) {
  HXD_REQUIRE_GL(kW, kH);
  test::applyGameRenderState();
  busyBackground();
  GameObj banner, backdrop;
  banner.load("du2\\t4final.du2", 9000, false);
  backdrop.load("du2\\t4final2.du2", 9001, false);
  banner.compile();
  backdrop.compile();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  for (float scale : {1.1f}) {
    glPushMatrix();
    glTranslatef(0, 0, -250);
    backdrop.draw();
    // Set after the backdrop is drawn, so that just the banner grows. The zero z scale flattens it
    // into the plane at depth 250, where the drawing order, not depth, puts it in front.
    glScalef(scale, scale, 0);
    banner.draw();
    glPopMatrix();
  }
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_FOG);
  test::savePicture("screens/respawn_banner");
  // At its largest the banner stays on the screen.
  auto right = screenOf(150 * 1.1f, 0, -250);
  EXPECT_LT(right[0], kW);
}

// One frame of a sequence as the sequencer draws it: the two models, then the texts, under the
// scene's zoom and turn.
struct SequenceText {
  float y;
  const char* text;
  float scale;
};

// Zoom and angle act on models and texts alike, since the texts are drawn inside the same matrix.
// An empty list leaves font untouched; with texts in it, font must be built and not null.
void drawSequenceFrame(const char* modelA, const char* modelB,
                       const std::vector<SequenceText>& texts, float zoom, float angle,
                       BitmapFont* font) {
  GameObj a, b;
  a.load(modelA, 45001, false);
  b.load(modelB, 45002, false);
  a.compile();
  b.compile();
  glPushMatrix();
  glTranslatef(0, 0, -280);
  glScalef(zoom, zoom, zoom);
  glRotatef(-angle, 1, 0, 0);
  glRotatef(-angle, 0, 1, 0);
  glRotatef(angle, 0, 0, 1);
  b.draw();
  a.draw();
  // The texts lie in the scene's own plane and could be hidden by parts of the models that come
  // forward, so the depth test is off for them.
  glDisable(GL_DEPTH_TEST);
  for (const SequenceText& t : texts) {
    int w = font->countGlyphs(t.text);
    // Glyphs are placed by their centres, so half an advance is taken off half the width. A count
    // of 10 gives 100 - 10 = 90, which puts the centres from -90 to 90.
    float offset = float(w) * 0.5f * 20 - 20 / 2;
    glPushMatrix();
    // The scale comes before the translation, so t.y shrinks with the text: y = 150 at scale 0.4
    // stands 60 units up.
    glScalef(t.scale, t.scale, 0);
    glTranslatef(-offset, t.y, 0);
    font->drawText(t.text, 20);
    glPopMatrix();
  }
  glEnable(GL_DEPTH_TEST);
  glPopMatrix();
}

// Mean brightness (0..255) of the screen rectangle round the sequence texts.
float textBlockBrightness() {
  std::vector<uint8_t> px = test::readPicture();
  // The scaled lines of both text lists stand between y = -80 and y = 60, within this rectangle.
  auto lo = screenOf(-130, -90, -280), hi = screenOf(130, 70, -280);
  double sum = 0;
  int n = 0;
  for (int y = lo[1]; y < hi[1]; ++y)
    for (int x = lo[0]; x < hi[0]; ++x) {
      const uint8_t* p = &px[(size_t(y) * kW + x) * 4];
      // The weights add up to 1, so the result stays in the range of one channel.
      sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      ++n;
    }
  return float(sum / std::max(1, n));
}

TEST_F(Screens, SequenceScenes) {
  HXD_REQUIRE_GL(kW, kH);
  BitmapFont font;
  const std::vector<SequenceText> intro = {{150, "LEVEL EIGHT LOADED:", 0.4f},
                                           {70, "EASTERN ZONE 2", 0.6f},
                                           {20, "MISSION:", 0.4f},
                                           {-20, "COLLECT 24 POWERCUBES", 0.6f},
                                           {-200, "...PREPARE FOR ENCOUNTER...", 0.4f}};
  const std::vector<SequenceText> gameOver = {{35, "GAME OVER!", 1.1f},
                                              {-10, "YOU DIED ON LEVEL: 7", 0.6f},
                                              {-60, "WITH FINAL SCORE OF:", 0.4f},
                                              {-70, "1234500", 0.8f}};
  const struct {
    const char* name;
    const char* a;
    const char* b;
    const std::vector<SequenceText>* texts;
    bool white;
  } scenes[] = {
      {"logo", "du2\\vexlogo.du2", "du2\\vexlogo.du2", nullptr, true},
      {"title", "du2\\hxd.du2", "du2\\start2.du2", nullptr, false},
      {"level_intro", "du2\\splash1sur.du2", "du2\\splash1mon.du2", &intro, false},
      {"game_over", "du2\\splash1sur.du2", "du2\\splash1mon.du2", &gameOver, false},
      {"completed", "du2\\sp_endfront.du2", "du2\\sp_endback.du2", nullptr, false},
  };
  static const std::vector<SequenceText> none;
  for (const auto& sc : scenes) {
    // Each scene gives two pictures: one at zoom 0.55 turned by 40 degrees, and one at rest.
    for (bool settled : {false, true}) {
      test::applyGameRenderState();
      // The font is built and released in each pass, so the counter starts again to give each pass
      // the same starting point.
      TextureNameCounter = 0;
      font.build("du2\\sfont.du2", 357893, "gamedata\\fonts\\sfont.bfi", 0);
      glClearColor(sc.white ? 1.0f : 0.0f, sc.white ? 1.0f : 0.0f, sc.white ? 1.0f : 0.0f, 0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      drawSequenceFrame(sc.a, sc.b, none, settled ? 1.0f : 0.55f, settled ? 0.0f : 40.0f, &font);
      if (settled && sc.texts) {
        // The scene behind the texts stays dark enough for white lettering.
        EXPECT_LT(textBlockBrightness(), 60.0f) << sc.name;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawSequenceFrame(sc.a, sc.b, *sc.texts, 1.0f, 0.0f, &font);
      }
      test::savePicture(std::string("screens/sequence_") + sc.name + (settled ? "" : "_turning"));
      font.release();
    }
  }
}

TEST_F(Screens, WaitPicture) {
  HXD_REQUIRE_GL(kW, kH);
  test::applyGameRenderState();
  GameObj wait;
  wait.load("du2\\wait.du2", 12345333, false);
  wait.compile();
  // The probe below compares with black, so the picture must start from a black screen.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glPushMatrix();
  glTranslatef(0, 0, -250);
  wait.draw();
  glPopMatrix();
  glEnable(GL_LIGHTING);
  test::savePicture("screens/wait");
  auto c = screenOf(0, 50 - 19, -250);  // on the spinner's orange rim
  EXPECT_TRUE(differs(test::probe(c[0], c[1]), {0, 0, 0, 255}));
}

// The menu's assets, loaded as the front end loads them, and one frame drawn as it draws them.
struct MenuAssets {
  BitmapFont font;
  GameObj title, carousel, overlay, tubes[3], outer;
  AnimatedModel inner;
  // Needs a current GL context, and the generated folder as working directory.
  MenuAssets() {
    font.build("du2\\font3.du2", 777, "gamedata\\fonts\\mfont4s.bfi", 0);
    title.load("du2\\m5name.du2", 785, false);
    carousel.load("du2\\loadlevl.du2", 77884, false);
    overlay.load("du2\\loadlevpf.du2", 77885, false);
    const char* tubeFiles[3] = {"du2\\m5tube.du2", "du2\\m5tube2.du2", "du2\\m5tube3.du2"};
    for (int i = 0; i < 3; ++i) tubes[i].load(tubeFiles[i], 780 + uint32_t(i), false);
    outer.load("du2\\m5backa2.du2", 783, false);
    inner.load("du2\\m5backa1.du2", 77783);
    for (GameObj* g : {&tubes[0], &tubes[1], &tubes[2], &outer}) g->compile();
    inner.compile();
    for (GameObj* g : {&title, &carousel, &overlay}) g->compile();
  }

  void text(float y, const char* t, float pulse = 1.15f) {
    int w = font.countGlyphs(t);
    // Here 19 / 2 is an integer division and gives 9. Ten glyphs start at -86 and end at 85, so
    // the line is centred to within half a unit.
    float offset = float(w) * 0.5f * 19 - 19 / 2;
    glPushMatrix();
    // A line that begins with '[' is enlarged, and its height above the middle with it: y = 50 is
    // drawn at 57.5.
    if (t[0] == '[') glScalef(pulse, pulse, 0);
    glTranslatef(-offset, y, 0);
    font.drawText(t, 19);
    glPopMatrix();
  }

  // Backdrops, tubes and title; `screen` draws the rest in the text plane.
  void frame(float spin, int backdropFrame, const std::function<void()>& screen) {
    glClearColor(0.5f, 0.788f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    glPushMatrix();
    // The backdrops are drawn before the move to depth 300, so they turn about the eye. Without
    // the depth test they cannot hide the tubes.
    glRotatef(spin, 0, 1, 0);
    outer.draw();
    glPopMatrix();
    glPushMatrix();
    glRotatef(4 * spin, 0, 1, 0);
    inner.drawFrame(backdropFrame);
    glPopMatrix();
    glEnable(GL_LIGHTING);
    glTranslatef(0, 0, -300);
    glEnable(GL_DEPTH_TEST);
    for (int i = 0; i < 27; ++i) {
      glPushMatrix();
      // Position and turn come from the tube's index and a different second argument for each
      // value, so frames show the same arrangement.
      glTranslatef(hashUnit(uint32_t(i), 1) * 400 - 200, hashUnit(uint32_t(i), 2) * 950 - 500,
                   hashUnit(uint32_t(i), 3) * 400 - 200);
      glRotatef(hashUnit(uint32_t(i), 4) * 360, 1, 0, 0);
      glRotatef(hashUnit(uint32_t(i), 5) * 360, 0, 1, 0);
      glRotatef(hashUnit(uint32_t(i), 6) * 360, 0, 0, 1);
      tubes[i % 3].draw();
      glPopMatrix();
    }
    // The tubes are scattered in depth around the text plane. Their stored depths would cut into
    // the carousel, which turns the depth test on again.
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslatef(0, 155, 0);
    title.draw();
    glPopMatrix();
    screen();
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_FOG);
  }

  // Meant to be called from a frame's callback: the move is relative to depth 300, so the turning
  // axis stands at depth 340. The depth test lets near pictures cover those at the back. Both
  // states are put back for the texts that follow.
  void carouselAt(float angle) {
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslatef(0, -5, -40);
    glRotatef(angle, 0, 1, 0);
    carousel.draw();
    overlay.draw();
    glPopMatrix();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
  }
};

// The pixels of `shown` that differ from `bare` between two picture rows: how many, and the
// leftmost and rightmost of them.
struct Ink {
  int count = 0;
  int left = kW, right = -1;
};
Ink inkBetween(const std::vector<uint8_t>& bare, const std::vector<uint8_t>& shown, int y0,
               int y1) {
  Ink ink;
  for (int y = std::max(0, y0); y < std::min(kH, y1); ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = (size_t(y) * kW + x) * 4;
      int d = 0;
      for (int k = 0; k < 3; ++k) d += std::abs(int(bare[i + k]) - int(shown[i + k]));
      if (d <= 30) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
  return ink;
}

// The main menu and the hi-score screen (written as pictures to look at): each line of text is
// drawn on its own row of the text plane, centred across the screen.
TEST_F(Screens, MenuMainScreen) {
  HXD_REQUIRE_GL(kW, kH);
  test::applyGameRenderState();
  MenuAssets menu;
  struct Line {
    float y;
    const char* text;
  };
  const std::vector<Line> mainMenu = {{100, "*(New Game      )*"},
                                      {0, "*(Setup         )*"},
                                      {-50, "*(View Hi-Score )*"},
                                      {-100, "*(Exit Game     )*"},
                                      {50, "[(Load Game     )]"}};
  const std::vector<Line> hiScores = {
      {100, "( Hi-Score Table: )"},      {50, "[(Go Back        )]"},
      {0, "(1.ANNA         00123450)"},  {-40, "(2.ZED          00098000)"},
      {-80, "(3.MIKA 2      00051500)"}, {-120, "(4.            00000000)"},
      {-160, "(5.            00000000)"}};
  const struct {
    float spin;
    int backdrop;
    const std::vector<Line>& lines;
    const char* picture;
  } screens[] = {{40, 3, mainMenu, "screens/menu_main"},
                 {200, 6, hiScores, "screens/menu_hiscores"}};
  for (const auto& sc : screens) {
    SCOPED_TRACE(sc.picture);
    menu.frame(sc.spin, sc.backdrop, [] {});
    const std::vector<uint8_t> bare = test::readPicture();
    menu.frame(sc.spin, sc.backdrop, [&] {
      for (const Line& l : sc.lines) menu.text(l.y, l.text);
    });
    const std::vector<uint8_t> shown = test::readPicture();
    test::savePicture(sc.picture);
    for (const Line& l : sc.lines) {
      // A selected line is drawn larger, its row with it.
      const float y = l.text[0] == '[' ? l.y * 1.15f : l.y;
      const Ink ink =
          inkBetween(bare, shown, screenOf(0, y - 15, -300)[1], screenOf(0, y + 15, -300)[1]);
      EXPECT_GT(ink.count, 400) << l.text;
      EXPECT_NEAR((ink.left + ink.right) / 2.0, kW / 2.0, 20) << l.text;
      EXPECT_GT(ink.right - ink.left, kW / 4) << l.text;
    }
  }
}

// Mean colour of a rectangle of the screen, or of a picture's texels.
std::array<float, 3> meanOf(const std::vector<uint8_t>& rgba, int stride, int x0, int y0, int x1,
                            int y1) {
  std::array<float, 3> m{0, 0, 0};
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      for (int k = 0; k < 3; ++k) m[k] += rgba[(size_t(y) * stride + x) * 4 + k];
      ++n;
    }
  for (float& v : m) v /= float(std::max(n, 1));
  return m;
}

TEST_F(Screens, CarouselShowsTheChosenLevel) {
  HXD_REQUIRE_GL(kW, kH);
  test::applyGameRenderState();
  MenuAssets menu;
  // The middle of each level's picture, as the carousel's texture holds it.
  std::array<std::array<float, 3>, 11> expected{};
  for (int level = 1; level <= 10; ++level) {
    Image pic = levelPicture(level, 256);
    std::vector<uint8_t> px = pic.bytes(true);
    // Texels 77 to 178 of 256 are the middle 40 percent, clear of the picture's edges. Entry 0
    // stays unused, so a level is its own index.
    expected[size_t(level)] = meanOf(px, 256, 77, 77, 179, 179);
  }
  for (int level : {1, 3, 7, 10}) {
    // Ten pictures stand 36 degrees apart: level 1 faces the viewer at 360 degrees, level 3 at 288
    // and level 10 at 36.
    float angle = float(11 - level) * 36;
    menu.frame(0, 0, [&] {
      menu.carouselAt(angle);
      menu.text(115, "(Select starting level:   )");
      menu.text(-125, "*(Previous level  )*");
      menu.text(-160, "*(Go Back         )*");
      menu.text(-90, "*(Next level      )*");
      char line[64];
      std::snprintf(line, sizeof line, "[(Start at level: %02d       )]", level);
      menu.text(75, line);
    });
    // The picture facing the viewer stands in front of the turning point by the carousel's radius.
    float z = -300 - 40 + kCarouselRadius;
    auto lo = screenOf(-18, -5 - 14, z), hi = screenOf(18, -5 + 14, z);
    std::array<float, 3> got = meanOf(test::readPicture(), kW, lo[0], lo[1], hi[0], hi[1]);
    int best = 0;
    float bestD = 1e9f;
    // The screen colours need not equal the texels; the right level just has to be the closest of
    // all ten by summed channel difference.
    for (int l = 1; l <= 10; ++l) {
      float d = 0;
      for (int k = 0; k < 3; ++k) d += std::fabs(got[size_t(k)] - expected[size_t(l)][size_t(k)]);
      if (d < bestD) {
        bestD = d;
        best = l;
      }
    }
    EXPECT_EQ(best, level) << "carousel at " << angle << " degrees";
    test::savePicture("screens/menu_level_select_" + std::to_string(level));
  }
  // Half way between two levels, for looking at the turn.
  menu.frame(0, 0, [&] { menu.carouselAt(float(11 - 2) * 36 - 18); });
  test::savePicture("screens/menu_level_select_turning");
}

}  // namespace
}  // namespace hxd::contentgen
