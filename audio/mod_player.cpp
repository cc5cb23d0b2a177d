#include "audio/mod_player.h"

#include <cstdio>
#include <string>

#include "audio/snd_class.h"
#include "common/file_read.h"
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
  startQueued = false;

  // A module that cannot be read, or whose counts and indices do not hold together, is
  // treated alike: the message, then an empty module that steps through nothing.
  const std::string path = std::string(kMusicDir) + std::string(fileName);
  std::string image;
  auto module = std::make_unique<SgmModule>();
  std::string why;
  bool read = readGameFileBounded(path, kModuleFileCap, image, &why) == FileReadResult::ok;
  if (read) {
    const SgmReadResult result = readSgm(image, *module);
    read = result == SgmReadResult::Ok;
    if (!read) why = sgmReadText(result);
  }
  if (!read) {
    std::fprintf(stderr, "hxd: music module %s: %s\n", path.c_str(), why.c_str());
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
    chunks[i] =
        owner_.loadSound(std::string(kMusicDir) + module->chunkName(i), 1, &lastChunkDuration);
  module.reset();  // the names are no longer needed

  if (!owner_.readCounterFrequency(counterFrequency)) {
    owner_.showMessage(kNoTimer, true);
    return;
  }
  stepInterval = (int64_t(lastChunkDuration) - kChunkOverlapMs) * counterFrequency / 1000;
  lastStepTime = 1;
  startQueued = false;
  stepsFromBase = 0;
  musicLoaded = true;
}

void ModPlayer::stopMusic() {
  if (!musicLoaded) return;
  musicLoaded = false;
  releaseChunks();
  startQueued = false;
}

ModPlayer::StepState ModPlayer::stepState() const {
  return {orderPosition, repeatStep, scheduleBase, stepsFromBase, startQueued, queuedStart};
}

void ModPlayer::restore(const StepState& s) {
  orderPosition = s.orderPosition;
  repeatStep = s.repeatStep;
  scheduleBase = s.scheduleBase;
  stepsFromBase = s.stepsFromBase;
  startQueued = s.startQueued;
  queuedStart = s.queuedStart;
}

// Output frames from the schedule's base to start `steps`: the step interval is in counter
// ticks, so the product is taken in 128 bits and rounded once.
int64_t ModPlayer::framesFor(int64_t steps) const {
  const int64_t rate = soundDeviceOutputRate();
  if (counterFrequency <= 0 || rate == 0) return 0;
  const __int128 product = __int128(steps) * stepInterval * rate;
  const __int128 half = counterFrequency / 2;
  return int64_t(product >= 0 ? (product + half) / counterFrequency
                              : -((-product + half) / counterFrequency));
}

SoundRecord* ModPlayer::chunkOf(int orderEntry) const {
  const int index = orderList[orderEntry].chunkIndex;
  return index >= 0 && index < kMaxModuleChunks ? chunks[index].get() : nullptr;
}

void ModPlayer::musicTick(int64_t counterNow) {
  if (!musicLoaded) return;
  // The clock names the next frame to be mixed: a start queued for it has not begun. With no
  // device open there is no clock, and the counter paces the steps instead.
  const uint64_t clock = soundDeviceClock();
  const bool waiting = soundDeviceIsOpen() ? startQueued && clock <= queuedStart
                                           : counterNow - lastStepTime < stepInterval;
  if (!owner_.musicEnabled) {
    // The chunk that plays finishes on its own. One queued to follow it is taken back, so the
    // order list goes on from where it was when the music is switched on again.
    if (waiting) {
      for (int entry : {orderPosition, beforeQueued_.orderPosition})
        if (SoundRecord* c = chunkOf(entry))
          for (SoundBuffer* b : c->buffers) soundBufferCancelScheduled(b);
      restore(beforeQueued_);
    }
    return;
  }
  if (waiting) return;

  const StepState before = stepState();
  const int64_t offset = startQueued ? framesFor(stepsFromBase + 1) : -1;
  uint64_t due;
  if (offset < 0 || scheduleBase + uint64_t(offset) < clock) {
    // The first start, or one more than a whole step late (music switched off a while, the
    // game paused, a long load): at once, and the schedule begins again from here.
    scheduleBase = due = clock;
    stepsFromBase = 0;
  } else {
    ++stepsFromBase;
    due = scheduleBase + uint64_t(offset);
  }
  lastStepTime = counterNow;

  if (SoundRecord* c = chunkOf(orderPosition))
    for (SoundBuffer* b : c->buffers) soundBufferStopAt(b, due);
  if (repeatStep < orderList[orderPosition].repeatCount - 1) {
    ++repeatStep;
  } else {
    repeatStep = 0;
    if (++orderPosition >= orderCount) orderPosition = 0;
  }
  if (SoundRecord* c = chunkOf(orderPosition)) {
    // Not acquireBuffer(): a chunk that follows itself still plays until its own restart.
    if (SoundBuffer* b = owner_.restoreIfLost(*c, c->buffers.empty() ? nullptr : c->buffers[0])) {
      soundBufferSetGroup(b, kSoundGroupMusic);
      soundBufferSetPan(b, kSoundPanCentre);
      soundBufferSetVolume(b, kSoundVolumeFull);
      soundBufferPlayAt(b, due);
    }
  }
  startQueued = true;
  queuedStart = due;
  beforeQueued_ = before;
}

}  // namespace hxd
