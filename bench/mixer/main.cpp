// CPU time the sound device spends mixing one second of output with 32 voices playing, pulled in
// blocks of 512 frames as the output thread pulls them. Goal: under 2% of one core.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "common/command_line.h"
#include "platform/sound_device.h"

namespace {

// Each layout is measured on an offline device opened and closed by measure(), which loads the
// voices, renders the second block by block several times and keeps the cheapest run. The clock
// counts CPU time of the whole process, so waiting and other programs' work stay out of the
// figure. Because exactly one second of audio is rendered, main() can print the CPU seconds times
// 100 as the percentage of one core.
double cpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Layout {
  const char* name;
  uint16_t channels, bits;
  uint32_t rate;
};

// Returns the CPU seconds for one second of output, best of `runs`.
double measure(const Layout& l, uint32_t outputRate, int voices, int runs) {
  using namespace hxd;
  soundDeviceOpenOffline(outputRate);
  SoundFormat f;
  f.channels = l.channels;
  f.bitsPerSample = l.bits;
  f.samplesPerSec = l.rate;
  f.blockAlign = uint16_t(l.channels * l.bits / 8);
  const uint32_t bytes = 2 * l.rate * f.blockAlign;  // two seconds: every voice plays throughout
  std::vector<uint8_t> samples(bytes);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = uint8_t(std::sin(double(i) * 0.01) * 100);
  std::vector<SoundBuffer*> all;
  for (int v = 0; v < voices; ++v) {
    // Voices 0, 4, 8 and so on own their samples, and the next three duplicate that one: voice 6
    // takes all[6 - 2], voice 4. This relies on `all` being filled in voice order.
    SoundBuffer* b =
        v % 4 == 0 ? soundBufferCreate(f, bytes) : soundBufferDuplicate(all[v - v % 4]);
    if (v % 4 == 0) soundBufferWrite(b, 0, samples.data(), bytes);
    soundBufferSetPan(b, (v * 1237) % 20001 - 10000);
    // The minus applies before the remainder, which keeps its sign, so volumes stay within -2999
    // to 0: voice 31 gives -3007 % 3000 = -7.
    soundBufferSetVolume(b, -(v * 97) % 3000);
    all.push_back(b);
  }
  std::vector<int16_t> out(2 * 512);
  double best = 1e9;
  for (int r = 0; r < runs; ++r) {
    // Rewinding every voice gives each run the same stretch of samples to mix.
    for (SoundBuffer* b : all) {
      soundBufferStop(b);
      soundBufferSetPosition(b, 0);
      soundBufferPlay(b);
    }
    const double t0 = cpuSeconds();
    // 44100 is no multiple of 512: after 86 full blocks the last call asks for the remaining 68
    // frames.
    for (uint32_t done = 0; done < outputRate; done += 512)
      soundDeviceRender(out.data(), std::min<uint32_t>(512, outputRate - done));
    best = std::min(best, cpuSeconds() - t0);
  }
  soundDeviceClose();
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  hxd::cli::Arguments args(
      argc, argv, "bench_mixer",
      "usage: bench_mixer\nCPU time spent mixing one second of output with 32 voices playing.\n");
  if (args.next()) args.rejectCurrent();
  const Layout layouts[] = {
      {"16-bit mono 22050 Hz (resampled)", 1, 16, 22050},
      {"16-bit mono 44100 Hz (same rate)", 1, 16, 44100},
      {"16-bit stereo 44100 Hz", 2, 16, 44100},
      {"8-bit mono 11025 Hz (resampled)", 1, 8, 11025},
  };
  std::printf("mixing 1 s of 44100 Hz stereo output, 32 voices, best of 10 runs\n");
  for (const Layout& l : layouts) {
    const double s = measure(l, 44100, 32, 10);
    std::printf("  %-34s %7.3f ms CPU  = %5.2f%% of one core\n", l.name, s * 1e3, s * 100.0);
  }
  return 0;
}
