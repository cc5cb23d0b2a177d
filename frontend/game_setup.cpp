/*
 * Converts the four options to and from bytes in one fixed order, and merges them into the file on
 * disk. An update reads the whole existing file, lays option bytes over its first four and hands
 * the result to writeWholeFile. One FolderLock is held from before the open until after the write,
 * so the bytes merged are the ones being replaced.
 */
#include "frontend/game_setup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/file_read.h"
#include "common/path_lookup.h"
#include "common/whole_file.h"

namespace hxd {

void encodeGameSetup(const GameSetup& s, uint8_t out[kGameSetupBytes]) {
  out[0] = s.effectsEnabled;
  out[1] = s.musicEnabled;
  out[2] = s.cameraFollowsCraft;
  out[3] = s.joystickEnabled;
}

void decodeGameSetup(const uint8_t* bytes, size_t size, GameSetup& s) {
  uint8_t* fields[kGameSetupBytes] = {&s.effectsEnabled, &s.musicEnabled, &s.cameraFollowsCraft,
                                      &s.joystickEnabled};
  for (size_t i = 0; i < size && i < kGameSetupBytes; ++i) *fields[i] = bytes[i];
}

bool updateGameSetupFile(const GameSetup& s, const std::filesystem::path& base,
                         const GameSetup* asRead, std::string* why) {
  const std::filesystem::path file = resolveGamePath(kGameSetupFile, base);
  FolderLock lock(file);
  // Opened for update, not just for reading: a file the game could not write in place is still
  // refused as it always was.
  std::FILE* f = openRegularFile(file, "r+b");
  if (!f) {
    if (why) *why = file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string bytes;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  const bool readable = !std::ferror(f);
  // Kept before fclose, which may change errno while the message below still needs the reason the
  // read failed.
  const int err = errno;
  std::fclose(f);
  if (!readable) {
    if (why) *why = file.string() + ": " + std::strerror(err);
    return false;
  }
  // The length before padding. With 2 bytes held, options 2 and 3 are written from `s` even if
  // unchanged, as resize's zeros are nobody's choice.
  const size_t held = bytes.size();
  if (bytes.size() < kGameSetupBytes) bytes.resize(kGameSetupBytes);
  uint8_t ours[kGameSetupBytes], before[kGameSetupBytes];
  encodeGameSetup(s, ours);
  if (asRead) encodeGameSetup(*asRead, before);
  for (size_t i = 0; i < kGameSetupBytes; ++i) {
    // With asRead 1 1 1 1, `s` 1 0 1 1 and a file now holding 0 1 1 1, just byte 1 is replaced: 0
    // 0 1 1 is written.
    if (!asRead || i >= held || ours[i] != before[i]) bytes[i] = char(ours[i]);
  }
  return writeWholeFile(file, bytes, why);
}

}  // namespace hxd
