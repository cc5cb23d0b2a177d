// Slot numbers at the edges of the five save slots: the first past them (from a damaged file or
// a damaged active player) writes nothing, neither to the disk nor past the slots in memory.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/whole_file.h"
#include "frontend/profile_store.h"
#include "support/front_end_fixture.h"

namespace hxd {
namespace {

std::vector<WholeFileStep> writes;
void noteWrite(WholeFileStep step) { writes.push_back(step); }

using SaveSlotBounds = test::FrontEndTest;

TEST_F(SaveSlotBounds, OnlyTheFiveSlotsAreEverWritten) {
  profileStore.loadProfiles(kProfileFile);
  profileStore.loadHiScores();
  HiScoreTable table;
  std::memcpy(&table, &profileStore.hiScores, sizeof table);
  PlayerProfile p;
  p.inUse = 1;
  p.lastSavedLevel = p.currentLevel = 4;
  std::snprintf(p.name, sizeof p.name, "Edge");

  struct Case {
    int32_t index;
    bool written;
  };
  for (const Case c : {Case{-1, false}, Case{0, true}, Case{kProfileSlots - 1, true},
                       Case{kProfileSlots, false}, Case{kProfileSlots + 1, false}}) {
    SCOPED_TRACE(c.index);
    const std::string before = fileBytes("gamedata/ginfo.sgs");
    writes.clear();
    watchWholeFileSteps(noteWrite);
    p.slot = c.index;
    profileStore.saveSlot(c.index, p);
    watchWholeFileSteps(nullptr);
    EXPECT_EQ(!writes.empty(), c.written);
    if (!c.written) EXPECT_EQ(fileBytes("gamedata/ginfo.sgs"), before);
    else EXPECT_STREQ(profileStore.slots[c.index].name, "Edge");
    for (int i = 0; i < kHiScoreEntries; ++i) {
      EXPECT_STREQ(profileStore.hiScores[i].name, table[i].name) << "entry " << i;
      EXPECT_EQ(profileStore.hiScores[i].score, table[i].score) << "entry " << i;
    }
  }
}

}  // namespace
}  // namespace hxd
