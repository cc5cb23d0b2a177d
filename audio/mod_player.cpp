#include "audio/mod_player.h"

#include <string>

#include "audio/snd_class.h"
#include "common/path_lookup.h"
#include "platform/sound_device.h"

namespace hxd {
namespace {

constexpr const char* kMusicDir = "gamedata\\music\\";
constexpr const char* kModuleMissing = "MOD loadig: Can't open SGM file...";
constexpr const char* kNoTimer = "SndClass ModPlayer: Couldn't Create Timer -> Hardware error!";
constexpr int64_t kChunkOverlapMs = 10;

}  // namespace

ModPlayer::ModPlayer(SndClass& owner) : owner_(owner) {}
ModPlayer::~ModPlayer() = default;

void ModPlayer::releaseChunks() {
  for (auto& c : chunks) owner_.releaseSound(c);
  chunkCount = 0;
  orderCount = 0;
  for (SgmOrderEntry& e : orderList) e = SgmOrderEntry{};
}

void ModPlayer::startMusic(std::string_view fileName) {
  if (musicLoaded) stopMusic();
  if (!owner_.deviceAvailable) {
    owner_.musicEnabled = false;
    owner_.effectsEnabled = false;
    musicLoaded = false;
    return;
  }
  orderPosition = 0;
  repeatStep = -1;

  // A module that cannot be read, or whose counts and indices do not hold together, is
  // treated alike: the message, then an empty module that steps through nothing.
  const std::string path = std::string(kMusicDir) + std::string(fileName);
  std::string image;
  auto module = std::make_unique<SgmModule>();
  if (!readGameFile(path, image) || readSgm(image, *module) != SgmReadResult::Ok) {
    owner_.showMessage(kModuleMissing, true);
    musicLoaded = false;
    *module = SgmModule{};
  } else {
    musicLoaded = true;
  }
  chunkCount = module->chunkCount;
  orderCount = module->orderCount;
  for (int i = 0; i < orderCount; ++i) orderList[i] = module->orderList[i];

  for (auto& c : chunks) c.reset();
  for (int i = 0; i < chunkCount; ++i)
    chunks[i] = owner_.loadSound(std::string(kMusicDir) + module->chunkName(i), 1,
                                 &lastChunkDuration);
  module.reset();  // the names are no longer needed

  if (!owner_.readCounterFrequency(counterFrequency)) {
    owner_.showMessage(kNoTimer, true);
    return;
  }
  stepInterval = (int64_t(lastChunkDuration) - kChunkOverlapMs) * counterFrequency / 1000;
  lastStepTime = 1;
  musicLoaded = true;
}

void ModPlayer::stopMusic() {
  if (!musicLoaded) return;
  musicLoaded = false;
  releaseChunks();
}

void ModPlayer::musicTick(int64_t counterNow) {
  if (!musicLoaded || !owner_.musicEnabled) return;
  if (counterNow - lastStepTime < stepInterval) return;
  lastStepTime = counterNow;

  if (SoundRecord* c = chunks[orderList[orderPosition].chunkIndex].get()) {
    for (SoundBuffer* b : c->buffers) {
      soundBufferStop(b);
      soundBufferSetPosition(b, 0);
    }
  }
  if (repeatStep < orderList[orderPosition].repeatCount - 1) {
    ++repeatStep;
  } else {
    repeatStep = 0;
    if (++orderPosition >= orderCount) orderPosition = 0;
  }
  if (SoundRecord* c = chunks[orderList[orderPosition].chunkIndex].get()) {
    if (SoundBuffer* b = owner_.acquireBuffer(*c)) {
      soundBufferSetPan(b, kSoundPanCentre);
      soundBufferSetVolume(b, kSoundVolumeFull);
      soundBufferPlay(b);
    }
  }
}

}  // namespace hxd
