#include "common/path_lookup.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_read.h"
#include "common/whole_file.h"

#ifndef HXD_DATA_FROM_PROGRAMS
#define HXD_DATA_FROM_PROGRAMS "../share/hexadrome"
#endif

namespace hxd {
namespace {

// Empty parts are dropped, so leading, trailing and doubled separators make no difference:
// "gamedata\\ginfo.sgs" and "gamedata/ginfo.sgs/" both give gamedata and ginfo.sgs.
std::vector<std::string> splitComponents(std::string_view gamePath) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : gamePath) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Finds `name` in `dir`: the exact spelling first, then any case-insensitive match
// (the first in name order, so the choice is stable).
std::filesystem::path matchComponent(const std::filesystem::path& dir, const std::string& name) {
  std::error_code ec;
  std::filesystem::path exact = dir / name;
  // Directory iteration does not list these two, so they are passed through without a search.
  if (name == "." || name == "..") return exact;
  if (std::filesystem::exists(exact, ec)) return exact;
  std::string best;
  // A directory that is missing or cannot be read sets ec and ends the loop without a match.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (equalsNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  // Without a match the name keeps the caller's spelling, which is the one a newly created file
  // then gets.
  return best.empty() ? exact : dir / best;
}

// Each component is looked up in the directory found for the ones before it, so a difference in
// case is settled at any depth.
std::filesystem::path resolveBelow(std::string_view gamePath, const std::filesystem::path& base) {
  std::filesystem::path p = base;
  // Only a leading '/' replaces the base; a path that begins with a backslash stays below it.
  bool absolute = !gamePath.empty() && gamePath.front() == '/';
  if (absolute) p = "/";
  for (const std::string& part : splitComponents(gamePath)) p = matchComponent(p, part);
  return p;
}

struct UserFile {
  const char* name;
  GameFileRole role;
};
constexpr UserFile kUserFiles[] = {
    {"vsetup.dat", GameFileRole::Settings},  {"gsetup.sgs", GameFileRole::Settings},
    {"options.cfg", GameFileRole::Settings}, {"ginfo.sgs", GameFileRole::Saves},
    {"ghscr.sgs", GameFileRole::Saves},
};
constexpr const char* kUserFileFolder = "gamedata";

// Never destroyed: a global's destructor that still looks a path up at exit must find the
// layout intact, whatever the order in which the globals go.
GameDirectories& current() {
  static GameDirectories* dirs = new GameDirectories;
  return *dirs;
}

// The player's home: HOME when it is an absolute path, else the password database's entry.
std::filesystem::path homeDirectory(EnvLookup env) {
  const char* home = env("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return pw->pw_dir;
  return {};
}

// An XDG base directory: the variable when it holds an absolute path, else the default below home.
std::filesystem::path xdgDirectory(EnvLookup env, const char* variable, const char* belowHome) {
  const char* v = env(variable);
  if (v && v[0] == '/') return v;
  const std::filesystem::path homeDir = homeDirectory(env);
  if (homeDir.empty()) return {};
  return homeDir / belowHome;
}

bool isDirectory(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

// The programs' folder is a run directory when it holds the data itself.
bool isRunDirectory(const std::filesystem::path& programDir) {
  return isDirectory(matchComponent(programDir, "du2")) &&
         isDirectory(matchComponent(programDir, kUserFileFolder));
}

// `inner` is `outer` or lies below it, links and ".." resolved as far as the folders exist.
bool within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  std::error_code ec;
  const std::filesystem::path a = std::filesystem::weakly_canonical(inner, ec);
  const std::filesystem::path b = std::filesystem::weakly_canonical(outer, ec);
  auto ai = a.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    if (bi->empty()) continue;  // the empty last part of a path ending in a separator
    if (ai == a.end() || *ai != *bi) return false;
  }
  return true;
}

// Creates `folder` and any missing folders above it with mode 0700: what the programs create in
// a home is the player's alone. False with errno set when one cannot be made.
bool makeUserFolder(const std::filesystem::path& folder) {
  std::filesystem::path p;
  for (const std::filesystem::path& part : folder) {
    p /= part;
    if (::mkdir(p.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return false;
  }
  return isDirectory(folder) || (errno = ENOTDIR, false);
}

// Seeding was completed once for the folder; files missing later are the game's to make again.
constexpr const char* kSeededMarker = ".hexadrome-seeded";

// A default goes in whole or not at all, so a start that is killed half way leaves nothing the
// next start would take for the player's own file.
bool seedFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (std::filesystem::file_size(to, ec) > 0 && !ec) return true;  // the player's own
  if (!std::filesystem::is_regular_file(from, ec)) return true;    // no default to give
  std::string bytes, readWhy;
  // The defaults are a few bytes each; a megabyte is far more than any of them holds.
  if (readFileBounded(from, size_t(1) << 20, bytes, &readWhy) != FileReadResult::ok) {
    std::fprintf(stderr, "%s: %s\n", from.c_str(), readWhy.c_str());
    return false;
  }
  std::string why;
  if (!writeWholeFile(to, bytes, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return false;
  }
  return true;
}

void seedUserFolder(const GameDirectories& dirs, GameFileRole role) {
  const std::filesystem::path& folder = role == GameFileRole::Settings ? dirs.settings : dirs.saves;
  if (folder.empty()) return;
  std::error_code ec;
  if (std::filesystem::exists(folder / kSeededMarker, ec)) return;
  if (!makeUserFolder(folder)) {
    reportFileError(folder, errno);
    return;
  }
  // A game already running on the folder may be saving into a file seeded a moment ago.
  FolderLock lock(folder / kSeededMarker);
  bool complete = true;
  for (const UserFile& f : kUserFiles) {
    if (f.role != role) continue;
    std::string gamePath = std::string(kUserFileFolder) + "\\" + f.name;
    complete = seedFile(resolveBelow(gamePath, dirs.data), folder / f.name) && complete;
  }
  if (complete) writeWholeFile(folder / kSeededMarker, "");
}

}  // namespace

GameFileRole gameFileRole(std::string_view gamePath) {
  std::vector<std::string> parts = splitComponents(gamePath);
  // Exactly two components are needed: "GAMEDATA/Ginfo.sgs" is a save, but
  // "old/gamedata/ginfo.sgs" is plain data.
  if (parts.size() != 2 || !equalsNoCase(parts[0], kUserFileFolder)) return GameFileRole::Data;
  for (const UserFile& f : kUserFiles)
    if (equalsNoCase(parts[1], f.name)) return f.role;
  return GameFileRole::Data;
}

std::filesystem::path installedDataFromPrograms() { return HXD_DATA_FROM_PROGRAMS; }

GameDirectories locateGameDirectories(const std::filesystem::path& programDir, EnvLookup env) {
  if (!env) env = [](const char* name) -> const char* { return std::getenv(name); };
  GameDirectories dirs;
  if (programDir.empty() || isRunDirectory(programDir)) return dirs;
  dirs.installed = true;
  const std::filesystem::path data = (programDir / installedDataFromPrograms()).lexically_normal();
  dirs.data = data;
  if (!isDirectory(data)) {
    dirs.refusal = "the game's data folder " + data.string() + " is missing";
    return dirs;
  }
  if (::access(data.c_str(), R_OK | X_OK) != 0) {
    dirs.refusal =
        "cannot read the game's data folder " + data.string() + ": " + std::strerror(errno);
    return dirs;
  }
  std::filesystem::path config = xdgDirectory(env, "XDG_CONFIG_HOME", ".config");
  std::filesystem::path share = xdgDirectory(env, "XDG_DATA_HOME", ".local/share");
  if (config.empty() || share.empty()) {
    dirs.refusal =
        "no home folder to keep the player's files in (HOME is not set and the user has no "
        "entry in the password database)";
    return dirs;
  }
  dirs.settings = config / "hexadrome";
  dirs.saves = share / "hexadrome";
  for (const std::filesystem::path* user : {&dirs.settings, &dirs.saves}) {
    if (within(*user, data) || within(data, *user)) {
      dirs.refusal = "the player's folder " + user->string() + " and the game's data folder " +
                     data.string() + " must not lie in one another";
      return dirs;
    }
  }
  return dirs;
}

void useGameDirectories(const GameDirectories& dirs) {
  current() = dirs;
  if (!dirs.refusal.empty()) return;
  seedUserFolder(dirs, GameFileRole::Settings);
  seedUserFolder(dirs, GameFileRole::Saves);
}

const GameDirectories& gameDirectories() { return current(); }

std::filesystem::path resolveGamePath(std::string_view gamePath,
                                      const std::filesystem::path& base) {
  // An explicit base bypasses the roles, so even a save file is then looked up below that base.
  if (!base.empty()) return resolveBelow(gamePath, base);
  const GameDirectories& dirs = current();
  switch (gameFileRole(gamePath)) {
    case GameFileRole::Settings:
      if (!dirs.settings.empty())
        return resolveBelow(splitComponents(gamePath).back(), dirs.settings);
      break;
    case GameFileRole::Saves:
      if (!dirs.saves.empty()) return resolveBelow(splitComponents(gamePath).back(), dirs.saves);
      break;
    case GameFileRole::Data: break;
  }
  return resolveBelow(gamePath, dirs.data);
}

std::filesystem::path resolveGamePathForWrite(std::string_view gamePath,
                                              const std::filesystem::path& base) {
  std::filesystem::path p = resolveGamePath(gamePath, base);
  std::error_code ec;
  // A failure is not reported here; it shows when the caller tries to open the file.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  return p;
}

std::FILE* openGameFile(std::string_view gamePath, const char* mode,
                        const std::filesystem::path& base) {
  std::string m = mode ? mode : "rb";
  // Only modes with w or a create missing folders; "r+b" needs an existing file and is resolved as
  // for reading.
  bool writing = m.find('w') != std::string::npos || m.find('a') != std::string::npos;
  std::filesystem::path p =
      writing ? resolveGamePathForWrite(gamePath, base) : resolveGamePath(gamePath, base);
  return std::fopen(p.c_str(), m.c_str());
}

bool readGameFile(std::string_view gamePath, std::string& out, const std::filesystem::path& base) {
  // Through the one bounded reader, with the largest cap of any kind of file.
  return readGameFileBounded(gamePath, kModelFileCap, out, nullptr, base) == FileReadResult::ok;
}

void reportFileError(const std::filesystem::path& path, int error) {
  std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(error));
}

}  // namespace hxd
