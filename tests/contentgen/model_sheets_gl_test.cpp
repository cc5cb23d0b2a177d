// Contact sheets of every generated craft, pick-up, effect, HUD, font, menu and sequence model,
// drawn by the model viewer into the artefacts, for looking at them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/contentgen/generator.h"

namespace hxd::contentgen {
namespace {

// Runs the generator parts that make models into a scratch directory, then, for each sheet, copies
// the listed .du2 files into a folder of their own and has the viewer program turn that folder
// into one PNG. The generators must finish first, since the copying reads what they left under
// du2. The scratch tree is deleted at the end, while the PNGs stay in the artefact directory.
struct Sheet {
  const char* name;
  std::vector<const char*> models;
};

TEST(ModelSheets, EveryModelOnASheet) {
  std::filesystem::path viewer =
      std::filesystem::path(HXD_BINARY_DIR) / "tools" / "hxview" / "hxview";
  // The viewer and a display depend on the build and the machine, so their absence skips the test,
  // before anything is written to disk.
  if (!std::filesystem::exists(viewer)) GTEST_SKIP() << "the model viewer is not built";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for the viewer";
  // The process id keeps runs going on at the same time apart; the removal below clears what an
  // earlier process with the same id may have left.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("hxd_sheets_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  GeneratorContext ctx{dir, HXD_SOURCE_DIR};
  for (const Generator& g : generators())
    for (const char* part : {"craft", "pickups", "hud", "fonts", "effects", "sequences", "menu"}) {
      if (g.name == part) {
        ASSERT_TRUE(g.fn(ctx)) << part;
      }
    }
  const Sheet sheets[] = {
      {"craft",
       {"np2", "ne2", "ne3", "nsh1", "ship1e", "ship2e", "ship3e", "ship4e", "ship5e", "ship6e",
        "ship7e", "ship8e"}},
      {"shadows",
       {"np2sh", "ne2sh", "ne3sh", "nsh1_sh", "ship1esh", "ship2esh", "ship3esh", "ship4esh",
        "ship5esh", "ship6esh", "ship7esh", "ship8esh", "little"}},
      {"pickups_markers",
       {"atom", "ammo2", "shield2", "powup", "itemslct3", "powupsel3", "t4final", "t4final2"}},
      {"hud_fonts",
       {"natpisi", "radar2", "radar2s", "radbutton", "font3", "hudfnt", "hudfont", "sfont"}},
      {"effects",
       {"sparks2", "tport2", "swave", "sbomb", "spike", "spikesmoke", "pbullets", "bhit", "fflame",
        "eflamer2", "eflameb", "esmoke", "expSmoke", "exp5"}},
      {"sequences",
       {"vexlogo", "hxd", "start2", "splash1sur", "splash1mon", "sp_endfront", "sp_endback",
        "wait"}},
      {"menu",
       {"m5name", "m5tube", "m5tube2", "m5tube3", "m5backa2", "m5backa1", "loadlevl", "loadlevpf"}},
  };
  std::filesystem::path out = std::filesystem::path(HXD_ARTIFACT_DIR) / "models";
  std::filesystem::create_directories(out);
  for (const Sheet& s : sheets) {
    std::filesystem::path folder = dir / "sheets" / s.name;
    std::filesystem::create_directories(folder);
    for (const char* m : s.models) {
      std::string file = std::string(m) + ".du2";
      // This overload throws if the source is missing or the target exists, so a model that was
      // not generated, or one listed twice in a sheet, fails the test here.
      std::filesystem::copy_file(dir / "du2" / file, folder / file);
    }
    std::filesystem::path png = out / (std::string(s.name) + ".png");
    // Every path here is made by this test; the names are fixed.
    std::string cmd;
    // The single quotes keep the shell from splitting a path at a space.
    for (const std::string& part :
         {std::string("'"), viewer.string(), std::string("' --flat --sheet '"), folder.string(),
          std::string("' '"), png.string(), std::string("' >/dev/null")})
      cmd += part;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(std::filesystem::exists(png)) << png;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hxd::contentgen
