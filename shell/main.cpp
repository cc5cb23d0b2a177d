#include "common/path_lookup.h"
#include "platform/program_location.h"
#include "shell/demo_run.h"
#include "shell/program_usage.h"

int main(int argc, char** argv) {
  if (const std::optional<int> done = hxd::answerUsageRequest(argc, argv)) return *done;
  hxd::setDesktopClass(hxd::kDesktopClass);
  hxd::useGameDirectories(hxd::locateGameDirectories(hxd::programDirectory()));
  return hxd::runWithArguments(argc, argv);
}
