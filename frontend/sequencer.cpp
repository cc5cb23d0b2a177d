/*
 * Runs one sequence at a time through a small state machine that frame() steps. start() records a
 * code and a time budget; the next frame() calls prepare() to load models, font and sound, then
 * play() draws until timeLeft drops below zero, and finish() frees everything and hands the screen
 * back. requestedCode is what was asked for and playingCode what prepare() took up, and the
 * drawing, skipping and ending rules go by the latter. The end of the logo queues the title by
 * itself.
 */
#include "frontend/sequencer.h"

#include <GL/gl.h>

#include <cstdio>

#include "actors/game_values.h"
#include "assets/texture_names.h"
#include "audio/snd_class.h"
#include "common/options_file.h"
#include "common/process_values.h"
#include "frontend/player_profile.h"
#include "platform/gl_context.h"

namespace hxd {

Sequencer sequencer;

namespace {
constexpr uint32_t kModelAList = 45001;
constexpr uint32_t kModelBList = 45002;
constexpr const char* kFontModel = "du2\\sfont.du2";
constexpr uint32_t kFontList = 357893;
constexpr const char* kFontGlyphs = "gamedata\\fonts\\sfont.bfi";
constexpr int32_t kTextSize = 20;
constexpr int kSoundLevelIntro = 12;
constexpr int kSoundGameOver = 21;
constexpr float kUnitsPerSecond = 50.0f;
constexpr float kTitleUnits = 350.0f;

void swapScreen() { swapBuffers(mainDC); }
}  // namespace

Sequencer::~Sequencer() {
  if (loaded) releaseAssets();
}

// Loads nothing yet, so it is cheap to call. The duration becomes time units at 50 per second:
// 3000 ms gives 150 units, which play() counts down by TimeFactor.
void Sequencer::start(int32_t durationMs, int32_t code) {
  active = true;
  requestedCode = code;
  timeLeft = float(durationMs) * 0.001f * kUnitsPerSecond;
}

// Clearing `loaded` keeps the destructor and release() from freeing the same assets a second time.
void Sequencer::releaseAssets() {
  modelA.release();
  modelB.release();
  sequenceFont.release();
  loaded = false;
}

void Sequencer::prepare() {
  resetFrameClock = 1;
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  swapScreen();
  // Taken before the models and the font load, so that finish() can wind the counter back to here
  // once they are freed.
  savedTextureCounter = TextureNameCounter;

  const SequenceModels m = sequenceModels(requestedCode);
  // One flag stands for both models, going by the first name; a code without models still gets its
  // texts and its time.
  hasModels_ = m.modelA != nullptr;
  if (hasModels_) {
    modelA.load(m.modelA, kModelAList, false);
    modelB.load(m.modelB, kModelBList, false);
  }
  if (requestedCode == kSequenceLogo) {
    // Values above 1 clamp to white.
    glClearColor(255, 255, 255, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swapScreen();
  } else if (const LevelIntro* intro = levelIntro(requestedCode)) {
    playSound(kSoundLevelIntro, false, 0, 0);
    sndClass.stopMusic();
    sndClass.startMusic(intro->music);
  } else if (requestedCode == kSequenceGameOver) {
    sndClass.stopMusic();
    playSound(kSoundGameOver, false, 0, 0);
  } else if (requestedCode == kSequenceCompleted) {
    playSound(kSoundGameOver, false, 0, 0);
    sndClass.stopMusic();
  }
  // Must come before skippable(), which looks at playingCode, not at the request.
  playingCode = requestedCode;
  if (skippable()) forgetEarlierPresses();

  sequenceFont.build(kFontModel, kFontList, kFontGlyphs, 0);
  if (hasModels_) {
    modelA.compile();
    modelB.compile();
  }
  loaded = true;
  needsPrepare = false;
  angleX = -90;
  angleY = -90;
  angleZ = 90;
  zoom = 0;
}

void Sequencer::finish() {
  if (loaded) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swapScreen();
    TextureNameCounter = savedTextureCounter;
    // The clear colour is global GL state, left black or white by prepare(), so the sky's colour
    // is put back.
    glClearColor(skyColour[0], skyColour[1], skyColour[2], skyColour[3]);
    releaseAssets();
    needsPrepare = true;
  }
  resetFrameClock = 1;
  active = false;
  // A level intro is left out so that its music plays on into the level, and the title because the
  // menu music began when the logo ended.
  if (playingCode == kSequenceLogo || playingCode == kSequenceGameOver ||
      playingCode == kSequenceCompleted) {
    sndClass.stopMusic();
    sndClass.startMusic(kMenuMusic);
  }
  if (playingCode == kSequenceLogo) {
    // 350 units at 50 per second give the title 7 seconds. needsPrepare is set again above, so the
    // next frame() loads it.
    timeLeft = kTitleUnits;
    requestedCode = kSequenceTitle;
    active = true;
  }
  // Comes last, because the tests above still need the code that has just ended.
  playingCode = kSequenceLogo;
}

void Sequencer::play() {
  timeLeft -= TimeFactor;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  glTranslatef(0, 0, -280);
  glScalef(zoom, zoom, zoom);
  glRotatef(angleX, 1, 0, 0);
  glRotatef(angleY, 0, 1, 0);
  glRotatef(angleZ, 0, 0, 1);

  // The scene settles for the next frame: zoom up to full size, the angles back to rest.
  zoom += TimeFactor * 0.01f;
  if (angleX != 0) angleX += TimeFactor * 0.9f;
  if (angleY != 0) angleY += TimeFactor * 0.9f;
  if (angleZ != 0) angleZ -= TimeFactor * 0.9f;
  // An overshoot is cut to exactly 0, which the tests above take as "at rest": -0.5 plus 0.9 gives
  // 0.4, becomes 0 and stays there.
  if (angleX > 0) angleX = 0;
  if (angleY > 0) angleY = 0;
  if (angleZ < 0) angleZ = 0;
  if (zoom > 1.0f) zoom = 1.0f;

  if (hasModels_) {
    modelB.draw();
    modelA.draw();
  }
  drawTexts();
  glPopMatrix();
  swapScreen();
}

// Called inside play()'s matrix, so the texts grow and turn with the models. With the depth test
// off they are drawn over the models whatever their depth.
void Sequencer::drawTexts() {
  glDisable(GL_DEPTH_TEST);
  if (const LevelIntro* intro = levelIntro(playingCode)) {
    drawSequenceText(0, 150, 0, intro->title, kTextSize, 0.4f);
    drawSequenceText(0, 70, 0, intro->zone, kTextSize, 0.6f);
    drawSequenceText(0, 20, 0, "MISSION:", kTextSize, 0.4f);
    drawSequenceText(0, -20, 0, intro->quota, kTextSize, 0.6f);
    drawSequenceText(0, -200, 0, "...PREPARE FOR ENCOUNTER...", kTextSize, 0.4f);
  } else if (playingCode == kSequenceGameOver) {
    char line[48];
    drawSequenceText(0, 35, 0, "GAME OVER!", kTextSize, 1.1f);
    std::snprintf(line, sizeof line, "YOU DIED ON LEVEL: %d", activeProfile.currentLevel);
    drawSequenceText(0, -10, 0, line, kTextSize, 0.6f);
    drawSequenceText(0, -60, 0, "WITH FINAL SCORE OF:", kTextSize, 0.4f);
    std::snprintf(line, sizeof line, "%d", activeProfile.score);
    drawSequenceText(0, -70, 0, line, kTextSize, 0.8f);
  }
  glEnable(GL_DEPTH_TEST);
}

void Sequencer::drawSequenceText(float x, float y, float z, const char* text, int32_t size,
                                 float scale) {
  const int32_t w = sequenceFont.countGlyphs(text);
  // Half the line's width less half a glyph: 10 glyphs of size 20 give 100 - 10 = 90.
  const float offset = float(w) * 0.5f * float(size) - float(size / 2);
  glPushMatrix();
  // Scaling comes before the move, so positions shrink too: y -60 at 0.4 lands at -24, y -70 at
  // 0.8 at -56. The zero z scale flattens the line, so `z` has no effect.
  glScalef(scale, scale, 0);
  glTranslatef(x - offset, y, z);
  sequenceFont.drawText(text, float(size));
  glPopMatrix();
}

bool Sequencer::skippable() const {
  const bool kind = playingCode == kSequenceLogo || playingCode == kSequenceTitle ||
                    levelIntro(playingCode) != nullptr;
  return kind && gOptions.getBool(kOptionSkipSequences, false);
}

void Sequencer::forgetEarlierPresses() {
  // A press nobody read stays 3 until read, so one from before the sequence would skip it.
  for (int k = 0; k < 256; ++k) {
    if (keyState[k] == 3) keyState[k] = 2;
    keyUpSeen_[k] = keyState[k] == 0;
  }
}

// Goes through all keys even after a hit, so that no fresh press is left at 3 for the menu or the
// level. A key held since before the start counts only after it has been seen at 0.
bool Sequencer::keyPressedSinceStart() {
  bool pressed = false;
  for (int k = 0; k < 256; ++k) {
    if (keyState[k] == 0) {
      keyUpSeen_[k] = true;
    } else if (keyState[k] == 3) {
      keyState[k] = 2;  // taken by the sequence: its release brings it back to 0
      pressed = pressed || keyUpSeen_[k];
    }
  }
  return pressed;
}

void Sequencer::frame() {
  if (needsPrepare) prepare();
  // With the option off the second test is not run, and keyState is left alone.
  if (skippable() && keyPressedSinceStart()) {
    timeLeft = -1;
    // The skipping key is not also a choice in the menu or a request in the level.
    menuUp = menuDown = menuSelect = 0;
    smartBombRequest = radarCycleRequest = 0;
  }
  if (timeLeft < 0) {
    finish();
    return;
  }
  play();
}

}  // namespace hxd
