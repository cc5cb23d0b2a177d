// The menu's side of the save slots: the slot list, choosing a saved player, making a new one.
#include <cstdio>
#include <cstring>

#include "frontend/front_end.h"
#include "frontend/profile_store.h"
#include "frontend/sequence_table.h"

namespace hxd {

namespace {
// Level L sits at this angle of the carousel: 360 for level 1 down to 36 for level 10.
float carouselAngleOf(int32_t level) { return float(11 - level) * 36.0f; }
}  // namespace

void FrontEnd::buildSlotLines() {
  std::memset(slotLines, 0, sizeof slotLines);
  for (int i = 0; i < kProfileSlots; ++i)
    formatSlotLine(profileStore.slots[i], slotLines[i], sizeof slotLines[i]);
}

bool FrontEnd::selectProfile(int32_t slot) {
  const PlayerProfile& chosen = profileStore.slots[slot];
  playerChanged = true;
  if (!chosen.inUse) {
    activeProfile = PlayerProfile{};
    return false;
  }
  if (activeProfile.inUse) submitActiveProfileScore();
  activeProfile = chosen;
  // A damaged slot must not name a level the game does not have, nor a slot beyond the five.
  if (activeProfile.lastSavedLevel < 1) activeProfile.lastSavedLevel = 1;
  if (activeProfile.lastSavedLevel > kLastLevel) activeProfile.lastSavedLevel = kLastLevel;
  activeProfile.slot = slot;

  chosenLevel = maxLevel = activeProfile.lastSavedLevel;
  carouselAngle = carouselTarget = carouselAngleOf(activeProfile.lastSavedLevel);
  return true;
}

void FrontEnd::newProfile(int32_t slot) {
  if (activeProfile.inUse) {
    profileStore.saveSlot(activeProfile.slot, activeProfile);
    profileStore.loadProfiles(kProfileFile);
  }
  PlayerProfile p;
  p.inUse = 1;
  p.slot = slot;
  p.lastSavedLevel = 1;
  p.currentLevel = 1;
  resetCarriedValues(p);
  std::snprintf(p.name, sizeof p.name, "%s", nameBuffer ? nameBuffer.get() : "");
  stampToday(p.date);
  activeProfile = p;
  playerChanged = true;
  profileStore.saveSlot(slot, activeProfile);
}

}  // namespace hxd
