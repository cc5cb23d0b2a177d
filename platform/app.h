#pragma once
// Ending the process.

namespace hxd {

// Ends the process at once with the exit code, after giving the display back its desktop mode.
// The code reaches the parent as a process status (-55 is seen as 201).
[[noreturn]] void exitProcess(int exitCode);

}  // namespace hxd
