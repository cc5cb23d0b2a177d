#include "common/whole_file.h"

#include <cstdio>
#include <system_error>

namespace hxd {

bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string* why) {
  auto fail = [&](const char* what) {
    if (why) *why = std::string(what) + " " + path.string();
    return false;
  };
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return fail("cannot create");
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    return fail("cannot write");
  }
  return true;
}

}  // namespace hxd
