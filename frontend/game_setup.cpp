#include "frontend/game_setup.h"

#include <cstdio>
#include <string>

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

bool updateGameSetupFile(const GameSetup& s, const std::filesystem::path& base) {
  // Opened for update, not just for reading: a file the game could not write in place is still
  // refused as it always was.
  std::FILE* f = openGameFile(kGameSetupFile, "r+b", base);
  if (!f) return false;
  std::string bytes;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  const bool readable = !std::ferror(f);
  std::fclose(f);
  if (!readable) return false;
  if (bytes.size() < kGameSetupBytes) bytes.resize(kGameSetupBytes);
  encodeGameSetup(s, reinterpret_cast<uint8_t*>(bytes.data()));
  return writeGameFileWhole(kGameSetupFile, bytes, base);
}

}  // namespace hxd
