#pragma once
// A GL scene for the effect systems: the fixture models written and loaded the way level load
// does it, and a top-down orthographic view in which one world unit is one pixel, centred where
// the test looks, with lighting and fog off so that probed colours are the textures' own.
#include <GL/gl.h>

#include <array>
#include <memory>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/engine_effects.h"
#include "actors/explosion_system.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "assets/fatal_report.h"
#include "assets/texture_names.h"
#include "common/process_values.h"
#include "effect_fixture.h"
#include "land_fixture.h"
#include "tests/support/gl_test_context.h"

namespace hxd::test {

// Hues of the fixture models (see frameColour).
enum Hue {
  kHueShots,
  kHueImpact,
  kHueMuzzle,
  kHueSpark,
  kHueWarp,
  kHueShock,
  kHueEnemyFlame,
  kHuePlayerFlame,
  kHueLightSmoke,
  kHueHeavySmoke,
  kHueExplosion,
  kHueBomb,
  kHueDebris,
  kHueDebrisSmoke,
};

// Every effect system loaded from the effect models in the working directory, in the order of a
// level load, with the texture names counted from 0.
inline void loadEffectSystems(int craftSlots) {
  TextureNameCounter = 0;
  clearEffectTables();
  effectModels.loadSpark("du2\\sparks2.du2", 21);
  engineEffects.load(craftSlots);
  effectModels.loadWarpFlash("du2\\tport2.du2", 82);
  effectModels.loadShockWave("du2\\swave.du2", 83);
  explosions.load();
  projectiles.load();
  smartBomb.load(3);
  debris.load(6, 15);
}

inline std::array<int, 4> frameRgba(int hue, int f) {
  uint8_t c[3];
  frameColour(hue, f, c);
  return {c[0], c[1], c[2], 255};
}

class EffectScene : public LandFixture {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;
  static constexpr int kShotFrames = 6 * 4;
  static constexpr int kFlameHalf = 20;  // flame sprites 40 x 40 units at scale 1

  // Safe to run again inside a test (tables of cases start each case afresh).
  void SetUp() override {
    releaseAll();
    LandFixture::SetUp();
    HXD_REQUIRE_GL(kWidth, kHeight);
    applyGameRenderState();
    // A model the fixture forgot must fail the test, not wait on a message box.
    setAssetReportHook([](std::string_view, std::string_view text) { ADD_FAILURE() << text; });
    models = std::make_unique<ModelDirectory>();
    models->write("du2\\pbullets.du2", spriteModel(kHueShots, kShotFrames, 1.5f));
    models->write("du2\\bhit.du2", spriteModel(kHueImpact, 4, 6));
    models->write("du2\\fflame.du2", spriteModel(kHueMuzzle, 3, 3));
    models->write("du2\\sparks2.du2", spriteModel(kHueSpark, 4, 4));
    models->write("du2\\tport2.du2", spriteModel(kHueWarp, warpFrames, 10));
    models->write("du2\\swave.du2", spriteModel(kHueShock, 1, 4));
    models->write("du2\\eflamer2.du2", spriteModel(kHueEnemyFlame, 3, kFlameHalf));
    models->write("du2\\eflameb.du2", spriteModel(kHuePlayerFlame, 3, kFlameHalf));
    models->write("du2\\esmoke.du2", spriteModel(kHueLightSmoke, 3, 8));
    models->write("du2\\expSmoke.du2", spriteModel(kHueHeavySmoke, 3, 8));
    models->write("du2\\exp5.du2", spriteModel(kHueExplosion, 5, 3));
    models->write("du2\\sbomb.du2", spriteModel(kHueBomb, 1, 10));
    models->write("du2\\spike.du2", spriteModel(kHueDebris, 1, 2));
    models->write("du2\\spikesmoke.du2", spriteModel(kHueDebrisSmoke, 3, 3));

    loadEffectSystems(craftSlots);
    TimeFactor = 1.0f;
    cameraPitch = cameraYaw = 0;
    lookAt(768, 768);
  }

  void TearDown() override {
    releaseAll();
    LandFixture::TearDown();
  }

  void releaseAll() {
    if (models) {
      explosions.unload();
      projectiles.unload();
      effectModels.release();
      engineEffects.unload();
      smartBomb.release();
      debris.release();
      models.reset();
    }
    setAssetReportHook(nullptr);
  }

  // The view centred on world point (x, y); the colour and depth buffers cleared to black.
  void lookAt(float x, float y) {
    viewX = x, viewY = y;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(x - kWidth / 2.0, x + kWidth / 2.0, y - kHeight / 2.0, y + kHeight / 2.0, -2000, 2000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glColor3ub(255, 255, 255);
    clear();
  }
  static void clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The colour at world point (x, y) of the picture.
  std::array<int, 4> at(float x, float y) const {
    return probe(int(x - viewX + kWidth / 2.0f), int(y - viewY + kHeight / 2.0f));
  }
  static bool isBlack(const std::array<int, 4>& c) { return c[0] < 3 && c[1] < 3 && c[2] < 3; }
  // Whether anything at all was drawn.
  static bool pictureEmpty() {
    const std::vector<uint8_t> px = readPicture();
    for (size_t i = 0; i < px.size(); i += 4)
      if (px[i] > 2 || px[i + 1] > 2 || px[i + 2] > 2) return false;
    return true;
  }
  // Lit pixels along the picture row / column through world point (x, y), up to `reach` units
  // either side.
  int litRun(float x, float y, bool alongX, int reach = kWidth / 2) const {
    int n = 0;
    for (int k = -reach; k < reach; ++k) {
      const auto c = alongX ? at(x + float(k), y) : at(x, y + float(k));
      if (c[0] >= 0 && !isBlack(c)) ++n;
    }
    return n;
  }

  int warpFrames = 3;
  int craftSlots = 5;
  float viewX = 0, viewY = 0;
  std::unique_ptr<ModelDirectory> models;
};

}  // namespace hxd::test
