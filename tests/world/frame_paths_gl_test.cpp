// The frame's drawing shortcuts (blending off around opaque models, opaque lower blocks before
// the ground, the load drawing every model kind under every state) give the very same picture as
// the plain drawing: every generated level, pictures spread over a flight across the field with
// fire held (re-entering after each lost life) and then a busy fight, at both window sizes the
// game offers, compared pixel for pixel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/fatal_report.h"
#include "common/c_random.h"
#include "common/level_load_inputs.h"
#include "common/path_lookup.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "tests/support/gl_test_context.h"
#include "tools/levelrun/busy_fight.h"
#include "tools/levelrun/survey_flight.h"
#include "world/world.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

// The flight's frames that are compared; the frames between them are drawn into a one-pixel
// viewport, which moves the world alike on both paths at a fraction of the cost.
constexpr int kComparedFrames[] = {5, 60, 150, 300, 450};

struct Pictures {
  std::vector<std::vector<uint8_t>> flight;
  std::vector<uint8_t> fight;
};

// Loads the level with the given drawing, then plays the same frames every time.
Pictures play(int level, const FrameDrawOptions& options, int width, int height) {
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
  fixLevelLoadSeed(1234);  // the load seeds from the clock
  w->load(level);
  unfixLevelLoadSeed();
  Pictures out;
  if (!w->levelLoaded) {
    ADD_FAILURE() << "level " << level << " did not load";
    return out;
  }
  seedRandom(7);
  w->frame(0, 0, false);
  SurveyFlight flight;
  size_t next = 0;
  for (int f = 1; next < std::size(kComparedFrames); ++f) {
    const bool compared = f == kComparedFrames[next];
    if (compared) glViewport(0, 0, width, height);
    else glViewport(0, 0, 1, 1);
    int dx, dy;
    bool fire;
    flight.step(*w, f, dx, dy, fire);
    w->frame(dx, dy, fire);
    if (compared) {
      ++next;
      glFinish();
      out.flight.push_back(test::readPicture());
    }
  }
  glViewport(0, 0, width, height);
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

class FramePaths : public ::testing::TestWithParam<int> {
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

TEST_P(FramePaths, ShortcutsLeaveEveryPixelAsItWas) {
  const FrameDrawOptions plain{false, false, false};
  const FrameDrawOptions fast{};
  const int level = GetParam();
  for (auto [width, height] : {std::pair{640, 480}, std::pair{1024, 768}}) {
    HXD_REQUIRE_GL(width, height);
    {
      const Pictures a = play(level, plain, width, height), b = play(level, fast, width, height);
      const std::string name = "level" + std::to_string(level) + "_" + std::to_string(width);
      ASSERT_EQ(a.flight.size(), std::size(kComparedFrames));
      ASSERT_EQ(b.flight.size(), std::size(kComparedFrames));
      bool same = true;
      for (size_t k = 0; k < a.flight.size(); ++k) {
        const int flight = differingPixels(a.flight[k], b.flight[k]);
        EXPECT_EQ(flight, 0) << name << ": pixels that differ in the flight at frame "
                             << kComparedFrames[k];
        same = same && flight == 0;
      }
      const int fight = differingPixels(a.fight, b.fight);
      EXPECT_EQ(fight, 0) << name << ": pixels that differ in the fight";
      if (level == 10 || !same || fight != 0) test::savePicture("frame_paths_" + name + "_fight");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FramePaths, ::testing::Range(1, kLevelCount + 1));

}  // namespace
}  // namespace hxd
