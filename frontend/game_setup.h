#pragma once
// The four game options as kept in gamedata\gsetup.sgs: four bytes, each 0 or 1, no header.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace hxd {

constexpr const char* kGameSetupFile = "gamedata\\gsetup.sgs";
constexpr size_t kGameSetupBytes = 4;

struct GameSetup {
  uint8_t effectsEnabled = 0;
  uint8_t musicEnabled = 0;
  uint8_t cameraFollowsCraft = 0;
  uint8_t joystickEnabled = 0;
};

void encodeGameSetup(const GameSetup& s, uint8_t out[kGameSetupBytes]);
// Takes the first `size` bytes (at most four) into `s`; the fields beyond keep their values.
void decodeGameSetup(const uint8_t* bytes, size_t size, GameSetup& s);

// Puts `s` over the first four bytes of the existing file under `base` and keeps any bytes after
// them, replacing the file whole. False when the file cannot be opened for update (it must
// exist) or the new file cannot be written, with "PATH: reason" in `why`; the old file is then as
// it was.
//
// With `asRead` (the options as this program last read or wrote them), only the options that
// changed since then are put in; the others keep what the file holds now, so that what another
// game on the same folder saved meanwhile is not undone. The file is read and written under a
// FolderLock.
bool updateGameSetupFile(const GameSetup& s, const std::filesystem::path& base = {},
                         const GameSetup* asRead = nullptr, std::string* why = nullptr);

}  // namespace hxd
