#pragma once
// What each of the ten levels is made of: land images, ground and building models with their
// display-list ids, craft and pick-ups with their start values, quota and frame settings. The game
// loads from it, the content generator writes the files it names and the data checker checks them.
#include <cstdint>

namespace hxd {

constexpr int kLevelCount = 10;
constexpr int kMaxLowerBlocks = 9;
constexpr int kMaxUpperBlocks = 11;
constexpr int kMaxCraftSlots = 6;  // slot 0 the player, up to five enemies
constexpr int kPickupCount = 4;    // 0 power cube, 1 ammunition, 2 shield, 3 power-up
constexpr int kCatalogueNameChars = 40;

// A model file (game path, backslashes) and the display-list id it is compiled into.
struct ModelRef {
  char file[kCatalogueNameChars] = {};
  int32_t listId = 0;
};

// A record's start: its model (list id = kind code), contact tag, start point, speed and shadow.
// Shadow file empty and list id -1 when there is none.
struct RecordStart {
  ModelRef model;
  int32_t tag = 0;
  int32_t x = 0, y = 0;
  float speed = 0;
  ModelRef shadow;
};

struct LevelCatalogueEntry {
  int32_t level = 0;
  int32_t cubeQuota = 0;   // cubesLeft at the start
  int32_t craftCount = 0;  // craft slots in use, the player's included
  bool clearColourEachFrame = false;
  char heightImage[kCatalogueNameChars] = {};
  char zoneImage[kCatalogueNameChars] = {};
  ModelRef land, road, edge;
  int32_t lowerBlockCount = 0;
  ModelRef lowerBlocks[kMaxLowerBlocks];
  int32_t upperBlockCount = 0;
  ModelRef upperBlocks[kMaxUpperBlocks];
  RecordStart craft[kMaxCraftSlots];  // slots 0..craftCount-1
  RecordStart pickups[kPickupCount];
};

// The entry of level 1..10, or null for any other number.
const LevelCatalogueEntry* findLevel(int level);
// The entry of level 1..10; any other number gives level 1's entry.
const LevelCatalogueEntry& levelEntry(int level);

// Ground model list ids (the file names differ per level).
constexpr int32_t kLandListId = 10;
constexpr int32_t kRoadListId = 735;
constexpr int32_t kEdgeListId = 736;

// Models every level loads.
struct FontRef {
  ModelRef model;
  char glyphTable[kCatalogueNameChars] = {};
  int32_t glyphTextureOffset = 0;
};
inline constexpr FontRef kGameFont{{"du2\\hudfnt.du2", 778}, "gamedata\\fonts\\gamefont.bfi", 100};
inline constexpr FontRef kHudFont{{"du2\\hudfont.du2", 779}, "gamedata\\fonts\\hudfont.bfi", 200};
inline constexpr ModelRef kTargetMarkerModel{"du2\\itemslct3.du2", 93};
inline constexpr ModelRef kPowerUpMarkerModel{"du2\\powupsel3.du2", 94};
inline constexpr ModelRef kRespawnBannerModel{"du2\\t4final.du2", 9000};
inline constexpr ModelRef kRespawnBackdropModel{"du2\\t4final2.du2", 9001};
inline constexpr ModelRef kSparkModel{"du2\\sparks2.du2", 21};
inline constexpr ModelRef kWarpFlashModel{"du2\\tport2.du2", 82};
inline constexpr ModelRef kShockWaveModel{"du2\\swave.du2", 83};
constexpr int32_t kSmartBombCount = 99;
constexpr int32_t kDebrisGroups = 6;
constexpr int32_t kDebrisPiecesPerGroup = 15;

}  // namespace hxd
