#pragma once
// The generated levels drawn as the game draws them, for the GL tests of the data set: the ten
// levels (and the craft) generated once per process, each level's ground and building models
// compiled as the World compiles them, and the game camera's picture over a point of the field.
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
#include "tests/support/gl_test_context.h"
#include "tools/contentgen/generator.h"
#include "world/land_image.h"
#include "world/level_catalogue.h"

namespace hxd::test {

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
      if (g.name.rfind("level", 0) == 0 || g.name == "craft") {
        EXPECT_TRUE(g.fn(ctx)) << g.name;
      }
  }
  ~GeneratedLevels() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

inline const fs::path& levelDir() {
  static const GeneratedLevels levels;
  return levels.dir;
}

// A level whose generator part is not there yet is left out.
inline bool generated(int level) {
  std::string h = findLevel(level)->heightImage;
  std::replace(h.begin(), h.end(), '\\', '/');
  return fs::exists(levelDir() / h);
}

inline fs::path artifactDir() {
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
    readLandImage(entry_.zoneImage, zone_);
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
    drawGround();
    drawEdge();
    drawLower();
    drawUpper();
  }
  void drawGround() const {
    land_.draw();
    road_.draw();
  }
  void drawEdge() const { edge_.draw(); }
  void drawLower() const {
    for (auto& m : lower_) m->draw();
  }
  void drawUpper() const {
    for (auto& m : upper_) m->draw();
  }
  float groundAt(float x, float y) const {
    uint8_t h = height_.atPosition(x, y);
    return h < kFirstBlockedHeight ? float(h) : 60.0f;
  }
  const LevelCatalogueEntry& entry() const { return entry_; }

  // The middle of the lane cell nearest to (x, y), where the enemies fly.
  std::pair<float, float> nearestLane(float x, float y) const {
    const int cx = int(x) / 4, cy = int(y) / 4;
    for (int r = 0; r < 384; ++r)
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
          const int qx = cx + dx, qy = cy + dy;
          if (qx < 0 || qy < 0 || qx >= 384 || qy >= 384) continue;
          if (zone_.atCell(qx, qy) < 180) return {qx * 4 + 2.0f, qy * 4 + 2.0f};
        }
    return {x, y};
  }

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
  LandImage height_, zone_;
  GameObj land_, road_, edge_;
  std::vector<std::unique_ptr<GameObj>> lower_, upper_;
};

struct View {
  float x, y;
  float yaw, pitch;      // camera tilts, degrees
  float lift;            // camera lift over the craft
  float distance = 300;  // the camera's distance: 160, 220 or 300 (F1, F2, F3)
};

// Sets up the game camera over a craft at (x, y) on the model-view matrix (pushed).
inline void placeGameCamera(const LevelScene& scene, const View& v) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushMatrix();
  glRotatef(v.yaw, 0, 1, 0);
  glRotatef(v.pitch, 1, 0, 0);
  float craftZ = scene.groundAt(v.x, v.y) + 15;
  glTranslatef(-v.x, -v.y, -v.distance - (craftZ + v.lift));
}

// Draws the game camera's picture over a craft at (x, y) into a w x h viewport.
inline void renderGameView(const LevelScene& scene, const View& v, int w, int h, bool sentinel) {
  test::applyGameRenderState();
  glViewport(0, 0, w, h);
  if (sentinel) glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  placeGameCamera(scene, v);
  scene.draw();
  glPopMatrix();
  glFinish();
}

// The whole field from straight above, without fog, into a size x size viewport.
inline void renderOverview(const LevelScene& scene, int size) {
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
inline std::vector<uint8_t> readRegion(int w, int h) {
  std::vector<uint8_t> all = test::readPicture();
  const OffscreenGl* gl = test::glContext(1024, 1024);
  std::vector<uint8_t> out(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    std::memcpy(out.data() + size_t(y) * w * 4, all.data() + size_t(y) * gl->width() * 4,
                size_t(w) * 4);
  return out;
}

}  // namespace hxd::test
