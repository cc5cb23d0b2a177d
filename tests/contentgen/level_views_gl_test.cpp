// Renders every generated level the way the game draws it: the whole field from above, the game
// camera over the player's start, and views from near the corners of the field with the camera
// tilted as far as "Rotate view" takes it. Levels that never clear the colour buffer must leave no
// pixel undrawn in any of those views. The pictures go to the artifact folder, with a contact
// sheet of all ten levels.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "assets/game_obj.h"
#include "assets/texture_names.h"
#include "common/png_write.h"
#include "tests/support/gl_test_context.h"
#include "tools/contentgen/generator.h"
#include "world/land_image.h"
#include "world/level_catalogue.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

// The ten levels generated once per process into a folder of its own (tests of several build
// trees may run at once), removed when the process ends.
struct GeneratedLevels {
  GeneratedLevels()
      : dir(fs::temp_directory_path() / ("hxd_level_views_gl_test_" + std::to_string(getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    contentgen::GeneratorContext ctx{dir, HXD_SOURCE_DIR};
    for (const contentgen::Generator& g : contentgen::generators())
      if (g.name.rfind("level", 0) == 0) {
        EXPECT_TRUE(g.fn(ctx)) << g.name;
      }
  }
  ~GeneratedLevels() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

const fs::path& levelDir() {
  static const GeneratedLevels levels;
  return levels.dir;
}

// A level whose generator part is not there yet is left out.
bool generated(int level) {
  std::string h = findLevel(level)->heightImage;
  std::replace(h.begin(), h.end(), '\\', '/');
  return fs::exists(levelDir() / h);
}

fs::path artifactDir() {
  fs::path d = HXD_ARTIFACT_DIR;
  fs::create_directories(d);
  return d;
}

// The ground and building models of one level, compiled as the World compiles them.
class LevelScene {
 public:
  explicit LevelScene(int level) : entry_(*findLevel(level)) {
    fs::path old = fs::current_path();
    fs::current_path(levelDir());
    TextureNameCounter = 0;
    readLandImage(entry_.heightImage, height_);
    load(land_, entry_.land);
    load(road_, entry_.road);
    load(edge_, entry_.edge);
    for (int i = 0; i < entry_.lowerBlockCount; ++i)
      load(*lower_.emplace_back(std::make_unique<GameObj>()), entry_.lowerBlocks[i]);
    for (int i = 0; i < entry_.upperBlockCount; ++i)
      load(*upper_.emplace_back(std::make_unique<GameObj>()), entry_.upperBlocks[i]);
    land_.compile();
    road_.compile();
    edge_.compile();
    for (auto& m : upper_) m->compile();
    for (auto& m : lower_) m->compile();
    fs::current_path(old);
  }
  ~LevelScene() {
    land_.release();
    road_.release();
    edge_.release();
    for (auto& m : lower_) m->release();
    for (auto& m : upper_) m->release();
  }

  // The frame's draw order: ground, lower blocks, (the craft), upper blocks.
  void draw() const {
    land_.draw();
    road_.draw();
    edge_.draw();
    for (auto& m : lower_) m->draw();
    for (auto& m : upper_) m->draw();
  }
  float groundAt(float x, float y) const {
    uint8_t h = height_.atPosition(x, y);
    return h < kFirstBlockedHeight ? float(h) : 60.0f;
  }
  const LevelCatalogueEntry& entry() const { return entry_; }

  // The land images as a 768 x 768 picture (bottom row first): walls dark, open ground by height,
  // lanes yellow, junctions red.
  std::vector<uint8_t> mapPicture() const {
    LandImage zone;
    fs::path old = fs::current_path();
    fs::current_path(levelDir());
    readLandImage(entry_.zoneImage, zone);
    fs::current_path(old);
    std::vector<uint8_t> px(768 * 768 * 4);
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 768; ++x) {
        uint8_t hv = height_.atCell(x / 2, y / 2), zv = zone.atCell(x / 2, y / 2);
        uint8_t* p = px.data() + (size_t(y) * 768 + size_t(x)) * 4;
        int g = 70 + hv * 185 / 250;
        if (hv >= kFirstBlockedHeight) p[0] = 40, p[1] = 36, p[2] = 48;
        else if (zv == kZoneJunction) p[0] = 230, p[1] = 40, p[2] = 40;
        else if (zv < 180) p[0] = 240, p[1] = 210, p[2] = 60;
        else p[0] = uint8_t(g * 3 / 5), p[1] = uint8_t(g * 4 / 5), p[2] = uint8_t(g * 3 / 5);
        p[3] = 255;
      }
    return px;
  }

 private:
  static void load(GameObj& m, const ModelRef& ref) {
    m.load(ref.file, uint32_t(ref.listId), true);
  }
  const LevelCatalogueEntry& entry_;
  LandImage height_;
  GameObj land_, road_, edge_;
  std::vector<std::unique_ptr<GameObj>> lower_, upper_;
};

struct View {
  float x, y;
  float yaw, pitch;  // camera tilts, degrees
  float lift;        // camera lift over the craft
};

// Draws the game camera's picture over a craft at (x, y) into a w x h viewport.
void renderGameView(const LevelScene& scene, const View& v, int w, int h, bool sentinel) {
  test::applyGameRenderState();
  glViewport(0, 0, w, h);
  if (sentinel) glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushMatrix();
  glRotatef(v.yaw, 0, 1, 0);
  glRotatef(v.pitch, 1, 0, 0);
  float craftZ = scene.groundAt(v.x, v.y) + 15;
  glTranslatef(-v.x, -v.y, -300.0f - (craftZ + v.lift));
  scene.draw();
  glPopMatrix();
  glFinish();
}

// The whole field from straight above, without fog, into a size x size viewport.
void renderOverview(const LevelScene& scene, int size) {
  test::applyGameRenderState();
  glViewport(0, 0, size, size);
  glClearColor(0.1f, 0.1f, 0.12f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_FOG);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-40, 1576, -40, 1576, -3000, 3000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  scene.draw();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_FOG);
  glFinish();
}

// RGBA rows of the lower-left w x h pixels, bottom row first.
std::vector<uint8_t> readRegion(int w, int h) {
  std::vector<uint8_t> all = test::readPicture();
  const OffscreenGl* gl = test::glContext(1024, 1024);
  std::vector<uint8_t> out(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    std::memcpy(out.data() + size_t(y) * w * 4, all.data() + size_t(y) * gl->width() * 4,
                size_t(w) * 4);
  return out;
}

int countSentinel(const std::vector<uint8_t>& px) {
  int n = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    n += px[i] == 255 && px[i + 1] == 0 && px[i + 2] == 255;
  return n;
}

// Pastes a w x h picture (bottom row first) into a sheet (top row first) at (ox, oy), halved.
void pasteHalf(std::vector<uint8_t>& sheet, int sheetW, const std::vector<uint8_t>& px, int w,
               int h, int ox, int oy) {
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w / 2; ++x) {
      const uint8_t* s = px.data() + (size_t(h - 1 - 2 * y) * w + size_t(2 * x)) * 4;
      uint8_t* d = sheet.data() + (size_t(oy + y) * sheetW + size_t(ox + x)) * 4;
      std::memcpy(d, s, 4);
    }
}

TEST(LevelViews, EveryLevelDrawnFromAboveAndFromTheGameCamera) {
  HXD_REQUIRE_GL(1024, 1024);
  const int viewW = 1024, viewH = 768, top = 768;
  const int sheetCols = 5, cardW = top / 2 + viewW / 2, cardH = viewH / 2;
  std::vector<uint8_t> sheet(size_t(sheetCols) * cardW * (4 * cardH) * 4, 0);
  for (int level = 1; level <= kLevelCount; ++level) {
    if (!generated(level)) continue;
    LevelScene scene(level);
    const RecordStart& start = scene.entry().craft[0];
    renderOverview(scene, top);
    std::vector<uint8_t> over = readRegion(top, top);
    writePng(artifactDir() / ("level" + std::to_string(level) + "_field.png"), top, top,
             over.data(), true);
    renderGameView(scene, {float(start.x), float(start.y), 0, 0, 100}, viewW, viewH, false);
    std::vector<uint8_t> view = readRegion(viewW, viewH);
    writePng(artifactDir() / ("level" + std::to_string(level) + "_start.png"), viewW, viewH,
             view.data(), true);
    renderGameView(scene, {110, 110, -25, 25, 100}, viewW, viewH, false);
    std::vector<uint8_t> corner = readRegion(viewW, viewH);
    writePng(artifactDir() / ("level" + std::to_string(level) + "_corner.png"), viewW, viewH,
             corner.data(), true);

    int col = (level - 1) % sheetCols, row = (level - 1) / sheetCols;
    int ox = col * cardW, oy = row * cardH * 2;
    // Top half of the card: the field; beside it the start view; below, the corner view.
    std::vector<uint8_t> map = scene.mapPicture();
    pasteHalf(sheet, sheetCols * cardW, map, 768, 768, ox, oy + cardH);
    pasteHalf(sheet, sheetCols * cardW, over, top, top, ox, oy);
    pasteHalf(sheet, sheetCols * cardW, view, viewW, viewH, ox + top / 2, oy);
    pasteHalf(sheet, sheetCols * cardW, corner, viewW, viewH, ox + top / 2, oy + cardH);
  }
  ASSERT_TRUE(writePng(artifactDir() / "levels_contact_sheet.png", sheetCols * cardW, 4 * cardH,
                       sheet.data(), false));
}

TEST(LevelViews, GroundAndRimCoverEveryPixelNearTheCorners) {
  HXD_REQUIRE_GL(1024, 1024);
  const int w = 256, h = 192;
  const float in = 64;  // craft positions this far inside the rim
  const float corners[4][2] = {{40.0f + in, 40.0f + in},
                               {1480 - in, 40.0f + in},
                               {40.0f + in, 1480 - in},
                               {1480 - in, 1480 - in}};
  const float tilts[] = {-25, 0, 25};
  for (int level = 1; level <= kLevelCount; ++level) {
    if (!generated(level) || findLevel(level)->clearColourEachFrame) continue;
    LevelScene scene(level);
    int worst = 0;
    std::string where;
    for (auto& c : corners)
      for (float yaw : tilts)
        for (float pitch : tilts) {
          renderGameView(scene, {c[0], c[1], yaw, pitch, 100}, w, h, true);
          int n = countSentinel(readRegion(w, h));
          if (n > worst) {
            worst = n;
            where = "craft at (" + std::to_string(int(c[0])) + ", " + std::to_string(int(c[1])) +
                    "), yaw " + std::to_string(int(yaw)) + ", pitch " + std::to_string(int(pitch));
          }
        }
    EXPECT_EQ(worst, 0) << "level " << level << ": " << worst << " pixels undrawn, " << where;
  }
}

}  // namespace
}  // namespace hxd
