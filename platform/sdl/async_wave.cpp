// AsyncWavePlayer over SDL audio: one device opened for the player's lifetime, a callback that
// copies from the current sound, and play() swapping that sound under the device lock.
#include "platform/async_wave.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace hxd {

struct AsyncWavePlayer::Impl {
  bool audioInit = false;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec have{};
  // Touched by the callback only under the device lock.
  std::vector<uint8_t> sound;
  size_t position = 0;

  static void callback(void* user, Uint8* out, int len) {
    auto* d = static_cast<Impl*>(user);
    size_t n = 0;
    if (d->position < d->sound.size()) {
      n = std::min(size_t(len), d->sound.size() - d->position);
      std::memcpy(out, d->sound.data() + d->position, n);
      d->position += n;
    }
    if (n < size_t(len)) std::memset(out + n, d->have.silence, size_t(len) - n);
  }
};

AsyncWavePlayer::AsyncWavePlayer() : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  d.audioInit = true;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &Impl::callback;
  want.userdata = &d;
  d.device = SDL_OpenAudioDevice(nullptr, 0, &want, &d.have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (d.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.audioInit = false;
    return;
  }
  SDL_PauseAudioDevice(d.device, 0);
}

AsyncWavePlayer::~AsyncWavePlayer() {
  Impl& d = *impl_;
  if (d.device) SDL_CloseAudioDevice(d.device);
  if (d.audioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AsyncWavePlayer::deviceOpen() const { return impl_->device != 0; }

bool AsyncWavePlayer::play(const std::filesystem::path& file) {
  Impl& d = *impl_;
  if (!d.device) return false;
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wav, &data, &length)) return false;
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, d.have.format,
                                d.have.channels, d.have.freq);
  if (built < 0) {
    SDL_FreeWAV(data);
    return false;
  }
  // Converted outside the lock so the callback is never held up by the work.
  std::vector<uint8_t> converted(size_t(length) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(converted.data(), data, length);
  SDL_FreeWAV(data);
  cvt.len = int(length);
  cvt.buf = converted.data();
  if (built == 1 && SDL_ConvertAudio(&cvt) != 0) return false;
  converted.resize(built == 1 ? size_t(cvt.len_cvt) : size_t(length));
  SDL_LockAudioDevice(d.device);
  d.sound.swap(converted);
  d.position = 0;
  SDL_UnlockAudioDevice(d.device);
  return true;  // `converted` now holds the replaced sound and is freed outside the lock
}

bool AsyncWavePlayer::playing() const {
  Impl& d = *impl_;
  if (!d.device) return false;
  SDL_LockAudioDevice(d.device);
  bool p = d.position < d.sound.size();
  SDL_UnlockAudioDevice(d.device);
  return p;
}

void AsyncWavePlayer::stop() {
  Impl& d = *impl_;
  if (!d.device) return;
  std::vector<uint8_t> old;
  SDL_LockAudioDevice(d.device);
  d.sound.swap(old);
  d.position = 0;
  SDL_UnlockAudioDevice(d.device);
}

}  // namespace hxd
