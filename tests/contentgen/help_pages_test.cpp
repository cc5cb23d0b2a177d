// The help pages tell a player what the game does with the files a fresh run directory gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "frontend/game_setup.h"
#include "tools/contentgen/generator.h"

namespace hxd::contentgen {
namespace {

namespace fs = std::filesystem;

// Runs the first generator with this name on dir. An unknown name records a failure and returns
// false, so a renamed part can't pass unnoticed.
bool runPart(const fs::path& dir, const std::string& name) {
  for (const Generator& g : generators())
    if (g.name == name) return g.fn(GeneratorContext{dir, HXD_SOURCE_DIR});
  ADD_FAILURE() << "no part " << name;
  return false;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The table row of one option on the help page, "" when the page has none.
std::string optionRow(const std::string& page, const std::string& option) {
  // Matches the whole cell, so an option whose name merely starts with the same word is not taken.
  const size_t at = page.find("<tr><td>" + option + "</td>");
  if (at == std::string::npos) return {};
  // The closing tag is left out. If there is none, the count becomes huge and substr stops at the
  // end of the page.
  return page.substr(at, page.find("</tr>", at) - at);
}

TEST(HelpPages, TheMusicOptionIsDescribedAsAFreshRunDirectoryStarts) {
  const fs::path dir = fs::temp_directory_path() / ("hxd_help_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ASSERT_TRUE(runPart(dir, "settings"));
  ASSERT_TRUE(runPart(dir, "help-pages"));
  const std::string setupBytes = readAll(dir / "gamedata" / "gsetup.sgs");
  const std::string page = readAll(dir / "gamedata" / "html" / "page1.htm");
  // Both files are in memory by now, so the folder can go before the checks and a failing one
  // leaves nothing behind.
  fs::remove_all(dir);

  GameSetup setup;
  // The expected wording comes from decoding the generated settings, so a changed default makes
  // this test fail until the page says the same.
  decodeGameSetup(reinterpret_cast<const uint8_t*>(setupBytes.data()), setupBytes.size(), setup);
  const std::string row = optionRow(page, "Music");
  ASSERT_FALSE(row.empty());
  const char* said = setup.musicEnabled ? "<b>on</b> the first time" : "<b>off</b> the first time";
  // The opposite wording must be absent as well, or a row that claimed both would pass.
  const char* wrong = setup.musicEnabled ? "<b>off</b> the first time" : "<b>on</b> the first time";
  EXPECT_NE(row.find(said), std::string::npos) << row;
  EXPECT_EQ(row.find(wrong), std::string::npos) << row;
  if (setup.musicEnabled) {
    EXPECT_EQ(page.find("music starts switched off"), std::string::npos);
  }
}

}  // namespace
}  // namespace hxd::contentgen
