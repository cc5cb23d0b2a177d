#pragma once
// What `hxd --help` prints, and the one check made before anything else runs, so that asking
// for the usage touches no file and opens no window.
#include <optional>

namespace hxd {

extern const char* const kGameUsage;

// The exit code when the command line only asks for the usage (--help, -h: printed on standard
// output, 0); nothing when the program goes on.
std::optional<int> answerUsageRequest(int argc, char** argv);

}  // namespace hxd
