#include "common/path_lookup.h"
#include "platform/program_location.h"
#include "shell/game_shell.h"

int main() {
  hxd::setDesktopClass(hxd::kDesktopClass);
  hxd::useGameDirectories(hxd::locateGameDirectories(hxd::programDirectory()));
  return hxd::runGame();
}
