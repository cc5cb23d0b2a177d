#include "common/path_lookup.h"

#include <cctype>
#include <cstdlib>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#ifndef HXD_DATA_FROM_PROGRAMS
#define HXD_DATA_FROM_PROGRAMS "../share/hexadrome"
#endif

namespace hxd {
namespace {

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
  if (name == "." || name == "..") return exact;
  if (std::filesystem::exists(exact, ec)) return exact;
  std::string best;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (equalsNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  return best.empty() ? exact : dir / best;
}

std::filesystem::path resolveBelow(std::string_view gamePath, const std::filesystem::path& base) {
  std::filesystem::path p = base;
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
    {"vsetup.dat", GameFileRole::Settings},
    {"gsetup.sgs", GameFileRole::Settings},
    {"options.cfg", GameFileRole::Settings},
    {"ginfo.sgs", GameFileRole::Saves},
    {"ghscr.sgs", GameFileRole::Saves},
};
constexpr const char* kUserFileFolder = "gamedata";

GameDirectories& current() {
  static GameDirectories dirs;
  return dirs;
}

// An XDG base directory: the variable when it holds an absolute path, else the default below home.
std::filesystem::path xdgDirectory(EnvLookup env, const char* variable, const char* belowHome) {
  const char* v = env(variable);
  if (v && v[0] == '/') return v;
  const char* home = env("HOME");
  std::filesystem::path homeDir;
  if (home && home[0] == '/') {
    homeDir = home;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    homeDir = pw->pw_dir;
  } else {
    return {};
  }
  return homeDir / belowHome;
}

// Copies one default file into a new user folder. Written fresh rather than copied, so the
// player's copy is theirs to change whatever the mode of the installed file.
void seedFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return;
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return;
  std::FILE* out = std::fopen(to.c_str(), "wb");
  bool ok = out != nullptr;
  char buf[4096];
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
  ok = !std::ferror(in) && ok;
  std::fclose(in);
  if (out) ok = std::fclose(out) == 0 && ok;
  // A half-written default would be worse than none: the game then makes its own, as it does
  // for any missing file.
  if (!ok) std::filesystem::remove(to, ec);
}

void seedUserFolder(const GameDirectories& dirs, GameFileRole role) {
  const std::filesystem::path& folder = role == GameFileRole::Settings ? dirs.settings : dirs.saves;
  if (folder.empty()) return;
  std::error_code ec;
  if (std::filesystem::exists(folder, ec)) return;
  if (!std::filesystem::create_directories(folder, ec) || ec) return;
  for (const UserFile& f : kUserFiles) {
    if (f.role != role) continue;
    std::string gamePath = std::string(kUserFileFolder) + "\\" + f.name;
    seedFile(resolveBelow(gamePath, dirs.data), folder / f.name);
  }
}

}  // namespace

GameFileRole gameFileRole(std::string_view gamePath) {
  std::vector<std::string> parts = splitComponents(gamePath);
  if (parts.size() != 2 || !equalsNoCase(parts[0], kUserFileFolder)) return GameFileRole::Data;
  for (const UserFile& f : kUserFiles)
    if (equalsNoCase(parts[1], f.name)) return f.role;
  return GameFileRole::Data;
}

std::filesystem::path installedDataFromPrograms() { return HXD_DATA_FROM_PROGRAMS; }

GameDirectories locateGameDirectories(const std::filesystem::path& programDir, EnvLookup env) {
  if (!env) env = [](const char* name) -> const char* { return std::getenv(name); };
  GameDirectories dirs;
  std::error_code ec;
  std::filesystem::path data = programDir / installedDataFromPrograms();
  if (programDir.empty() || !std::filesystem::is_directory(data, ec)) return dirs;
  dirs.installed = true;
  dirs.data = data.lexically_normal();
  std::filesystem::path config = xdgDirectory(env, "XDG_CONFIG_HOME", ".config");
  std::filesystem::path share = xdgDirectory(env, "XDG_DATA_HOME", ".local/share");
  // Without any home the files stay where the data is; the game then reports, as it always
  // has, that it cannot create them.
  if (!config.empty()) dirs.settings = config / "hexadrome";
  if (!share.empty()) dirs.saves = share / "hexadrome";
  return dirs;
}

void useGameDirectories(const GameDirectories& dirs) {
  current() = dirs;
  seedUserFolder(dirs, GameFileRole::Settings);
  seedUserFolder(dirs, GameFileRole::Saves);
}

const GameDirectories& gameDirectories() { return current(); }

std::filesystem::path resolveGamePath(std::string_view gamePath,
                                      const std::filesystem::path& base) {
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
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  return p;
}

std::FILE* openGameFile(std::string_view gamePath, const char* mode,
                        const std::filesystem::path& base) {
  std::string m = mode ? mode : "rb";
  bool writing = m.find('w') != std::string::npos || m.find('a') != std::string::npos;
  std::filesystem::path p =
      writing ? resolveGamePathForWrite(gamePath, base) : resolveGamePath(gamePath, base);
  return std::fopen(p.c_str(), m.c_str());
}

bool readGameFile(std::string_view gamePath, std::string& out, const std::filesystem::path& base) {
  std::FILE* f = openGameFile(gamePath, "rb", base);
  if (!f) return false;
  out.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace hxd
