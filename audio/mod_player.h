#pragma once
// The music part of the sound object: plays a module's pre-rendered chunks one after another
// in the order list's sequence, stepped by the main loop's counter readings.
#include <cstdint>
#include <memory>
#include <string_view>

#include "audio/sgm_file.h"

namespace hxd {

class SndClass;
struct SoundRecord;

class ModPlayer {
 public:
  explicit ModPlayer(SndClass& owner);
  ~ModPlayer();
  ModPlayer(const ModPlayer&) = delete;
  ModPlayer& operator=(const ModPlayer&) = delete;

  // Loads "gamedata\music\<fileName>" and its chunks, replacing any module that is loaded.
  void startMusic(std::string_view fileName);
  void stopMusic();
  // Starts the next chunk once a chunk length (less 10 ms) has passed since the last start.
  void musicTick(int64_t counterNow);

  std::unique_ptr<SoundRecord> chunks[kMaxModuleChunks];
  int32_t chunkCount = 0;
  int32_t orderCount = 0;
  SgmOrderEntry orderList[kMaxOrderEntries] = {};
  int32_t orderPosition = 0;
  int32_t repeatStep = 0;  // -1 before the first step
  int64_t counterFrequency = 0;
  int64_t stepInterval = 0;
  int64_t lastStepTime = 0;
  uint32_t lastChunkDuration = 0;  // ms
  bool musicLoaded = false;

 private:
  void releaseChunks();

  SndClass& owner_;
};

}  // namespace hxd
