// The sound device's output over SDL audio: 16-bit stereo at the rate SDL prefers, pulled by
// SDL's callback from the mixer.
#include <SDL.h>

#include "platform/sound_device.h"
#include "platform/sound_device_mixer.h"

namespace hxd {
namespace {

SDL_AudioDeviceID outputDevice = 0;

void SDLCALL pullMix(void* user, Uint8* stream, int len) {
  static_cast<SoundMixer*>(user)->mix(reinterpret_cast<int16_t*>(stream), size_t(len) / 4);
}

}  // namespace

bool soundDeviceOpen() {
  if (soundMixer) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  auto* mixer = new SoundMixer(44100, false);
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;  // about 12 ms: shots must sound when they are fired
  want.callback = &pullMix;
  want.userdata = mixer;
  SDL_AudioSpec have{};
  // Format and channels are converted by SDL if the hardware wants others; the rate is taken as
  // it comes, since the mixer resamples anyway.
  outputDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (outputDevice == 0) {
    delete mixer;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device opens paused, so the callback has not run yet.
  mixer->outputRate = uint32_t(have.freq);
  soundMixer = mixer;
  SDL_PauseAudioDevice(outputDevice, 0);
  return true;
}

void soundDeviceClose() {
  if (outputDevice) {
    SDL_CloseAudioDevice(outputDevice);  // waits for a running callback
    outputDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  delete soundMixer;
  soundMixer = nullptr;
}

}  // namespace hxd
