/*
 * Turns font file names into paths and collects the messages about fonts that failed to open. A
 * directory set by useFontDirectory overrides everything; otherwise an index built from fontconfig
 * on first use is searched, then a fixed path is tried. The index is read without a lock because
 * it never changes once built, while the failure text is guarded by a mutex.
 */
#include "tools/contentgen/fonts/font_files.h"

#include <filesystem>
#include <map>
#include <mutex>

#include <fontconfig/fontconfig.h>

namespace hxd::contentgen {

namespace {

std::string& fontDirectory() {
  static std::string dir;
  return dir;
}

std::mutex& failureLock() {
  static std::mutex lock;
  return lock;
}

std::string& failures() {
  static std::string text;
  return text;
}

// Every font file fontconfig knows, by file name; listed once, the generator's parts run in
// threads.
const std::map<std::string, std::string>& fontFiles() {
  static std::map<std::string, std::string> files;
  static std::once_flag once;
  std::call_once(once, [] {
    FcConfig* config = FcInitLoadConfigAndFonts();
    // The index then stays empty and is not built again, so lookups fall through to the fixed
    // path.
    if (!config) return;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(config, pattern, objects)) {
      for (int i = 0; i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file)
          continue;
        // Copied because the string belongs to the pattern, which is freed with the set.
        std::string path(reinterpret_cast<const char*>(file));
        // When two directories hold the same file name, the first one listed wins.
        files.emplace(std::filesystem::path(path).filename().string(), path);
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
  });
  return files;
}

}  // namespace

void useFontDirectory(const std::string& dir) { fontDirectory() = dir; }

std::string fontFailures() {
  std::lock_guard<std::mutex> lock(failureLock());
  return failures();
}

void noteFontFailure(const std::string& pathAndReason) {
  std::lock_guard<std::mutex> lock(failureLock());
  // A message already in the text is not added again, so parts that fail on the same font report
  // it once.
  if (failures().find(pathAndReason) == std::string::npos) failures() += pathAndReason + "\n";
}

std::string findFontFile(std::string_view fileName) {
  // Existence is not checked here, so a missing file shows up when it is opened.
  if (!fontDirectory().empty())
    return (std::filesystem::path(fontDirectory()) / std::string(fileName)).string();
  const auto& files = fontFiles();
  auto it = files.find(std::string(fileName));
  if (it != files.end()) return it->second;
  return "/usr/share/fonts/truetype/dejavu/" + std::string(fileName);
}

}  // namespace hxd::contentgen
