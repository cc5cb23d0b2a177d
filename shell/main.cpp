/*
 * Answers a usage request first, otherwise settles the game's directories before the run, whose
 * result becomes the exit code.
 */
#include <cstdio>

#include "common/path_lookup.h"
#include "platform/app.h"
#include "platform/program_location.h"
#include "shell/demo_run.h"
#include "shell/program_usage.h"

int main(int argc, char** argv) {
  // Tests that a value is present, not what it is: an answer of 0 also ends the program here.
  if (const std::optional<int> done = hxd::answerUsageRequest(argc, argv)) return *done;
  hxd::setDesktopClass(hxd::kDesktopClass);
  hxd::catchQuitSignals();
  const hxd::GameDirectories dirs = hxd::locateGameDirectories(hxd::programDirectory());
  if (!dirs.refusal.empty()) {
    std::fprintf(stderr, "hxd: cannot start: %s\n", dirs.refusal.c_str());
    return 1;
  }
  hxd::useGameDirectories(dirs);
  return hxd::runWithArguments(argc, argv);
}
