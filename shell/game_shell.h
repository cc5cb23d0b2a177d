#pragma once
// The game program: start-up and the one main loop. Tools that run the real game (the level
// runner) call startUp once and then runLoopPass in their own loop, doing their work between
// passes: messages they post or send to mainWindow go through the window procedure like real
// input, setSwapObserver (platform/gl_context.h) sees every picture before its swap (see
// shell/screenshot.h), and a LoopObserver sees each frame begin and end.
#include "common/video_setup.h"

namespace hxd {

struct Message;

class LoopObserver {
 public:
  virtual ~LoopObserver() = default;
  // After the frame clock is read, before the frame runs. TimeFactor is the value the frame will
  // use; an observer may set it (a fixed step for reproducible runs).
  virtual void frameBegins() {}
  // After the music tick and the timing update of a pass that ran a frame.
  virtual void frameEnded() {}
  // Each message taken from the queue, before the window procedure: false keeps it from the
  // procedure. Then, for one it let through, after the procedure handled it.
  virtual bool messageArrives(const Message&) { return true; }
  virtual void messageHandled(const Message&) {}
};
void setLoopObserver(LoopObserver* observer);
// A second observer, asked after the first: the demo recorder or player (shell/demo_*.h), so that
// it sees the TimeFactor another observer set.
void setDemoObserver(LoopObserver* observer);

// Start-up steps from the counter check to the intro sequence. With `given`, that record is used
// instead of reading gameData\vsetup.dat. False when the program must end, with its exit code.
bool startUp(int& exitCode, const VideoSetup* given = nullptr);

// One pass of the main loop: all waiting messages, then (unless paused) one frame, the music
// tick and the frame timing. False once the quit message arrived, with its exit code.
bool runLoopPass(int& exitCode);

// Start-up and the loop until quit: the program's exit code.
int runGame();

// The one way out once start-up began, for every end of the program: what the game saves on
// leaving is saved (the options, while the menu is loaded), then the level, the menu and the
// sound device are given back while everything they borrow from is still alive. Calling it again
// does nothing more. startUp also makes it the exit hook of exitProcess (platform/app.h), so a
// fatal data error takes the same way (without freeing the level it may be loading) and ends
// with its own exit code.
void shutDownGame();

// The part of the way out that needs the GL context: saves what is saved on leaving and gives
// back the level, the menu, the running sequence and the wait screen. The window's destruction
// calls it before the context goes.
void releaseGameAssets();

}  // namespace hxd
