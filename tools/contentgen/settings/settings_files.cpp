// The options, save-slot and hi-score files of a fresh installation. They hold the player's own
// data once the game has run, so a file already in the run directory is never replaced.
#include <cstdio>
#include <string>
#include <system_error>

#include "common/path_lookup.h"
#include "common/whole_file.h"
#include "frontend/game_setup.h"
#include "frontend/hi_score_table.h"
#include "frontend/player_profile.h"
#include "tools/contentgen/generator.h"

namespace hxd::contentgen {

namespace {

// Looked up as the game looks it up, so "GameData\GSETUP.SGS" counts as present too, and a new
// file goes into the data folder that is already there.
bool writeIfMissing(const GeneratorContext& ctx, const char* gamePath, const uint8_t* bytes,
                    size_t size) {
  std::error_code ec;
  const std::filesystem::path there = resolveGamePath(gamePath, ctx.outDir);
  if (std::filesystem::exists(there, ec)) {
    noteOutput(ctx, there);
    return true;
  }
  std::string why;
  if (writeGameFileWhole(gamePath, std::string_view(reinterpret_cast<const char*>(bytes), size),
                         ctx.outDir, &why)) {
    noteOutput(ctx, resolveGamePath(gamePath, ctx.outDir));
    return true;
  }
  std::fprintf(stderr, "contentgen: %s\n", why.c_str());
  return false;
}

bool writeSettingsFiles(const GeneratorContext& ctx) {
  // Everything on: sound effects, music, the rotating view and the joystick.
  uint8_t setup[kGameSetupBytes];
  encodeGameSetup(GameSetup{1, 1, 1, 1}, setup);

  PlayerProfile slots[kProfileSlots];
  for (int i = 0; i < kProfileSlots; ++i) slots[i] = emptyProfileSlot(i);
  uint8_t profiles[kProfileFileBytes];
  encodeProfileSlots(slots, profiles);

  HiScoreTable table;
  defaultHiScores(table);
  uint8_t scores[kHiScoreFileBytes];
  encodeHiScores(table, scores);

  bool ok = writeIfMissing(ctx, kGameSetupFile, setup, sizeof setup);
  ok = writeIfMissing(ctx, kProfileFile, profiles, sizeof profiles) && ok;
  ok = writeIfMissing(ctx, kHiScoreFile, scores, sizeof scores) && ok;
  return ok;
}

GeneratorRegistration settingsPart("settings", writeSettingsFiles);

}  // namespace

}  // namespace hxd::contentgen
