#include "common/path_lookup.h"
#include "platform/program_location.h"
#include "shell/demo_run.h"

int main(int argc, char** argv) {
  hxd::setDesktopClass(hxd::kDesktopClass);
  hxd::useGameDirectories(hxd::locateGameDirectories(hxd::programDirectory()));
  return hxd::runWithArguments(argc, argv);
}
