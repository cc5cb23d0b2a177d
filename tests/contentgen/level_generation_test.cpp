// The level parts of the generator: every file the catalogue names for a level is written, the
// same bytes on every run, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

#include "tools/contentgen/generator.h"
#include "world/level_catalogue.h"

namespace hxd {
namespace {

namespace fs = std::filesystem;

// An unknown name records a failure and returns false, so the caller's ASSERT_TRUE stops the test
// before any trees are compared.
bool runPart(const std::string& name, const fs::path& out) {
  for (const contentgen::Generator& g : contentgen::generators())
    if (g.name == name) return g.fn({out, HXD_SOURCE_DIR});
  ADD_FAILURE() << "no generator part " << name;
  return false;
}

// Relative path (forward slashes) -> contents.
std::map<std::string, std::string> readTree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), dir).generic_string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// Catalogue paths use backslashes while readTree's keys use forward slashes; both must be in one
// form for the sets to match.
std::string asPath(const char* gamePath) {
  std::string s = gamePath;
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

TEST(LevelGeneration, EachLevelWritesItsCatalogueFilesTheSameWayTwice) {
  const fs::path root =
      fs::temp_directory_path() / ("hxd_level_generation_test_" + std::to_string(getpid()));
  for (int level = 1; level <= kLevelCount; ++level) {
    const LevelCatalogueEntry& e = *findLevel(level);
    const std::string part = "level" + std::to_string(level);
    // Without a fresh root, files left by the level before would count as written by this one.
    fs::remove_all(root);
    ASSERT_TRUE(runPart(part, root / "a")) << part;
    ASSERT_TRUE(runPart(part, root / "b")) << part;
    std::map<std::string, std::string> a = readTree(root / "a"), b = readTree(root / "b");

    // Being a set, it expects a file named by several entries only once.
    std::set<std::string> expected{asPath(e.heightImage), asPath(e.zoneImage), asPath(e.land.file),
                                   asPath(e.road.file), asPath(e.edge.file)};
    for (int i = 0; i < e.lowerBlockCount; ++i) expected.insert(asPath(e.lowerBlocks[i].file));
    for (int i = 0; i < e.upperBlockCount; ++i) expected.insert(asPath(e.upperBlocks[i].file));
    std::set<std::string> written;
    for (auto& [name, bytes] : a) written.insert(name);
    // Equality of the sets catches a missing file as well as one the catalogue doesn't name.
    EXPECT_EQ(written, expected) << part;

    ASSERT_EQ(a.size(), b.size()) << part;
    // b[name] gives an empty string for a name the second run lacks, so with equal sizes a
    // non-empty file written under another name shows as a difference. EXPECT_TRUE on the
    // comparison keeps the raw bytes out of the failure message.
    for (auto& [name, bytes] : a)
      EXPECT_TRUE(bytes == b[name]) << part << ": " << name << " differs between runs";
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace hxd
