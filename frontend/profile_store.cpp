#include "frontend/profile_store.h"

#include <cstdio>
#include <cstring>

#include "common/difficulty.h"
#include "common/path_lookup.h"
#include "common/whole_file.h"
#include "frontend/front_end_messages.h"

namespace hxd {

ProfileStore profileStore;

namespace {

constexpr bool kNoOwner = false;

// Reads up to `size` bytes of an existing file; false when it cannot be opened.
bool readExisting(const char* path, uint8_t* out, size_t size, size_t& got) {
  std::FILE* f = openGameFile(path, "r+b");
  if (!f) return false;
  got = std::fread(out, 1, size, f);
  std::fclose(f);
  return true;
}

// Every save replaces the whole file, so a crash leaves the old one or the new one.
bool writeWhole(const char* path, const uint8_t* bytes, size_t size) {
  return writeGameFileWhole(path, std::string_view(reinterpret_cast<const char*>(bytes), size));
}

}  // namespace

void ProfileStore::loadProfiles(const char* path) {
  if (profilesLoaded) return;
  uint8_t image[kProfileFileBytes];
  size_t got = 0;
  if (readExisting(path, image, sizeof image, got)) {
    decodeProfileSlots(image, got, slots);
    profilesLoaded = true;
    return;
  }
  frontEndMessage("Player profile loadig failed: Can't open SGS file... creating new file",
                  kNoOwner);
  for (int i = 0; i < kProfileSlots; ++i) slots[i] = emptyProfileSlot(i);
  encodeProfileSlots(slots, image);
  if (!writeWhole(path, image, sizeof image))
    frontEndFatal("Fatal error, creation of SGS file failed... exiting game", kNoOwner,
                  kSgsFileExitCode);
  profilesLoaded = true;
}

void ProfileStore::saveSlot(int32_t index, PlayerProfile profile) {
  if (!profilesLoaded) {
    frontEndMessage("Save&Load data not loaded... can't update SGS", kNoOwner);
    return;
  }
  // A slot number from a damaged file must not reach past the five slots.
  if (index < 0 || index >= kProfileSlots) return;
  stampToday(profile.date);
  slots[index] = profile;
  uint8_t image[kProfileFileBytes];
  encodeProfileSlots(slots, image);
  if (!writeWhole(kProfileFile, image, sizeof image))
    frontEndFatal("Fatal error, culdn't save SGS profile file... exiting game", kNoOwner,
                  kSgsFileExitCode);
}

void ProfileStore::loadHiScores() {
  if (hiScoresLoaded) return;
  uint8_t image[kHiScoreFileBytes];
  size_t got = 0;
  if (readExisting(kHiScoreFile, image, sizeof image, got)) {
    decodeHiScores(image, got, hiScores);
    hiScoresLoaded = true;
    return;
  }
  frontEndMessage("HiScore loading failed: Can't open SGS file... creating new file", kNoOwner);
  defaultHiScores(hiScores);
  encodeHiScores(hiScores, image);
  if (!writeWhole(kHiScoreFile, image, sizeof image))
    frontEndFatal("Fatal error, creation of HiScore file failed... exiting game", kNoOwner,
                  kSgsFileExitCode);
  hiScoresLoaded = true;
}

void ProfileStore::submitHiScore(HiScoreEntry entry) {
  loadHiScores();
  if (!profilesLoaded) loadProfiles(kProfileFile);
  insertHiScore(hiScores, entry);
  uint8_t image[kHiScoreFileBytes];
  encodeHiScores(hiScores, image);
  if (!writeWhole(kHiScoreFile, image, sizeof image))
    frontEndFatal("Fatal error, culdn't save SGS HiScore file... exiting game", kNoOwner,
                  kSgsFileExitCode);
  hiScoresLoaded = false;
}

void submitActiveProfileScore() {
  profileStore.submitHiScore(
      makeHiScoreEntry(activeProfile.name, activeProfile.score, modernRules()));
}

}  // namespace hxd
