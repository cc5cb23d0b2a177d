// hxlaunch: the video-mode dialog that writes the game's setup record and starts the game.
#include <cstdio>

#include "common/path_lookup.h"
#include "launcher/launcher_app.h"
#include "launcher/launcher_form.h"
#include "platform/program_location.h"

int main() {
  hxd::setDesktopClass(hxd::kDesktopClass);
  const std::filesystem::path programs = hxd::programDirectory();
  const hxd::GameDirectories dirs = hxd::locateGameDirectories(programs);
  if (!dirs.refusal.empty()) {
    std::fprintf(stderr, "hxlaunch: cannot start: %s\n", dirs.refusal.c_str());
    return 1;
  }
  hxd::useGameDirectories(dirs);
  // Installed, the game is the one installed beside the launcher, wherever the player stands; in
  // a run directory it is the one there.
  const std::filesystem::path game = dirs.installed
                                         ? programs / hxd::kGameProgram
                                         : std::filesystem::path(".") / hxd::kGameProgram;
  return hxd::runLauncher({}, game);
}
