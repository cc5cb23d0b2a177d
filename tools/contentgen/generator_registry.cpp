/*
 * Keeps the process-wide generator list and the set of files produced. Writing a game path
 * converts its backslashes, stores the bytes and, only on success, notes the file for the
 * manifest.
 */
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

#include "common/whole_file.h"
#include "tools/contentgen/generator.h"

namespace hxd::contentgen {

// Built on first call, so registrations running during static initialisation find it ready
// whatever order the source files start in.
std::vector<Generator>& generators() {
  static std::vector<Generator> list;
  return list;
}

namespace {

// Parts run in threads.
std::mutex& manifestLock() {
  static std::mutex lock;
  return lock;
}

// The set sorts the names and drops repeats; callers hold manifestLock while using it.
std::set<std::string>& manifest() {
  static std::set<std::string> files;
  return files;
}

}  // namespace

void noteOutput(const GeneratorContext& ctx, const std::filesystem::path& file) {
  const std::string rel = file.lexically_relative(ctx.outDir).generic_string();
  std::lock_guard<std::mutex> lock(manifestLock());
  manifest().insert(rel);
}

std::string manifestText() {
  std::lock_guard<std::mutex> lock(manifestLock());
  std::string text;
  for (const std::string& f : manifest()) text += f + "\n";
  return text;
}

bool writeOutput(const GeneratorContext& ctx, std::string_view gamePath, std::string_view bytes) {
  std::string rel(gamePath);
  std::replace(rel.begin(), rel.end(), '\\', '/');
  std::string why;
  if (writeWholeFile(ctx.outDir / rel, bytes, &why)) {
    noteOutput(ctx, ctx.outDir / rel);
    return true;
  }
  std::fprintf(stderr, "contentgen: %s\n", why.c_str());
  return false;
}

}  // namespace hxd::contentgen
