#pragma once
// Game paths are written with backslashes and name files without regard to letter case
// ("gameData\vsetup.dat" finds "gamedata/vsetup.dat"). Every file the programs open or
// create goes through these helpers.
//
// Where a game path lands: in a run directory (the build tree) everything lies below the working
// directory, data and player files alike. Installed, the data lies below the installed data folder
// and is only read, while the files a player changes live in that player's home (settings
// under the XDG config directory, saves under the XDG data directory).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace hxd {

// Where the programs find their files. Empty user folders mean "inside the data folder, at the
// game path", which is how a run directory works.
struct GameDirectories {
  std::filesystem::path data = ".";
  std::filesystem::path settings;  // vsetup.dat, gsetup.sgs
  std::filesystem::path saves;     // ginfo.sgs, ghscr.sgs
  bool installed = false;
  // Set when the programs must not start at all (no home, no readable data folder, user files
  // that would land inside the data): what to tell the player. Nothing has been written then.
  std::string refusal;
};

enum class GameFileRole { Data, Settings, Saves };

// Which of the player's files a game path names (by its two components, without regard to case).
GameFileRole gameFileRole(std::string_view gamePath);

// The data folder relative to the folder of the installed programs ("../share/hexadrome" for a
// standard prefix); set by the build.
std::filesystem::path installedDataFromPrograms();

// The layout for programs that live in `programDir`: the run directory when they sit beside
// du2/ and gamedata/ (or their folder is unknown); else installed, with the data folder where the
// install puts it relative to them and the user folders taken from `env` (XDG_CONFIG_HOME,
// XDG_DATA_HOME, HOME, then the password database; relative values are ignored as the XDG rules
// ask). An installed layout without a home or a readable data folder, or whose user folders are
// the data folder or lie inside it (or it inside them), comes back with `refusal` set.
using EnvLookup = const char* (*)(const char*);
GameDirectories locateGameDirectories(const std::filesystem::path& programDir,
                                      EnvLookup env = nullptr);

// Makes `dirs` the layout every lookup with an empty base uses. Missing user folders are created
// (mode 0700, as are missing folders above them) and seeded with the data folder's defaults of
// their files, so a first start finds the player's files ready. Each default goes in whole or
// not at all; until a folder's seeding was completed once (a marker file says so), every later
// start seeds again the files still missing or empty there, and never touches a file that holds
// something.
void useGameDirectories(const GameDirectories& dirs);
const GameDirectories& gameDirectories();

// Resolves a game path relative to `base`, or, with an empty base (the default), through the
// layout of useGameDirectories (the working directory unless told otherwise). Each component
// is matched case-insensitively against what exists; components that do not exist are kept as
// written. Backslashes and slashes both separate components.
std::filesystem::path resolveGamePath(std::string_view gamePath,
                                      const std::filesystem::path& base = {});

// Resolves like resolveGamePath and creates missing parent directories, for writing.
std::filesystem::path resolveGamePathForWrite(std::string_view gamePath,
                                              const std::filesystem::path& base = {});

// fopen through the lookup. Modes with 'w' or 'a' create missing parent directories.
std::FILE* openGameFile(std::string_view gamePath, const char* mode,
                        const std::filesystem::path& base = {});

// Reads a whole regular file through the lookup (common/file_read.h, at most the largest cap of
// any kind); false when it cannot be read.
bool readGameFile(std::string_view gamePath, std::string& out,
                  const std::filesystem::path& base = {});

// "PATH: reason" on standard error, the line every failed read or write of a player's file adds
// to the message the player sees.
void reportFileError(const std::filesystem::path& path, int error);

}  // namespace hxd
