#pragma once
// The World: the level being played, from level load to unload, and the frame that moves and
// draws it. One global instance, `world`, lives for the whole run.
#include <cstdint>
#include <memory>

#include "actors/game_values.h"
#include "actors/ship_record.h"
#include "assets/animated_model.h"
#include "assets/bitmap_font.h"
#include "assets/game_obj.h"
#include "world/land_image.h"
#include "world/level_catalogue.h"
#include "world/radar.h"
#include "world/view_culling.h"

namespace hxd {

constexpr int kShipSlots = 10;
constexpr int kContactGridCells = 128;
// Far more smart bombs than a game can gather, and far from overflowing as more are added: a
// level load clamps the carried count to this.
constexpr int32_t kMaxCarriedSmartBombs = 99999;

// Ways of drawing the frame that give the same picture; each can be turned off to compare.
struct FrameDrawOptions {
  // Blending off around models whose every texel is opaque (blending them changes nothing).
  bool opaqueWithoutBlending = true;
  // Opaque lower blocks before the ground, so the ground they hide fails the depth test early
  // instead of being shaded and then painted over (with a depth buffer of 24 bits or more).
  bool lowerBlocksFirst = true;
  // Every model drawn once under every state at level load (see draw_warmup.h).
  bool warmDrawStates = true;
};

// The frame's draw groups in the order they are first met, for tools that measure each group
// (the hook is told when each starts, and kFrameGroups when the drawing is over).
enum FrameGroup {
  kGroupGround,
  kGroupLowerBlocks,
  kGroupCraft,
  kGroupShotsAndTrails,
  kGroupPickups,
  kGroupUpperBlocks,
  kGroupBlasts,
  kGroupOverlay,
  kFrameGroups
};
extern const char* const kFrameGroupNames[kFrameGroups];

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Runs and draws one game frame; false only for a frame that ends with a level just loaded
  // (it is not shown).
  bool frame(int32_t steerHorizontal, int32_t steerVertical, bool fire);
  // Unloads, then loads level 1..10 (any other number leaves the World empty).
  void load(int32_t level);
  // Frees everything a load created; does nothing when no level is loaded.
  void unload();

  // Steps of the frame that belong to the HUD, the contacts and the level progression.
  void hud();
  void contactPass();
  void collect(int pickup);
  void progression();

  GameObj land;                            // list 10
  GameObj road;                            // list 735
  GameObj edge;                            // list 736
  std::unique_ptr<GameObj[]> upperBlocks;  // drawn after the craft
  std::unique_ptr<GameObj[]> lowerBlocks;  // drawn right after the ground
  int32_t upperBlockCount = 0;
  int32_t lowerBlockCount = 0;
  BitmapFont gameFont;
  BitmapFont hudFont;
  AnimatedModel targetMarker;
  AnimatedModel powerUpMarker;
  AnimatedModel respawnBanner;
  GameObj respawnBackdrop;
  ShipRecord pickups[4];  // 0 power cube, 1 ammunition, 2 shield, 3 power-up
  Radar radar;
  uint8_t contactGrid[kContactGridCells][kContactGridCells] = {};
  int32_t radarTarget = 0;  // which of pickups 0..2 the radar follows
  float bannerScale = 1.0f;
  int32_t bannerScaleDir = 1;
  bool levelStarting = true;
  bool showFps = false;
  bool lastLifeWarningArmed = true;
  bool clearColourEachFrame = false;
  bool freshStart = true;  // level load puts new-game values into the active profile
  bool levelLoaded = false;
  ShipRecord ships[kShipSlots];  // slot 0 the player's craft
  FrameDrawOptions drawOptions;
  void (*drawGroupHook)(int group) = nullptr;  // measuring tools only; null in the game

 private:
  void drawGroundAndLowerBlocks(const ViewVolume& view);
  void warmMarkers();
  void markGroup(int group) const {
    if (drawGroupHook) drawGroupHook(group);
  }
  void drawUpperBlocks(const ViewVolume& view);
  bool lowerBlocksOpaque_ = false;
  static constexpr int kBlocksFirstDepthBits = 24;
  bool deepDepthBuffer_ = false;  // the context's depth buffer has kBlocksFirstDepthBits or more
  // Boxes around the building blocks, so the frame can skip those out of view.
  BoundingBox lowerBounds_[kMaxLowerBlocks];
  BoundingBox upperBounds_[kMaxUpperBlocks];
  // The two land maps of the loaded level; heightMap and zoneMap point into them.
  std::unique_ptr<LandImage> heightImage_;
  std::unique_ptr<LandImage> zoneImage_;
};

extern World world;

}  // namespace hxd
