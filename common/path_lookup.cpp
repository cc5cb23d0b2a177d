#include "common/path_lookup.h"

#include <cctype>
#include <system_error>
#include <vector>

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

}  // namespace

std::filesystem::path resolveGamePath(std::string_view gamePath, const std::filesystem::path& base) {
  std::filesystem::path p = base;
  bool absolute = !gamePath.empty() && gamePath.front() == '/';
  if (absolute) p = "/";
  for (const std::string& part : splitComponents(gamePath)) p = matchComponent(p, part);
  return p;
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
  std::filesystem::path p = writing ? resolveGamePathForWrite(gamePath, base)
                                    : resolveGamePath(gamePath, base);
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
