// The World's frame: every moving thing is moved by the same call that draws it, in one fixed
// order; later steps see what earlier ones did in the same frame.
#include <GL/gl.h>

#include "actors/debris_field.h"
#include "actors/effect_tables.h"
#include "actors/engine_effects.h"
#include "actors/explosion_system.h"
#include "actors/projectile_system.h"
#include "actors/smart_bomb.h"
#include "common/c_random.h"
#include "common/process_values.h"
#include "world/hud.h"
#include "world/view_culling.h"
#include "world/world.h"

namespace hxd {

const char* const kFrameGroupNames[kFrameGroups] = {"ground",   "lower", "craft",  "shots+trails",
                                                    "pick-ups", "upper", "blasts", "overlay"};

namespace {
constexpr int kPowerUpPickup = 3;

// A marker hovering above a pick-up, turned back against the camera tilt to face the viewer.
void drawMarkerAbove(const ShipRecord& pickup, AnimatedModel& marker) {
  glPushMatrix();
  glTranslatef(pickup.x, pickup.y, pickup.z + 2.0f);
  glRotatef(-cameraYaw, 0, 1, 0);
  glRotatef(-cameraPitch, 1, 0, 0);
  marker.drawFrame(0);
  glPopMatrix();
}
}  // namespace

namespace {
// Blending switched only where it changes, and left on afterwards as the rest of the frame expects.
class BlendSwitch {
 public:
  explicit BlendSwitch(bool enabled) : enabled_(enabled) {}
  ~BlendSwitch() {
    if (!on_) glEnable(GL_BLEND);
  }
  void draw(const GameObj& m) {
    const bool want = !(enabled_ && m.opaque);
    if (want != on_) {
      if (want) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
      on_ = want;
    }
    m.draw();
  }

 private:
  bool enabled_;
  bool on_ = true;
};
}  // namespace

void World::warmMarkers() {
  // The markers hover over pick-ups far from the camera, turned back against its tilt; drawn so
  // once at load (into the scissored lower-left pixel), the first marker of play builds nothing.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glPushMatrix();
  glRotatef(10, 0, 1, 0);
  glRotatef(5, 1, 0, 0);
  glTranslatef(-ships[0].x, -ships[0].y, -300);
  const float savedYaw = cameraYaw, savedPitch = cameraPitch;
  cameraYaw = 10;
  cameraPitch = 5;
  drawMarkerAbove(pickups[0], targetMarker);
  drawMarkerAbove(pickups[kPowerUpPickup], powerUpMarker);
  cameraYaw = savedYaw;
  cameraPitch = savedPitch;
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_FOG);
  glDisable(GL_SCISSOR_TEST);
  glFinish();
}

void World::drawGroundAndLowerBlocks(const ViewVolume& view) {
  BlendSwitch blend(drawOptions.opaqueWithoutBlending);
  const bool blocksFirst = drawOptions.lowerBlocksFirst && lowerBlocksOpaque_ && deepDepthBuffer_;
  if (blocksFirst) {
    markGroup(kGroupLowerBlocks);
    for (int i = 0; i < lowerBlockCount; ++i)
      if (view.mayShow(lowerBounds_[i])) blend.draw(lowerBlocks[i]);
  }
  markGroup(kGroupGround);
  if (blocksFirst) {
    // Drawn first, the ground kept every pixel it shares at the very same depth: with a block
    // (which then failed the strict test) and, among its own parts, the part drawn first. Drawn
    // after the blocks it keeps them by passing on equal depth, with its parts in reverse order,
    // so that where they meet the last one drawn is the one that was first.
    glDepthFunc(GL_LEQUAL);
    blend.draw(edge);
    blend.draw(road);
    blend.draw(land);
    glDepthFunc(GL_LESS);
  } else {
    blend.draw(land);
    blend.draw(road);
    blend.draw(edge);
  }
  if (!blocksFirst) {
    markGroup(kGroupLowerBlocks);
    for (int i = 0; i < lowerBlockCount; ++i)
      if (view.mayShow(lowerBounds_[i])) blend.draw(lowerBlocks[i]);
  }
}

void World::drawUpperBlocks(const ViewVolume& view) {
  BlendSwitch blend(drawOptions.opaqueWithoutBlending);
  for (int i = 0; i < upperBlockCount; ++i)
    if (view.mayShow(upperBounds_[i])) blend.draw(upperBlocks[i]);
}

