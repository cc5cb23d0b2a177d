#pragma once
// The five save slots of gamedata\ginfo.sgs and the hi-score table of gamedata\ghscr.sgs, read
// into memory when first needed and rewritten whole on every change. One global instance.
#include <cstdint>
#include <string>

#include "frontend/hi_score_table.h"
#include "frontend/player_profile.h"

namespace hxd {

class ProfileStore {
 public:
  // Reads the slots once per run; a missing file is reported and made with five empty slots.
  void loadProfiles(const char* path);
  // Stamps today's date into the copy, puts it into slot `index` and rewrites the file.
  void saveSlot(int32_t index, PlayerProfile profile);
  // Brings the table into memory when it is not there; a missing file gets the default table.
  void loadHiScores();
  // Inserts the entry by score, keeps the best five and rewrites the file.
  void submitHiScore(HiScoreEntry entry);

  bool profilesLoaded = false;
  bool hiScoresLoaded = false;
  PlayerProfile slots[kProfileSlots];
  HiScoreTable hiScores;
  // The files' bytes as this program last read or wrote them: a save that finds them changed
  // takes over what another game on the same folder saved meanwhile.
  std::string slotsOnDisk, hiScoresOnDisk;
};

extern ProfileStore profileStore;

// The name and score of the player in play, as the hi-score table takes them.
void submitActiveProfileScore();

}  // namespace hxd
