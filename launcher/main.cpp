// hxlaunch: the video-mode dialog that writes the game's setup record and starts the game.
#include <cstdio>

#include "common/command_line.h"
#include "common/path_lookup.h"
#include "launcher/launcher_app.h"
#include "launcher/launcher_form.h"
#include "platform/program_location.h"

namespace {

constexpr const char* kUsage =
    "usage: hxlaunch\n"
    "The Hexadrome launcher: choose the resolution, 16 or 32 bits per pixel and full screen or\n"
    "window, read the help pages, and press Start to start the game (hxd) installed beside it.\n"
    "The choice is written to vsetup.dat. It takes no arguments but --help.\n"
    "Exit status: 0 closed or the game started; 1 vsetup.dat cannot be written or the game\n"
    "cannot be started; 2 a wrong command line; 20 no window (no display). See hexadrome(6).\n";

}  // namespace

int main(int argc, char** argv) {
  // Any argument but --help is refused before anything is read or written.
  hxd::cli::Arguments args(argc, argv, "hxlaunch", kUsage);
  while (args.next()) args.rejectCurrent();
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
