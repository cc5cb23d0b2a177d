#include "frontend/profile_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/difficulty.h"
#include "common/file_read.h"
#include "common/path_lookup.h"
#include "common/whole_file.h"
#include "frontend/front_end_messages.h"

namespace hxd {

ProfileStore profileStore;

namespace {

constexpr bool kNoOwner = false;

enum class Found { Read, Missing, Refused };

// Reads up to `size` bytes of an existing file, opened for reading and update as the game always
// opened it. Only a name that is not there counts as missing: a file that exists but cannot be
// opened or read (permission, read-only file system, a folder in its place) is refused, with the
// reason on standard error, and must never be replaced by a new one.
Found readExisting(const std::filesystem::path& file, uint8_t* out, size_t size, size_t& got) {
  std::FILE* f = openRegularFile(file, "r+b");
  if (!f) {
    const int err = errno;
    if (err == ENOENT) return Found::Missing;
    reportFileError(file, err);
    return Found::Refused;
  }
  got = std::fread(out, 1, size, f);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) {
    reportFileError(file, err);
    return Found::Refused;
  }
  return Found::Read;
}

std::string bytesOf(const uint8_t* bytes, size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

// Every save replaces the whole file, so a crash leaves the old one or the new one.
bool writeWhole(const std::filesystem::path& file, const uint8_t* bytes, size_t size) {
  std::string why;
  if (writeWholeFile(file, std::string_view(reinterpret_cast<const char*>(bytes), size), &why))
    return true;
  std::fprintf(stderr, "%s\n", why.c_str());
  return false;
}

}  // namespace

void ProfileStore::loadProfiles(const char* path) {
  if (profilesLoaded) return;
  const std::filesystem::path file = resolveGamePath(path);
  // A second game on the same folder creating the file at the same moment waits for this one.
  FolderLock lock(file);
  uint8_t image[kProfileFileBytes];
  size_t got = 0;
  const Found found = readExisting(file, image, sizeof image, got);
  if (found == Found::Read) {
    decodeProfileSlots(image, got, slots);
    slotsOnDisk = bytesOf(image, got);
    profilesLoaded = true;
    return;
  }
  if (found == Found::Missing) reportFileError(file, ENOENT);
  frontEndMessage("Player profile loadig failed: Can't open SGS file... creating new file",
                  kNoOwner);
  for (int i = 0; i < kProfileSlots; ++i) slots[i] = emptyProfileSlot(i);
  encodeProfileSlots(slots, image);
  if (found == Found::Refused || !writeWhole(file, image, sizeof image))
    frontEndFatal("Fatal error, creation of SGS file failed... exiting game", kNoOwner,
                  kSgsFileExitCode);
  slotsOnDisk = bytesOf(image, sizeof image);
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
  const std::filesystem::path file = resolveGamePath(kProfileFile);
  // Another game on the same folder may have saved since this one read the file: its slots are
  // taken over, and only this slot changes.
  FolderLock lock(file);
  uint8_t image[kProfileFileBytes];
  size_t got = 0;
  const Found found = readExisting(file, image, sizeof image, got);
  if (found == Found::Refused)
    frontEndFatal("Fatal error, culdn't save SGS profile file... exiting game", kNoOwner,
                  kSgsFileExitCode);
  if (found == Found::Read && bytesOf(image, got) != slotsOnDisk)
    decodeProfileSlots(image, got, slots);
  slots[index] = profile;
  encodeProfileSlots(slots, image);
  if (!writeWhole(file, image, sizeof image))
    frontEndFatal("Fatal error, culdn't save SGS profile file... exiting game", kNoOwner,
                  kSgsFileExitCode);
  slotsOnDisk = bytesOf(image, sizeof image);
}

void ProfileStore::loadHiScores() {
  if (hiScoresLoaded) return;
  const std::filesystem::path file = resolveGamePath(kHiScoreFile);
  FolderLock lock(file);
  uint8_t image[kHiScoreFileBytes];
  size_t got = 0;
  const Found found = readExisting(file, image, sizeof image, got);
  if (found == Found::Read) {
    decodeHiScores(image, got, hiScores);
    hiScoresOnDisk = bytesOf(image, got);
    hiScoresLoaded = true;
    return;
  }
  if (found == Found::Missing) reportFileError(file, ENOENT);
  frontEndMessage("HiScore loading failed: Can't open SGS file... creating new file", kNoOwner);
  defaultHiScores(hiScores);
  encodeHiScores(hiScores, image);
  if (found == Found::Refused || !writeWhole(file, image, sizeof image))
    frontEndFatal("Fatal error, creation of HiScore file failed... exiting game", kNoOwner,
                  kSgsFileExitCode);
  hiScoresOnDisk = bytesOf(image, sizeof image);
  hiScoresLoaded = true;
}

void ProfileStore::submitHiScore(HiScoreEntry entry) {
  loadHiScores();
  if (!profilesLoaded) loadProfiles(kProfileFile);
  const std::filesystem::path file = resolveGamePath(kHiScoreFile);
  // The entry goes into the table as the file holds it now, so that scores another game on the
  // same folder submitted meanwhile stay in.
  FolderLock lock(file);
  uint8_t image[kHiScoreFileBytes];
  size_t got = 0;
  const Found found = readExisting(file, image, sizeof image, got);
  if (found == Found::Refused)
    frontEndFatal("Fatal error, culdn't save SGS HiScore file... exiting game", kNoOwner,
                  kSgsFileExitCode);
  if (found == Found::Read && bytesOf(image, got) != hiScoresOnDisk)
    decodeHiScores(image, got, hiScores);
  insertHiScore(hiScores, entry);
  encodeHiScores(hiScores, image);
  if (!writeWhole(file, image, sizeof image))
    frontEndFatal("Fatal error, culdn't save SGS HiScore file... exiting game", kNoOwner,
                  kSgsFileExitCode);
  hiScoresOnDisk = bytesOf(image, sizeof image);
  hiScoresLoaded = false;
}

void submitActiveProfileScore() {
  profileStore.submitHiScore(
      makeHiScoreEntry(activeProfile.name, activeProfile.score, modernRules()));
}

}  // namespace hxd
