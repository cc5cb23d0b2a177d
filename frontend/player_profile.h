#pragma once
// One player's save record: 72 bytes, little-endian, the same in memory and in gamedata\ginfo.sgs,
// which holds exactly five of them (the save slots, slot 0 first) and nothing else.
// activeProfile is the player in play; level load, the HUD and level progression read and
// write it.
#include <cstddef>
#include <cstdint>

namespace hxd {

constexpr int kPlayerProfileBytes = 72;

struct PlayerProfile {
  uint8_t inUse = 0;           // the slot holds a player
  int32_t slot = 0;            // 0..4
  int32_t lastSavedLevel = 0;  // highest level reached
  int32_t currentLevel = 0;    // level in play, 1..10
  int32_t score = 0;
  int32_t shield = 0;
  int32_t ammo = 0;
  int32_t weaponLevel = 0;
  int32_t smartBombs = 0;
  uint8_t lives = 0;
  char name[20] = {};  // NUL-terminated
  char date[11] = {};  // "%d.%m.%Y" of the last save, NUL-terminated
};

// The values a new game starts with.
constexpr int32_t kNewGameScore = 0;
constexpr int32_t kNewGameShield = 100;
constexpr int32_t kNewGameAmmo = 300;
constexpr int32_t kNewGameWeaponLevel = 1;
constexpr int32_t kNewGameSmartBombs = 12;
constexpr uint8_t kNewGameLives = 5;

// Puts the carried values of a new game into p (score, shield, ammunition, weapon level, smart
// bombs, lives) and marks it in use.
void resetCarriedValues(PlayerProfile& p);

// The 72-byte image; reserved bytes are written as zero, the text fields always end in NUL.
void encodePlayerProfile(const PlayerProfile& p, uint8_t out[kPlayerProfileBytes]);
PlayerProfile decodePlayerProfile(const uint8_t in[kPlayerProfileBytes]);

constexpr const char* kProfileFile = "gamedata\\ginfo.sgs";
constexpr int kProfileSlots = 5;
constexpr size_t kProfileFileBytes = size_t(kProfileSlots) * kPlayerProfileBytes;

// A slot that holds no player: not in use, its own index, "EMPTY", "NO DATE...", all else 0.
PlayerProfile emptyProfileSlot(int32_t index);

void encodeProfileSlots(const PlayerProfile (&slots)[kProfileSlots],
                        uint8_t out[kProfileFileBytes]);
// Takes the first `size` bytes of a slot file over the image of `slots`: what lies beyond a
// short file keeps the values the slots held.
void decodeProfileSlots(const uint8_t* bytes, size_t size, PlayerProfile (&slots)[kProfileSlots]);

// A slot as the menu lists it: the name padded with '.' or cut to 11 characters, a space, the
// first ten characters of the date. `out` takes at least 23 bytes.
void formatSlotLine(const PlayerProfile& p, char* out, size_t outSize);

// Today's local date as "%d.%m.%Y" into the 11-byte date field.
void stampToday(char (&date)[11]);

extern PlayerProfile activeProfile;

}  // namespace hxd
