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

// Opens a document with the desktop's default handler (xdg-open, which honours $BROWSER).
// Relative paths are made absolute first, so the handler cannot read one as an option.
// True when the handler was started; whether it found the document is not known here.
bool openDocument(const std::filesystem::path& document);

}  // namespace hxd
