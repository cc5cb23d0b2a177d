/*
 * Holds the usage text and prints it when the first argument asks for it, telling the caller
 * whether to stop.
 */
#include "shell/program_usage.h"

#include <cstdio>
#include <cstring>

namespace hxd {

// Negative exit codes are listed as the low byte a POSIX shell reports, so -12 appears as 256 - 12
// = 244.
const char* const kGameUsage =
    "usage: hxd [--record FILE | --playdemo FILE | --timedemo FILE]\n"
    "The Hexadrome game. Without arguments it plays in the video mode that the launcher\n"
    "(hxlaunch) wrote to vsetup.dat.\n"
    "  --record FILE    plays as usual and records the first level played into FILE\n"
    "  --playdemo FILE  plays the demo FILE at its recorded pace, straight into the level\n"
    "  --timedemo FILE  plays the demo FILE as fast as it can and prints the frame times\n"
    "  --help           this text\n"
    "Exit status: 0 a normal close; 1 full screen refused and the window declined, or a demo\n"
    "out of step; 2 a wrong command line or a refused demo file; 20 no video setup file, window\n"
    "or GL context; 244 (-12) a model file missing; 236 (-20) a land image or a player's file\n"
    "that cannot be opened or created; 201 (-55) no hardware-accelerated pixel format; 255 (-1)\n"
    "no performance counter. See hexadrome(6).\n";

std::optional<int> answerUsageRequest(int argc, char** argv) {
  // The count is tested first, so argv[1] is read only when present; a --help after another option
  // is not noticed.
  if (argc < 2 || (std::strcmp(argv[1], "--help") != 0 && std::strcmp(argv[1], "-h") != 0))
    return std::nullopt;
  std::fputs(kGameUsage, stdout);
  // An optional holding 0 differs from nullopt: test for presence, not for nonzero.
  return 0;
}

}  // namespace hxd
