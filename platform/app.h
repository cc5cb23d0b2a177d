#pragma once
// Ending the process.

namespace hxd {

// Ends the process at once with the exit code, after the exit hook (once) and after giving the
// display back its desktop mode. No destructor of a global runs. The code reaches the parent as
// a process status (-55 is seen as 201).
[[noreturn]] void exitProcess(int exitCode);

// What the program saves and gives back before exitProcess ends it (the shell's shutdown). An
// exitProcess from inside the hook ends at once.
using ExitHook = void (*)(int exitCode);
void setExitHook(ExitHook hook);

// SIGTERM, SIGINT and SIGHUP only note that the process was asked to end; the message pump then
// asks the windows to close as their close button does (see platform/window.h).
void catchQuitSignals();
// True once for each time such a signal arrived since the last call.
bool takeQuitSignal();

}  // namespace hxd
