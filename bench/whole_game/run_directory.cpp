/*
 * Mirrors a game directory into a fresh temporary one, with real subdirectories, copies of the
 * files the game writes and symbolic links for the rest. The path is stored as soon as the
 * directory exists, so the destructor also removes a half-built mirror, unless keep() was called.
 */
#include "bench/whole_game/run_directory.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace hxd {

namespace {
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}
// Case is ignored, so SLOT1.SGS counts too; a written file missed here would be linked, and writes
// would reach the source.
bool writtenByTheGame(const std::filesystem::path& p) {
  const std::string name = lower(p.filename().string());
  return lower(p.extension().string()) == ".sgs" || name == "vsetup.dat";
}
}  // namespace

bool PrivateRunDirectory::make(const std::filesystem::path& gameDir, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The absolute path keeps the link targets valid after the caller changes directory.
  const fs::path source = fs::canonical(gameDir, ec);
  if (ec || !fs::is_directory(source)) {
    error = "no run directory " + gameDir.string();
    return false;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = (fs::path(tmp && *tmp ? tmp : "/tmp") / "whole_game.XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable, terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) {
    error = "cannot make a temporary directory";
    return false;
  }
  path_ = buffer.data();
  for (auto it = fs::recursive_directory_iterator(source, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path relative = fs::relative(it->path(), source, ec);
    if (ec) break;
    const fs::path target = path_ / relative;
    if (it->is_directory()) {
      fs::create_directories(target, ec);
    } else if (writtenByTheGame(it->path())) {
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
    } else {
      fs::create_symlink(it->path(), target, ec);
    }
    if (ec) break;
  }
  if (ec) {
    error = "cannot mirror " + source.string() + ": " + ec.message();
    return false;
  }
  return true;
}

PrivateRunDirectory::~PrivateRunDirectory() {
  if (path_.empty() || keep_) return;
  std::error_code ec;
  // Removes the links themselves, not the files they point to.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace hxd
