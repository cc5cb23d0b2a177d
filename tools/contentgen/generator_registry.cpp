/*
 * Keeps the one list of generators, built on first use so that static registrations in any
 * translation unit can reach it, and writes output files under forward-slash paths.
 */
#include <algorithm>
#include <cstdio>

#include "common/whole_file.h"
#include "tools/contentgen/generator.h"

namespace hxd::contentgen {

std::vector<Generator>& generators() {
  static std::vector<Generator> list;
  return list;
}

bool writeOutput(const GeneratorContext& ctx, std::string_view gamePath, std::string_view bytes) {
  std::string rel(gamePath);
  std::replace(rel.begin(), rel.end(), '\\', '/');
  std::string why;
  if (writeWholeFile(ctx.outDir / rel, bytes, &why)) return true;
  std::fprintf(stderr, "contentgen: %s\n", why.c_str());
  return false;
}

}  // namespace hxd::contentgen
