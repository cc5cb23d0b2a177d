/*
 * Prepares and ends tests that open the real game window: it checks that one can run, describes
 * it, sets up a player and pumps the loop until it stops.
 */
#include "tests/shell/support/game_window.h"

#include <cstdlib>
#include <filesystem>

#include "actors/game_values.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "frontend/sequencer.h"
#include "platform/window.h"
#include "shell/game_shell.h"
#include "shell/shell_state.h"

namespace hxd::test {

std::string gameWindowUnavailable() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "the game window needs a display";
  if (!std::filesystem::exists(std::filesystem::path(HXD_GAME_DIR) / "du2"))
    return std::string("no generated data in ") + HXD_GAME_DIR;
  setenv("HXD_MESSAGEBOX_ANSWER", "ok", 1);
  return "";
}

VideoSetup windowedSetup(int width, int height) {
  VideoSetup setup;
  setup.width = width;
  setup.height = height;
  setup.bitsPerPixel = 32;
  setup.fullScreen = 0;
  return setup;
}

void unsavedPlayerInLevelOne() {
  sequencer.active = false;
  menuActive = 0;
  // A fresh profile first, so nothing from an earlier test's player remains; the level and carried
  // values are then set on top.
  activeProfile = PlayerProfile{};
  activeProfile.currentLevel = activeProfile.lastSavedLevel = 1;
  resetCarriedValues(activeProfile);
  activeProfile.inUse = 0;
}

void closeGameWindow(int& code) {
  postMessage(mainWindow, kMsgClose);
  // The bound of 100 passes keeps a loop that does not end from hanging the test.
  for (int i = 0; i < 100 && runLoopPass(code); ++i) {
  }
}

}  // namespace hxd::test
