/*
 * Holds the player in play and converts save records between memory and their fixed byte layout,
 * one at a time or as the whole slot file. Encoding and decoding mirror each other offset by
 * offset, so a change to one needs the same change in the other. The slot decoder lays the file
 * over an image of the current slots, and small helpers supply the empty slot, the menu line and
 * the date.
 */
#include "frontend/player_profile.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "common/le_bytes.h"

namespace hxd {

PlayerProfile activeProfile;

void resetCarriedValues(PlayerProfile& p) {
  p.ammo = kNewGameAmmo;
  p.inUse = 1;
  p.lives = kNewGameLives;
  p.smartBombs = kNewGameSmartBombs;
  p.score = kNewGameScore;
  p.shield = kNewGameShield;
  p.weaponLevel = kNewGameWeaponLevel;
}

namespace {
// The name follows the lives byte at 36. Its 20 bytes end at 57 and the date's 11 at 68, leaving
// four zero bytes at the end of the record.
constexpr int kNameOffset = 37;
constexpr int kDateOffset = 57;
}  // namespace

void encodePlayerProfile(const PlayerProfile& p, uint8_t out[kPlayerProfileBytes]) {
  // Clears the gaps, such as bytes 1 to 3 after inUse, and the final NUL of both texts, which the
  // copies below leave out.
  std::memset(out, 0, kPlayerProfileBytes);
  out[0] = p.inUse;
  writeI32LE(out + 4, p.slot);
  writeI32LE(out + 8, p.lastSavedLevel);
  writeI32LE(out + 12, p.currentLevel);
  writeI32LE(out + 16, p.score);
  writeI32LE(out + 20, p.shield);
  writeI32LE(out + 24, p.ammo);
  writeI32LE(out + 28, p.weaponLevel);
  writeI32LE(out + 32, p.smartBombs);
  out[36] = p.lives;
  std::memcpy(out + kNameOffset, p.name, sizeof p.name - 1);
  std::memcpy(out + kDateOffset, p.date, sizeof p.date - 1);
}

PlayerProfile decodePlayerProfile(const uint8_t in[kPlayerProfileBytes]) {
  PlayerProfile p;
  p.inUse = in[0];
  p.slot = readI32LE(in + 4);
  p.lastSavedLevel = readI32LE(in + 8);
  p.currentLevel = readI32LE(in + 12);
  p.score = readI32LE(in + 16);
  p.shield = readI32LE(in + 20);
  p.ammo = readI32LE(in + 24);
  p.weaponLevel = readI32LE(in + 28);
  p.smartBombs = readI32LE(in + 32);
  p.lives = in[36];
  std::memcpy(p.name, in + kNameOffset, sizeof p.name - 1);
  std::memcpy(p.date, in + kDateOffset, sizeof p.date - 1);
  return p;
}

PlayerProfile emptyProfileSlot(int32_t index) {
  PlayerProfile p;
  p.slot = index;
  std::snprintf(p.name, sizeof p.name, "EMPTY");
  std::snprintf(p.date, sizeof p.date, "NO DATE...");
  return p;
}

void encodeProfileSlots(const PlayerProfile (&slots)[kProfileSlots],
                        uint8_t out[kProfileFileBytes]) {
  for (int i = 0; i < kProfileSlots; ++i)
    encodePlayerProfile(slots[i], out + i * kPlayerProfileBytes);
}

void decodeProfileSlots(const uint8_t* bytes, size_t size, PlayerProfile (&slots)[kProfileSlots]) {
  uint8_t image[kProfileFileBytes];
  // A 100-byte file replaces slot 0 and the first 28 bytes of slot 1, up to its ammo; weaponLevel
  // and what follows keep their values.
  encodeProfileSlots(slots, image);
  std::memcpy(image, bytes, size < kProfileFileBytes ? size : kProfileFileBytes);
  for (int i = 0; i < kProfileSlots; ++i)
    slots[i] = decodePlayerProfile(image + i * kPlayerProfileBytes);
}

void formatSlotLine(const PlayerProfile& p, char* out, size_t outSize) {
  // An empty slot gives "EMPTY...... NO DATE...": 11 characters, a space and 10 more, 23 bytes
  // with the NUL.
  char name[12];
  const size_t n = strnlen(p.name, sizeof p.name);
  for (size_t i = 0; i < 11; ++i) name[i] = i < n ? p.name[i] : '.';
  name[11] = 0;
  char date[11];
  std::snprintf(date, sizeof date, "%.10s", p.date);
  std::snprintf(out, outSize, "%s %s", name, date);
}

void stampToday(char (&date)[11]) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[11] = {};
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  std::memcpy(date, text, sizeof date);
}

}  // namespace hxd
