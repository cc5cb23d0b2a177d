// A game pad in the running game: a virtual pad plugged in before the window opens is captured
// like a real one, and its stick, cross and buttons reach the menu through the layer's own
// messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "common/process_values.h"
#include "frontend/front_end.h"
#include "frontend/sequencer.h"
#include "platform/joystick.h"
#include "platform/window.h"
#include "shell/game_shell.h"
#include "tests/shell/support/game_window.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

class Steps : public LoopObserver {
 public:
  void frameBegins() override { TimeFactor = 1.0f; }
};

TEST(PadMenu, AVirtualPadMovesAndChoosesInTheMenu) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "the game window needs a display";
  const fs::path game = HXD_GAME_DIR;
  if (!fs::exists(game / "du2")) GTEST_SKIP() << "no generated data in " << game;
  setenv("HXD_MESSAGEBOX_ANSWER", "ok", 1);
  // The menu writes its setup file: into a folder of its own, with the game's data linked in.
  const fs::path dir = fs::temp_directory_path() / ("hxd_pad_" + std::to_string(::getpid()));
  fs::create_directories(dir / "gamedata");
  fs::create_directory_symlink(game / "du2", dir / "du2");
  for (const fs::directory_entry& e : fs::directory_iterator(game / "gamedata"))
    if (e.is_directory())
      fs::create_directory_symlink(e.path(), dir / "gamedata" / e.path().filename());
  const fs::path previous = fs::current_path();
  fs::current_path(dir);

  VirtualJoystick pad;
  if (!pad.attached()) GTEST_SKIP() << "no virtual joystick";
  VideoSetup setup = test::windowedSetup(160, 120);
  int code = -1;
  ASSERT_TRUE(startUp(code, &setup)) << "exit code " << code;
  EXPECT_EQ(joystickMissing, 0) << "the pad is captured with the window";
  sequencer.active = false;
  menuActive = 1;
  Steps steps;
  setLoopObserver(&steps);

  // Passes (the pad is polled every 10 ms) until `done`, for at most three seconds.
  auto until = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      paused = 0;
      if (!runLoopPass(code)) return false;
      usleep(1000);
    }
    return done();
  };
  ASSERT_TRUE(until([] { return frontEnd.loaded && frontEnd.repeatDelay < 1.0f; }));
  ASSERT_EQ(frontEnd.screen, kScreenMain);
  ASSERT_EQ(frontEnd.item, 1);

  pad.setPosition(32767, 65535);  // the stick pulled back: down
  EXPECT_TRUE(until([] { return frontEnd.item == 2; })) << "the stick moves the highlight";
  pad.setPosition(32767, 32767);
  pad.setPadButtons(1u << kPadDPadDown);
  EXPECT_TRUE(until([] { return frontEnd.item == 3; })) << "so does the cross";
  pad.setPadButtons(0);
  ASSERT_TRUE(until([] { return frontEnd.repeatDelay < 1.0f; }));
  pad.setPadButtons(1u << kPadA);
  EXPECT_TRUE(until([] { return frontEnd.screen == kScreenSetup; })) << "A chose Setup";
  pad.setPadButtons(0);
  ASSERT_TRUE(until([] { return frontEnd.repeatDelay < 1.0f; }));
  pad.setPadButtons(1u << kPadB);
  EXPECT_TRUE(until([] { return frontEnd.screen == kScreenMain; })) << "B went back";
  EXPECT_EQ(frontEnd.item, 3);
  pad.setPadButtons(0);

  setLoopObserver(nullptr);
  frontEnd.leave();  // writes its setup file while the folder is there
  test::closeGameWindow(code);
  std::error_code ec;
  fs::current_path(previous, ec);
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace hxd
