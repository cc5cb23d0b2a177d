// The HUD drawn over a miniature level: every push has its pop, and it hands the frame back with
// depth test, fog and lighting on, whichever readouts it drew.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "platform/keys.h"
#include "support/level_fixture.h"
#include "tests/support/gl_test_context.h"
#include "world/hud.h"
#include "world/world.h"

namespace hxd {
namespace {

TEST(HudGl, LeavesTheMatrixStackAndTheSceneStateAsItFoundThem) {
  HXD_REQUIRE_GL(320, 240);
  test::applyGameRenderState();
  test::writeLevelFixture(1);
  activeProfile = PlayerProfile{};
  activeProfile.currentLevel = activeProfile.lastSavedLevel = 1;
  resetCarriedValues(activeProfile);
  auto w = std::make_unique<World>();
  w->load(1);
  ASSERT_TRUE(w->levelLoaded);

  struct Case {
    const char* what;
    bool fps, targetInPlay;
  };
  const Case cases[] = {{"plain", false, false}, {"frame rate and needle", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w->showFps = c.fps;
    keyState[kKeyF12] = 0;
    w->pickups[0].active = c.targetInPlay;
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_FOG);
    GLint depthBefore = 0, depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    w->hud();
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  w.reset();
  test::removeLevelFixture();
}

}  // namespace
}  // namespace hxd
