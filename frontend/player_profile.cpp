#include "frontend/player_profile.h"

#include <cstring>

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
constexpr int kNameOffset = 37;
constexpr int kDateOffset = 57;
}  // namespace

void encodePlayerProfile(const PlayerProfile& p, uint8_t out[kPlayerProfileBytes]) {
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

}  // namespace hxd
