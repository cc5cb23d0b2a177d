/*
 * Runs the head-up display once a frame in two steps: updateHud advances the game values tied to
 * it and formats them into a HudReadouts, then drawHud paints that snapshot. Game state changes in
 * the first step: the extra life, the F12 switch and the radar's target. Its order matters, since
 * the life is granted before the lives are copied to the profile and formatted. copyCarriedValues
 * repeats just the profile copies, for use outside the display.
 */
#include "world/hud.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "actors/smart_bomb.h"
#include "assets/flat_distance.h"
#include "audio/snd_class.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "platform/keys.h"
#include "world/world.h"

namespace hxd {

namespace {
constexpr int kFieldWidth = 10;
// A press nobody has acted on yet; updateHud answers it by storing kKeyRead, so the test fails
// until a new press is recorded.
constexpr int kKeyPressedUnread = 3;
constexpr int kKeyRead = 2;

// Takes the buffer size from the array type, so a readout's length and its limit cannot drift
// apart.
template <size_t N>
void formatField(int32_t value, int shown, char (&out)[N]) {
  formatNumberField(value, shown, out, N);
}
}  // namespace

// The digits overwrite the right end of a row of ten '*', and the last `shown` characters are
// returned: 57 with shown 4 gives "**57", 12345 gives "2345". The longest int32_t text has 11
// characters, so digits[16] holds it and the field drops its minus sign.
void formatNumberField(int32_t value, int shown, char* out, size_t outSize) {
  if (outSize == 0) return;
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", value);
  char field[kFieldWidth + 1] = "**********";
  const int kept = n < kFieldWidth ? n : kFieldWidth;
  std::memcpy(field + kFieldWidth - kept, digits + n - kept, size_t(kept));
  if (shown < 1) shown = 1;
  if (shown > kFieldWidth) shown = kFieldWidth;
  std::snprintf(out, outSize, "%s", field + kFieldWidth - shown);
}

// Writes the same profile fields as updateHud; a new carried value has to be added in both places.
void copyCarriedValues(World& w) {
  const ShipRecord& player = w.ships[0];
  activeProfile.weaponLevel = static_cast<int32_t>(player.weaponLevel);
  activeProfile.ammo = player.ammo;
  activeProfile.shield = playerShield;
  activeProfile.score = score;
  activeProfile.lives = static_cast<uint8_t>(player.lives);
  activeProfile.smartBombs = smartBomb.count;
}

HudReadouts updateHud(World& w) {
  HudReadouts r;
  ShipRecord& player = w.ships[0];
  activeProfile.weaponLevel = static_cast<int32_t>(player.weaponLevel);

  activeProfile.ammo = player.ammo;
  formatField(player.ammo, kReadoutDigits, r.ammo);
  activeProfile.shield = playerShield;
  formatField(playerShield, kReadoutDigits, r.shield);
  formatField(cubesLeft, kReadoutDigits, r.cubes);
  activeProfile.score = score;
  formatField(score, kScoreDigits, r.score);

  // Two kills in one frame (a smart bomb) may step past the mark; they still earn the life.
  if (killsTowardLife >= kKillsPerExtraLife) {
    playSound(23, false, 0, 0);
    player.lives += 1;
    // Kills beyond the mark are dropped, not carried over: 31 kills also restart the count at 0.
    killsTowardLife = 0;
    playSound(30, false, 0, 0);
  }

  activeProfile.lives = static_cast<uint8_t>(player.lives);
  std::snprintf(r.lives, sizeof r.lives, "%02d", player.lives);
  activeProfile.smartBombs = smartBomb.count;
  std::snprintf(r.smartBombs, sizeof r.smartBombs, "%02d", smartBomb.count);

  // One flip per press of F12, however long it is held.
  if (keyState[kKeyF12] == kKeyPressedUnread) {
    keyState[kKeyF12] = kKeyRead;
    w.showFps = !w.showFps;
  }
  r.showFps = w.showFps;
  if (r.showFps) std::snprintf(r.fps, sizeof r.fps, "%04d", framesPerSecond);

  // The request is cleared first, so one request moves one step: 0, 1, 2, then 0 again. Pick-up 3
  // is not reached by this cycle.
  if (radarCycleRequest) {
    radarCycleRequest = 0;
    w.radarTarget = w.radarTarget == 0 ? 1 : (w.radarTarget == 1 ? 2 : 0);
  }
  r.radarButtons = w.radarTarget;
  const ShipRecord& target = w.pickups[w.radarTarget];
  r.needle = target.active;
  if (r.needle)
    r.needleAngle = Radar::bearing(static_cast<int32_t>(target.x), static_cast<int32_t>(target.y),
                                   static_cast<int32_t>(player.x), static_cast<int32_t>(player.y));
  // Without an active target the distance reads "***0" and the needle is left out.
  formatField(target.active ? FlatDistance(target.x, target.y, player.x, player.y) : 0,
              kReadoutDigits, r.distance);
  return r;
}

void drawHud(World& w, const HudReadouts& r) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);

  // The HUD frame: everything sits 285 units in front of the eye.
  glPushMatrix();
  glTranslatef(0, 0, -285);
  w.radar.labels.draw();

  glPushMatrix();
  glTranslatef(-260, -150, 0);
  w.hudFont.drawText(r.ammo, 24);
  glPopMatrix();

  glPushMatrix();
  glTranslatef(-260, -212, 0);
  w.hudFont.drawText(r.shield, 24);
  glPopMatrix();

  glPushMatrix();
  glTranslatef(-260, 173, 0);
  w.hudFont.drawText(r.cubes, 24);
  glPopMatrix();

  glPushMatrix();
  glTranslatef(58, -194, 0);
  glScalef(1.2f, 1.4f, 1.0f);
  w.hudFont.drawText(r.score, 23);
  glPopMatrix();

  glPushMatrix();
  glTranslatef(-170, 90, 100);
  // The moves below add up and are scaled too: a step of 50 shifts the text by 30 units of the HUD
  // frame.
  glScalef(0.6f, 0.6f, 1.0f);
  w.gameFont.drawText("Lx", 30);
  glTranslatef(50, 0, 0);
  w.gameFont.drawText(r.lives, 18);
  glTranslatef(-50, -35, 0);
  w.gameFont.drawText("Nx", 30);
  glTranslatef(50, 0, 0);
  w.gameFont.drawText(r.smartBombs, 18);
  if (r.showFps) {
    glTranslatef(200, 100, 0);
    w.gameFont.drawText(r.fps, 18);
  }
  glPopMatrix();

  // This move has no push of its own, so the dial, buttons, needle and distance all share it until
  // the outer pop. With the depth test off, the later of these paints over the earlier.
  glTranslatef(230, 160, -5);
  w.radar.dial.draw();
  w.radar.drawButtons(r.radarButtons);

  glPushMatrix();
  glTranslatef(0, 0, -3);
  if (r.needle) {
    // The rotation stays inside its own push and pop, or the distance text would turn with the
    // needle.
    glRotatef(float(r.needleAngle), 0, 0, 1);
    w.radar.needle.draw();
  }
  glPopMatrix();

  glPushMatrix();
  glTranslatef(-16, -9, 0);
  glScalef(0.48f, 0.5f, 1.0f);
  w.hudFont.drawText(r.distance, 21);
  glPopMatrix();

  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_FOG);
  glEnable(GL_LIGHTING);
}

void World::hud() {
  const HudReadouts r = updateHud(*this);
  drawHud(*this, r);
}

}  // namespace hxd
