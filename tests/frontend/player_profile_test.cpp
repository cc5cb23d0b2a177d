/*
 * Checks the 72-byte player record and the values that a new game starts with. The sample gives
 * its number fields distinct values, so that two swapped fields would show. The tests encode it
 * into a raw buffer, compare bytes at fixed offsets, decode it again, and lastly run the new-game
 * reset over it.
 */
#include "frontend/player_profile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace hxd {
namespace {

PlayerProfile sample() {
  PlayerProfile p;
  p.inUse = 1;
  p.slot = 3;
  p.lastSavedLevel = 7;
  p.currentLevel = 5;
  p.score = 1234567;
  p.shield = 64;
  p.ammo = 999;
  p.weaponLevel = 4;
  p.smartBombs = 11;
  // 200 does not fit a signed byte; read back as one it would be -56.
  p.lives = 200;
  std::strcpy(p.name, "Ann");
  std::strcpy(p.date, "18.12.2026");
  return p;
}

TEST(PlayerProfile, RecordLayoutIsLittleEndianWithZeroReserves) {
  uint8_t b[kPlayerProfileBytes];
  // The buffer starts out non-zero, so a reserve byte that the encoder left untouched would fail
  // the zero checks.
  std::memset(b, 0xEE, sizeof b);
  encodePlayerProfile(sample(), b);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1] | b[2] | b[3], 0);
  EXPECT_EQ(b[4], 3);                                        // slot
  EXPECT_EQ(b[8], 7);                                        // lastSavedLevel
  EXPECT_EQ(b[12], 5);                                       // currentLevel
  EXPECT_EQ(b[16] | (b[17] << 8) | (b[18] << 16), 1234567);  // score
  EXPECT_EQ(b[24] | (b[25] << 8), 999);                      // ammo
  EXPECT_EQ(b[36], 200);                                     // lives, one byte
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 37), "Ann");
  // Offset 56 is the last byte of the 20-byte name field; the date follows at 57.
  EXPECT_EQ(b[37 + 19], 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 57), "18.12.2026");
  EXPECT_EQ(b[68] | b[69] | b[70] | b[71], 0);
}

TEST(PlayerProfile, RoundTripAndUnterminatedText) {
  uint8_t b[kPlayerProfileBytes];
  encodePlayerProfile(sample(), b);
  PlayerProfile p = decodePlayerProfile(b);
  EXPECT_EQ(p.slot, 3);
  EXPECT_EQ(p.score, 1234567);
  EXPECT_EQ(p.lives, 200);
  EXPECT_STREQ(p.name, "Ann");
  EXPECT_STREQ(p.date, "18.12.2026");

  // A file whose text fields run to their ends still gives terminated strings.
  std::memset(b + 37, 'N', 20);
  std::memset(b + 57, 'D', 11);
  p = decodePlayerProfile(b);
  EXPECT_EQ(std::strlen(p.name), 19u);
  EXPECT_EQ(std::strlen(p.date), 10u);
}

TEST(PlayerProfile, NewGameValues) {
  PlayerProfile p = sample();
  // Cleared first, so the 1 expected below can only come from the reset.
  p.inUse = 0;
  resetCarriedValues(p);
  EXPECT_EQ(p.inUse, 1);
  EXPECT_EQ(p.score, 0);
  EXPECT_EQ(p.shield, 100);
  EXPECT_EQ(p.ammo, 300);
  EXPECT_EQ(p.weaponLevel, 1);
  EXPECT_EQ(p.smartBombs, 12);
  EXPECT_EQ(p.lives, 5);
  EXPECT_EQ(p.currentLevel, 5);  // the level fields are not carried values
  EXPECT_STREQ(p.name, "Ann");
}

}  // namespace
}  // namespace hxd
