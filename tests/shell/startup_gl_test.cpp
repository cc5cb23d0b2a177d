#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "common/process_values.h"
#include "platform/gl_context.h"
#include "platform/joystick.h"
#include "platform/window.h"
#include "shell/game_shell.h"
#include "shell/screenshot.h"
#include "shell/shell_state.h"

namespace hxd {
namespace {

int gSwaps = 0;
bool gShotWritten = false;
void countSwap(void*) {
  // The picture is taken at the second swap, so gShotWritten stays false if the loop swaps less
  // often.
  if (++gSwaps == 2) {
    const char* dir = std::getenv("HXD_ARTIFACT_DIR");
    gShotWritten =
        writeScreenshot(std::string(dir ? dir : HXD_ARTIFACT_DIR) + "/startup_window.png");
  }
}

namespace fs = std::filesystem;

// A run directory of the test's own: the generated models, fonts and sounds linked in, so the
// intro sequence has its files and whatever the game writes stays here.
class RunDirectory {
 public:
  // Returns false before dir_ is set when the models are absent, which leaves the destructor
  // nothing to undo.
  bool make() {
    const fs::path game = HXD_GAME_DIR;
    if (!fs::exists(game / "du2")) return false;
    std::error_code ec;
    // The process id keeps test runs side by side out of each other's directory.
    dir_ = fs::temp_directory_path() / ("hxd_startup_" + std::to_string(::getpid()));
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_ / "gamedata");
    fs::create_directory_symlink(game / "du2", dir_ / "du2");
    for (const char* sub : {"fonts", "music", "wav", "ldata"})
      if (fs::exists(game / "gamedata" / sub))
        fs::create_directory_symlink(game / "gamedata" / sub, dir_ / "gamedata" / sub);
    previous_ = fs::current_path();
    fs::current_path(dir_);
    return true;
  }
  // Leaves the directory before deleting it. remove_all deletes the symbolic links themselves, not
  // the game data they point to.
  ~RunDirectory() {
    if (dir_.empty()) return;
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_, previous_;
};

// The real start-up in this process: the window's creation handling captures the joystick and
// makes the GL context; closing the window ends the loop with 0.
TEST(StartUp, WindowContextJoystickAndClose) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "the game window needs a display";
  setenv("HXD_MESSAGEBOX_ANSWER", "ok", 1);
  RunDirectory run;
  if (!run.make()) GTEST_SKIP() << "no generated data in " << HXD_GAME_DIR;

  std::optional<VirtualJoystick> stick(std::in_place);
  const bool haveStick = stick->attached();
  if (haveStick) stick->setPosition(30000, 34000);

  VideoSetup setup;
  setup.width = 320;
  setup.height = 200;
  setup.bitsPerPixel = 16;
  setup.fullScreen = 0;
  int code = -1;
  ASSERT_TRUE(startUp(code, &setup)) << "exit code " << code;
  ASSERT_NE(mainWindow, nullptr);
  ASSERT_NE(mainRC, nullptr);
  ASSERT_NE(mainDC, nullptr);
  EXPECT_EQ(fullScreenActive, 0);

  int w = 0, h = 0;
  ASSERT_TRUE(getClientSize(mainWindow, w, h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  GLint vp[4] = {};
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], 320);
  EXPECT_EQ(vp[3], 200);
  EXPECT_TRUE(glIsEnabled(GL_FOG)) << "the render state is set at creation";

  if (haveStick) {
    EXPECT_EQ(joystickMissing, 0);
    EXPECT_EQ(joystickId, 0u);
    EXPECT_EQ(joystickCentre.x, 30000u);
    EXPECT_EQ(joystickCentre.y, 34000u);
  }

  setSwapObserver(countSwap, nullptr);
  // Other game windows on a shared display may take the focus, which pauses; not this test's point.
  for (int i = 0; i < 3; ++i) {
    paused = 0;
    ASSERT_TRUE(runLoopPass(code));
  }
  EXPECT_GE(gSwaps, 3) << "the menu frame swaps every pass";
  EXPECT_TRUE(gShotWritten);

  if (haveStick) {
    // Moves arrive by themselves from the capture; unplugging and plugging in again is safe.
    auto passUntil = [&](float want) {
      for (int i = 0; i < 200 && steerX != want; ++i) {
        if (!runLoopPass(code)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return steerX == want;
    };
    stick->setPosition(65535, 34000);
    EXPECT_TRUE(passUntil(1.0f)) << "the captured stick steers right";
    stick.reset();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(runLoopPass(code));
    EXPECT_EQ(steerX, 1.0f) << "an unplugged stick leaves the steering";
    stick.emplace();
    ASSERT_TRUE(stick->attached());
    stick->setPosition(0, 34000);
    EXPECT_TRUE(passUntil(-1.0f)) << "a stick in the same slot steers again";
  }

  postMessage(mainWindow, kMsgClose);
  bool running = true;
  for (int i = 0; i < 100 && running; ++i) running = runLoopPass(code);
  setSwapObserver(nullptr, nullptr);
  EXPECT_FALSE(running);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(isWindow(mainWindow));
  EXPECT_EQ(mainRC, nullptr);
  EXPECT_EQ(mainDC, nullptr);
}

}  // namespace
}  // namespace hxd
