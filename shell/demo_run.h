#pragma once
// The game program's demo options: `hxd --record FILE`, `hxd --playdemo FILE`,
// `hxd --timedemo FILE`. Without arguments the game runs as it always does.
namespace hxd {

// The program's exit code: the game's, 2 for arguments it does not take or a demo file it
// refuses, 1 for a playback out of step.
int runWithArguments(int argc, char** argv);

}  // namespace hxd
