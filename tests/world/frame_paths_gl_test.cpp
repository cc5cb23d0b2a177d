// The frame's drawing shortcuts (blending off around opaque models, opaque lower blocks before
// the ground, the load drawing every model kind under every state) give the very same picture as
// the plain drawing: every generated level, a flight with fire held and then a busy fight, at
// both window sizes the game offers, compared pixel for pixel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/fatal_report.h"
#include "common/c_random.h"
#include "common/path_lookup.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "tests/support/gl_test_context.h"
#include "tools/levelrun/busy_fight.h"
#include "world/world.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

struct Pictures {
  std::vector<uint8_t> flight, fight;
};

// Loads the level with the given drawing, then plays the same frames every time.
Pictures play(int level, const FrameDrawOptions& options) {
  activeProfile = PlayerProfile{};
  activeProfile.inUse = 1;
  activeProfile.currentLevel = activeProfile.lastSavedLevel = level;
  resetCarriedValues(activeProfile);
  cameraFollowsCraft = true;
  cameraDistance = -300.0f;
  cameraDistanceTarget = -300;
  cameraPitch = cameraYaw = 0;
  TimeFactor = 1.0f;
  test::applyGameRenderState();
  auto w = std::make_unique<World>();
  w->drawOptions = options;
  w->load(level);
  Pictures out;
  if (!w->levelLoaded) {
    ADD_FAILURE() << "level " << level << " did not load";
    return out;
  }
  seedRandom(7);  // the load seeds from the clock
  w->frame(0, 0, false);
  for (int f = 0; f < 3; ++f) w->frame(1, f == 2 ? -1 : 1, true);
  glFinish();
  out.flight = test::readPicture();
  for (int f = 0; f < 3; ++f) {
    keepFightBusy(*w, f);
    w->frame(-1, 1, true);
  }
  glFinish();
  out.fight = test::readPicture();
  w->unload();
  return out;
}

int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i + 3 < a.size(); i += 4)
    n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return n;
}

class FramePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path game = HXD_GAME_DIR;
    if (!fs::exists(resolveGamePath("du2\\exp5.du2", game)))
      GTEST_SKIP() << "no generated game data in " << game;
    setAssetReportHook([](std::string_view, std::string_view text) { ADD_FAILURE() << text; });
    previous_ = fs::current_path();
    fs::current_path(game);
  }
  void TearDown() override {
    setAssetReportHook(nullptr);
    if (!previous_.empty()) fs::current_path(previous_);
  }
  fs::path previous_;
};

TEST_F(FramePaths, ShortcutsLeaveEveryPixelAsItWas) {
  const FrameDrawOptions plain{false, false, false};
  const FrameDrawOptions fast{};
  for (auto [width, height] : {std::pair{640, 480}, std::pair{1024, 768}}) {
    HXD_REQUIRE_GL(width, height);
    for (int level = 1; level <= kLevelCount; ++level) {
      const Pictures a = play(level, plain), b = play(level, fast);
      const std::string name = "level" + std::to_string(level) + "_" + std::to_string(width);
      ASSERT_FALSE(a.flight.empty());
      const int flight = differingPixels(a.flight, b.flight),
                fight = differingPixels(a.fight, b.fight);
      EXPECT_EQ(flight, 0) << name << ": pixels that differ in the flight";
      EXPECT_EQ(fight, 0) << name << ": pixels that differ in the fight";
      if (level == 10 || flight != 0 || fight != 0)
        test::savePicture("frame_paths_" + name + "_fight");
    }
  }
}

}  // namespace
}  // namespace hxd
