#pragma once
// Game paths are written with backslashes and name files without regard to letter case
// ("gameData\vsetup.dat" finds "gamedata/vsetup.dat"). Every file the programs open or
// create goes through these helpers.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace hxd {

// Resolves a game path relative to `base` (the working directory by default). Each component
// is matched case-insensitively against what exists; components that do not exist are kept as
// written. Backslashes and slashes both separate components.
std::filesystem::path resolveGamePath(std::string_view gamePath,
                                      const std::filesystem::path& base = ".");

// Resolves like resolveGamePath and creates missing parent directories, for writing.
std::filesystem::path resolveGamePathForWrite(std::string_view gamePath,
                                              const std::filesystem::path& base = ".");

// fopen through the lookup. Modes with 'w' or 'a' create missing parent directories.
std::FILE* openGameFile(std::string_view gamePath, const char* mode,
                        const std::filesystem::path& base = ".");

// Reads a whole file through the lookup; false when it cannot be opened.
bool readGameFile(std::string_view gamePath, std::string& out,
                  const std::filesystem::path& base = ".");

}  // namespace hxd
