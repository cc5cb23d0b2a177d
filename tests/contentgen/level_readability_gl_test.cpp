// What a player must be able to read in every level at the game camera: each enemy kind of the
// level against the ground under it (the contrast ratio of the mean relative luminances of hull
// and surrounding ground, as the accessibility guidelines define it, at least 3:1), and how much
// of a view near the field's edge the country beyond the rim hides: what stands there above a low
// kerb, nearer than the fog's end and not faded into the sky's haze, at most a third of the
// screen, from every spot along the edges and in the corners, with "Rotate view" tilts and the
// near and far cameras. The figures are printed; the pictures of the worst views go to the
// artifact folder.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/game_obj.h"
#include "common/png_write.h"
#include "tests/contentgen/level_scene.h"
#include "tests/support/gl_test_context.h"
#include "world/level_catalogue.h"

namespace hxd {
namespace {

using namespace test;

constexpr int kW = 640, kH = 480;  // the smallest 4:3 mode the launcher offers
constexpr float kGroundClearance = 15;
constexpr double kLeastContrast = 3.0;
constexpr double kMostHidden = 1.0 / 3.0;
constexpr float kKerb = 40;     // boundary geometry up to this height hides nothing
constexpr float kFogEnd = 800;  // eye distance from which everything is drawn in the sky colour
// A pixel within this much in each channel (of 255) of the sky's colour, at 60 % to 100 % of its
// brightness (the haze is lit by the game's light like any surface), shows haze, not a wall.
constexpr int kSkyTolerance = 40;
constexpr int kSky[3] = {128, 201, 255};  // the game's skyColour, the fog's colour
constexpr float kRimInner = 40;           // the field's open ground lies in [40, 1480)
constexpr float kRimOuter = 1480;

bool faded(const uint8_t* c) {
  for (int percent = 60; percent <= 100; percent += 5) {
    bool near = true;
    for (int i = 0; i < 3; ++i)
      near = near && std::abs(c[i] - kSky[i] * percent / 100) <= kSkyTolerance;
    if (near) return true;
  }
  return false;
}

double linear(uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double luminance(const uint8_t* p) {
  return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// An enemy kind's model and shadow, compiled with their display-list ids.
struct Craft {
  GameObj hull, shadow;
  int32_t hullList = 0, shadowList = -1;
};

class CraftModels {
 public:
  ~CraftModels() {
    for (auto& [name, c] : models_) {
      c->hull.release();
      if (c->shadowList != -1) c->shadow.release();
    }
  }
  const Craft& get(const RecordStart& r) {
    std::unique_ptr<Craft>& c = models_[r.model.file];
    if (!c) {
      c = std::make_unique<Craft>();
      const fs::path old = fs::current_path();
      fs::current_path(levelDir());
      c->hullList = r.model.listId;
      c->hull.load(r.model.file, uint32_t(r.model.listId), true);
      c->hull.compile();
      if (r.shadow.listId != -1 && r.shadow.file[0]) {
        c->shadowList = r.shadow.listId;
        c->shadow.load(r.shadow.file, uint32_t(r.shadow.listId), true);
        c->shadow.compile();
      }
      fs::current_path(old);
    }
    return *c;
  }

 private:
  std::map<std::string, std::unique_ptr<Craft>> models_;
};

// The craft as the ship record draws it: the shadow on the ground beside it, the hull above.
void drawCraft(const Craft& c, float x, float y, float ground) {
  if (c.shadowList != -1) {
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslatef(x + 8.0f, y - 8.0f, ground);
    glCallList(GLuint(c.shadowList));
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
  }
  glPushMatrix();
  glTranslatef(x, y, ground + kGroundClearance);
  glCallList(GLuint(c.hullList));
  glPopMatrix();
}

void drawHullOnly(const Craft& c, float x, float y, float ground) {
  glPushMatrix();
  glTranslatef(x, y, ground + kGroundClearance);
  glCallList(GLuint(c.hullList));
  glPopMatrix();
}

struct HullContrast {
  double hull = 0, ground = 0, ratio = 0;
  int hullPixels = 0;
};

// The view from the game's far camera over a player 110 units behind the enemy, which sits at
// (x, y) facing +y: hull pixels are those the hull alone covers on black and on white alike; the
// ground round it is a band 2 to 8 pixels wide outside them.
HullContrast measureHull(const LevelScene& scene, const Craft& c, float x, float y,
                         std::vector<uint8_t>* picture) {
  const View v{x, y - 110, 0, 0, 10, 300};
  const float groundZ = scene.groundAt(x, y);
  applyGameRenderState();
  glViewport(0, 0, kW, kH);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  placeGameCamera(scene, v);
  scene.drawGround();
  scene.drawEdge();
  scene.drawLower();
  drawCraft(c, x, y, groundZ);
  scene.drawUpper();
  glPopMatrix();
  glFinish();
  std::vector<uint8_t> seen = readRegion(kW, kH);

  // The hull drawn again over the scene's depth on black and on white: what it covers of the
  // picture, less what buildings in front of it hide.
  std::vector<uint8_t> onBlack, onWhite;
  for (int pass = 0; pass < 2; ++pass) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    placeGameCamera(scene, v);
    scene.draw();
    glClearColor(float(pass), float(pass), float(pass), 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawHullOnly(c, x, y, groundZ);
    glPopMatrix();
    glFinish();
    (pass == 0 ? onBlack : onWhite) = readRegion(kW, kH);
  }
  std::vector<uint8_t> mask(size_t(kW) * kH, 0);
  for (size_t i = 0; i < mask.size(); ++i) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(onBlack[i * 4 + k] - onWhite[i * 4 + k]));
    mask[i] = d < 24;
  }
  // Distance in pixels (chessboard) to the nearest hull pixel, up to 9.
  std::vector<uint8_t> near(mask.size(), 9);
  for (int py = 0; py < kH; ++py)
    for (int px = 0; px < kW; ++px) {
      if (!mask[size_t(py) * kW + px]) continue;
      for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx) {
          const int qx = px + dx, qy = py + dy;
          if (qx < 0 || qy < 0 || qx >= kW || qy >= kH) continue;
          uint8_t& n = near[size_t(qy) * kW + qx];
          n = std::min<uint8_t>(n, uint8_t(std::max(std::abs(dx), std::abs(dy))));
        }
    }
  HullContrast r;
  double hullSum = 0, groundSum = 0;
  int groundCount = 0;
  for (size_t i = 0; i < mask.size(); ++i) {
    const double l = luminance(seen.data() + i * 4);
    if (mask[i]) {
      hullSum += l;
      ++r.hullPixels;
    } else if (near[i] >= 2 && near[i] <= 8) {
      groundSum += l;
      ++groundCount;
    }
  }
  if (r.hullPixels == 0 || groundCount == 0) return r;
  r.hull = hullSum / r.hullPixels;
  r.ground = groundSum / groundCount;
  r.ratio = contrast(r.hull, r.ground);
  if (picture) *picture = seen;
  return r;
}

TEST(LevelReadability, EveryEnemyKindStandsOutFromTheGroundUnderIt) {
  HXD_REQUIRE_GL(1024, 1024);
  std::vector<uint8_t> sheet(size_t(5 * kW / 2) * (2 * kH / 2) * 4, 0);
  for (int level = 1; level <= kLevelCount; ++level) {
    if (!generated(level)) continue;
    LevelScene scene(level);
    CraftModels models;
    const LevelCatalogueEntry& e = scene.entry();
    double worst = 1e9;
    std::string worstWhat;
    std::vector<uint8_t> worstPicture;
    std::map<std::string, int> measured;  // by kind
    for (int slot = 1; slot < e.craftCount; ++slot) {
      const RecordStart& r = e.craft[slot];
      const Craft& c = models.get(r);
      measured[r.model.file] += 0;
      std::vector<uint8_t> picture;
      // The lane nearest its start, or the next lanes round it where a bridge or a roof hides
      // that one.
      HullContrast m;
      const float around[][2] = {{0, 0}, {80, 0}, {-80, 0}, {0, 80}, {0, -80}};
      for (const auto& o : around) {
        const auto [lx, ly] = scene.nearestLane(float(r.x) + o[0], float(r.y) + o[1]);
        m = measureHull(scene, c, lx, ly, &picture);
        if (m.hullPixels >= 100) break;
      }
      if (m.hullPixels < 100) {
        std::printf("level %2d slot %d %-24s hidden by the scenery round its start\n", level, slot,
                    r.model.file);
        continue;
      }
      ++measured[r.model.file];
      std::printf("level %2d slot %d %-24s hull %.3f ground %.3f ratio %.2f (%d px)\n", level, slot,
                  r.model.file, m.hull, m.ground, m.ratio, m.hullPixels);
      if (m.ratio < worst) {
        worst = m.ratio;
        worstWhat = r.model.file;
        worstPicture = picture;
      }
    }
    for (const auto& [kind, n] : measured)
      EXPECT_GT(n, 0) << "level " << level << ": " << kind << " never seen at a start";
    if (worstPicture.empty()) continue;
    EXPECT_GE(worst, kLeastContrast) << "level " << level << ": " << worstWhat;
    writePng(artifactDir() / ("level" + std::to_string(level) + "_enemy.png"), kW, kH,
             worstPicture.data(), true);
    const int col = (level - 1) % 5, row = (level - 1) / 5;
    for (int y = 0; y < kH / 2; ++y)
      for (int x = 0; x < kW / 2; ++x) {
        const uint8_t* s = worstPicture.data() + (size_t(kH - 1 - 2 * y) * kW + size_t(2 * x)) * 4;
        uint8_t* d =
            sheet.data() + (size_t(row * kH / 2 + y) * (5 * kW / 2) + size_t(col * kW / 2 + x)) * 4;
        std::copy(s, s + 4, d);
      }
  }
  writePng(artifactDir() / "levels_enemies_contact_sheet.png", 5 * kW / 2, kH, sheet.data(), false);
}

// The share of the picture just drawn whose nearest surface lies beyond the rim's inner face,
// higher than the kerb, nearer than the fog's end and not faded into the sky's colour (from its
// depth buffer and its colours).
double hiddenShare(int w, int h) {
  const std::vector<uint8_t> picture = readRegion(w, h);
  std::vector<float> depth(size_t(w) * h);
  glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  GLdouble model[16], proj[16];
  GLint view[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glGetIntegerv(GL_VIEWPORT, view);
  // The model-view is a rotation R and a translation t: the eye sits at -R^T t.
  const GLdouble* m = model;
  const double ex = -(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]);
  const double ey = -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]);
  const double ez = -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14]);
  int hidden = 0;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const float d = depth[size_t(py) * w + px];
      if (d >= 1.0f) continue;
      GLdouble wx, wy, wz;
      gluUnProject(px + 0.5, py + 0.5, d, model, proj, view, &wx, &wy, &wz);
      const bool beyond =
          wx < kRimInner + 1 || wy < kRimInner + 1 || wx > kRimOuter - 1 || wy > kRimOuter - 1;
      if (!beyond || wz <= kKerb) continue;
      const double dist =
          std::sqrt((wx - ex) * (wx - ex) + (wy - ey) * (wy - ey) + (wz - ez) * (wz - ez));
      if (dist >= kFogEnd) continue;
      if (!faded(picture.data() + (size_t(py) * w + px) * 4)) ++hidden;
    }
  return double(hidden) / double(w * h);
}

