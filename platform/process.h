#pragma once
// Starting other programs: every argument travels as one argv element, never through a shell,
// and the started process is independent (its own session, not our child), so it outlives us.
#include <filesystem>
#include <string>
#include <vector>

namespace hxd {

// Starts `program` with `args`. A program name without a slash is searched in PATH. True when
// the program was executed; false when it could not be (missing, not executable, fork failed).
bool startDetachedProcess(const std::string& program, const std::vector<std::string>& args);

// Starts an executable file with no arguments; the working directory is inherited.
bool startProgram(const std::filesystem::path& program);

// The file:// URI of an absolute path: every byte but letters, digits, "/-._~" percent-encoded.
std::string fileUri(const std::filesystem::path& absolute);

// Opens a document with the desktop's default handler: xdg-open (the first on PATH) gets the
// file:// URI of its absolute path, so a handler neither reads it as an option nor loses the
// folder it lies in. True when the handler was started; whether it found the document is not
// known here.
bool openDocument(const std::filesystem::path& document);

}  // namespace hxd