bool World::frame(int32_t steerHorizontal, int32_t steerVertical, bool fire) {
  if (!levelLoaded) {
    // Nothing to move or draw; keep the screen in the sky colour.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
  }
  ShipRecord& player = ships[0];

  glClear(clearColourEachFrame ? (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) : GL_DEPTH_BUFFER_BIT);

  // Camera: the angles come from the previous frame.
  glPushMatrix();
  glRotatef(cameraYaw, 0, 1, 0);
  glRotatef(cameraPitch, 1, 0, 0);
  if (cameraDistance < float(cameraDistanceTarget)) cameraDistance += 3.0f * TimeFactor;
  if (cameraDistance > float(cameraDistanceTarget) + 7.0f * TimeFactor)
    cameraDistance -= 3.0f * TimeFactor;
  const float h = player.cameraHeight();
  glTranslatef(-player.x, -player.y, cameraDistance - h);
  ViewVolume view;
  view.setFromGl();
  if (cameraFollowsCraft) {
    cameraPitch = player.tiltPitch();
    cameraYaw = player.tiltYaw();
  } else {
    cameraPitch = 0;
    cameraYaw = 0;
  }

  drawGroundAndLowerBlocks(view);

  markGroup(kGroupCraft);
  glColor3ub(255, 255, 255);
  player.stepAndDraw(float(steerHorizontal), float(steerVertical), fire);

  for (int i = 1; i < craftCount; ++i) {
    const ShipRecord& t = pickups[radarTarget];
    if (player.active) ships[i].enemyUpdate(player.x, player.y, true, t.x, t.y);
    else ships[i].enemyUpdate(t.x, t.y, false, t.x, t.y);
    ships[i].randomJump(t.x, t.y);
  }

  const bool camping = player.campingCheck();
  if (craftCount > 1) ships[1 + nextRandom() % (craftCount - 1)].campResponse(camping);

  markGroup(kGroupShotsAndTrails);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  projectiles.updateProjectiles();
  drawSparks();
  for (int i = 0; i < craftCount; ++i) {
    const ShipRecord& c = ships[i];
    engineEffects.flameSample(i, c.active, c.x, c.y, c.z, c.heading);
    engineEffects.smokeSample(i, c.active, c.damage, c.x, c.y, c.z);
  }
  engineEffects.drawFlames();
  engineEffects.drawSmoke();
  glEnable(GL_FOG);
  glEnable(GL_DEPTH_TEST);

  markGroup(kGroupPickups);
  for (auto& p : pickups) p.pickupUpdate(player.x, player.y);
  drawWarpFlashes();
  markGroup(kGroupUpperBlocks);
  drawUpperBlocks(view);

  if (smartBombRequest && player.active) {
    smartBomb.trigger();
    smartBombRequest = 0;
  }
  markGroup(kGroupBlasts);
  smartBomb.run(player.x, player.y, player.z);
  for (int i = 1; i < craftCount; ++i) smartBomb.strike(ships[i]);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  drawShockWaves();
  debris.run();
  explosions.updateExplosions();

  markGroup(kGroupOverlay);
  if (pickups[radarTarget].active) drawMarkerAbove(pickups[radarTarget], targetMarker);
  if (pickups[kPowerUpPickup].active) drawMarkerAbove(pickups[kPowerUpPickup], powerUpMarker);
  glPopMatrix();

  // The banner pulses while the craft waits, placed, for fire to bring it back.
  if (!player.active && player.placed) {
    if (bannerScale > 1.1f) {
      bannerScale = 1.1f;
      bannerScaleDir = -bannerScaleDir;
    } else if (bannerScale < 0.2f) {
      bannerScale = 0.2f;
      bannerScaleDir = -bannerScaleDir;
    }
    bannerScale += float(bannerScaleDir) * TimeFactor * 0.05f;
    glPushMatrix();
    glTranslatef(0, 0, -250);
    respawnBackdrop.draw();
    glScalef(bannerScale, bannerScale, 0);
    respawnBanner.drawFrame(0);
    glPopMatrix();
  }

  hud();
  glEnable(GL_FOG);
  glEnable(GL_DEPTH_TEST);
  markGroup(kFrameGroups);

  contactPass();
  // The contacts may have scored (the last cube's points among them) after the HUD took its copy.
  copyCarriedValues(*this);
  progression();

  if (levelStarting) {
    glClearColor(skyColour[0], skyColour[1], skyColour[2], skyColour[3]);
    radarTarget = 0;
    levelStarting = false;
    return false;
  }
  return true;
}

}  // namespace hxd