TEST(LevelReadability, TheCountryBeyondTheRimHidesAtMostAThirdOfAViewNearTheEdge) {
  HXD_REQUIRE_GL(1024, 1024);
  const int w = 320, h = 240;
  const float in = 24;  // craft this far inside the rim's inner face, as close as it gets
  const float lo = kRimInner + in, hi = kRimOuter - in, mid = 760;
  const float spots[8][2] = {{lo, mid}, {hi, mid}, {mid, lo}, {mid, hi},
                             {lo, lo},  {hi, lo},  {lo, hi},  {hi, hi}};
  const float tilts[] = {-25, 0, 25};
  const float distances[] = {160, 300};
  for (int level = 1; level <= kLevelCount; ++level) {
    if (!generated(level)) continue;
    LevelScene scene(level);
    double worst = 0, sum = 0;
    int views = 0;
    std::string where;
    View worstView{};
    for (auto& s : spots)
      for (float yaw : tilts)
        for (float pitch : tilts)
          for (float dist : distances) {
            const View v{s[0], s[1], yaw, pitch, 10, dist};
            applyGameRenderState();
            glViewport(0, 0, w, h);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            placeGameCamera(scene, v);
            scene.draw();
            glFinish();
            const double share = hiddenShare(w, h);
            glPopMatrix();
            sum += share;
            ++views;
            if (share > worst) {
              worst = share;
              worstView = v;
              char text[120];
              std::snprintf(text, sizeof text, "craft at (%d, %d), yaw %d, pitch %d, camera %d",
                            int(s[0]), int(s[1]), int(yaw), int(pitch), int(dist));
              where = text;
            }
          }
    std::printf("level %2d edge views: hidden mean %.1f%%, worst %.1f%% (%s)\n", level,
                100 * sum / views, 100 * worst, where.c_str());
    EXPECT_LE(worst, kMostHidden) << "level " << level << ": " << where;
    renderGameView(scene, worstView, kW, kH, false);
    std::vector<uint8_t> px = readRegion(kW, kH);
    writePng(artifactDir() / ("level" + std::to_string(level) + "_edge_worst.png"), kW, kH,
             px.data(), true);
  }
}

}  // namespace
}  // namespace hxd
