#include <algorithm>
#include <cstdio>

#include "tools/contentgen/generator.h"

namespace hxd::contentgen {

std::vector<Generator>& generators() {
  static std::vector<Generator> list;
  return list;
}

bool writeOutput(const GeneratorContext& ctx, std::string_view gamePath, std::string_view bytes) {
  std::string rel(gamePath);
  std::replace(rel.begin(), rel.end(), '\\', '/');
  std::filesystem::path p = ctx.outDir / rel;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  // Write to a temporary name first so a reader never sees half a file.
  std::filesystem::path tmp = p;
  tmp += ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "contentgen: cannot create %s\n", p.c_str());
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (ok) std::filesystem::rename(tmp, p, ec);
  if (!ok || ec) {
    std::fprintf(stderr, "contentgen: cannot write %s\n", p.c_str());
    return false;
  }
  return true;
}

}  // namespace hxd::contentgen
