#pragma once
// The scripted sequences between the menu and the levels (logo, title, level intros, game over,
// completion): two models and a few lines of text growing and turning into place, for a fixed
// time. While `active` is set the main loop runs frame() in place of the menu and the World;
// frame() draws and swaps by itself.
#include <cstdint>

#include "assets/bitmap_font.h"
#include "assets/game_obj.h"
#include "frontend/sequence_table.h"

namespace hxd {

// Option "on": a key pressed during the logo, the title or a level intro ends it at once. Off
// (the default) every sequence runs its whole time.
constexpr const char* kOptionSkipSequences = "comfort.skip-sequences";

class Sequencer {
 public:
  Sequencer() = default;
  ~Sequencer();
  Sequencer(const Sequencer&) = delete;
  Sequencer& operator=(const Sequencer&) = delete;

  // Asks for a sequence; the next frame() loads it. Called only while idle.
  void start(int32_t durationMs, int32_t code);
  void frame();
  // Gives back the running sequence's models and font (the program is ending).
  void release() {
    if (loaded) releaseAssets();
  }
  // One line centred on x, drawn under a scale that also scales its position.
  void drawSequenceText(float x, float y, float z, const char* text, int32_t size, float scale);

  GameObj modelA;  // list 45001
  GameObj modelB;  // list 45002
  BitmapFont sequenceFont;
  bool loaded = false;
  bool needsPrepare = true;
  int32_t savedTextureCounter = 0;
  float angleX = 0, angleY = 0, angleZ = 0;
  float zoom = 0;
  int32_t requestedCode = kSequenceLogo;
  float timeLeft = 0;  // time units
  int32_t playingCode = kSequenceLogo;
  bool active = true;

 private:
  void prepare();
  void finish();
  void play();
  void drawTexts();
  void releaseAssets();
  bool skippable() const;
  void forgetEarlierPresses();
  bool keyPressedSinceStart();
  bool hasModels_ = false;
  // Keys seen up since the sequence began: only a press after that skips it, not a key still
  // held (and repeating) from before.
  bool keyUpSeen_[256] = {};
};

extern Sequencer sequencer;

}  // namespace hxd
