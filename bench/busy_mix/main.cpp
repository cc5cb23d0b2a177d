// How hard the master limiter works in the game's busiest moments: the generated effects and
// the level-1 music played through the game's sound object as the game plays them (fire held,
// a smart bomb with its explosions, enemy fire), mixed offline. Each scene is mixed twice: as it
// is, and 20 dB down, where the limiter never acts; ten times the second is the sum the limiter
// was given. Prints, per scene, that sum's peak and how often and how far the limiter bent it.
//
//   busy_mix [--game-dir DIR] [--seconds S]
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/snd_class.h"
#include "common/c_random.h"
#include "platform/sound_device.h"

namespace {

using namespace hxd;

constexpr uint32_t kRate = 44100;
constexpr int kFrameMs = 20;  // the game at 50 frames a second

struct Event {
  int atMs;
  int sound;
  bool spatial;
  float pan, distance;
};

struct Scene {
  const char* name;
  std::vector<Event> events;
};

// Fire held: a shot of weapon level `level` each reload (11, 9, 7, 5, 2 frames at 50 fps).
void fireHeld(std::vector<Event>& e, int level, int fromMs, int toMs) {
  static const int kReloadMs[5] = {220, 180, 140, 100, 40};
  for (int t = fromMs; t < toMs; t += kReloadMs[level - 1])
    e.push_back({t, level - 1, false, 0, 0});
}

std::vector<Scene> scenes() {
  std::vector<Scene> all;
  {
    Scene s{"music alone", {}};
    all.push_back(s);
  }
  {
    Scene s{"fire held, weapon 1", {}};
    fireHeld(s.events, 1, 0, 4000);
    all.push_back(s);
  }
  {
    Scene s{"fire held, weapon 5", {}};
    fireHeld(s.events, 5, 0, 4000);
    all.push_back(s);
  }
  {
    Scene s{"fight: weapon 3, enemy fire, two kills", {}};
    fireHeld(s.events, 3, 0, 4000);
    for (int t = 300; t < 4000; t += 700) s.events.push_back({t, 20, true, -150, 300});
    s.events.push_back({900, 7, true, 120, 0});
    s.events.push_back({2600, 7, true, -60, 0});
    s.events.push_back({1800, 15, false, 0, 0});
    all.push_back(s);
  }
  {
    Scene s{"smart bomb, five explosions, fire held (weapon 5)", {}};
    fireHeld(s.events, 5, 0, 4000);
    s.events.push_back({500, 19, false, 0, 0});
    const float pans[5] = {-200, 150, 0, 300, -80};
    for (int i = 0; i < 5; ++i) s.events.push_back({520 + 20 * i, 7, true, pans[i], 0});
    s.events.push_back({560, 8, false, 0, 0});
    s.events.push_back({700, 15, false, 0, 0});
    all.push_back(s);
  }
  {
    Scene s{"the player blown up in a smart bomb", {}};
    fireHeld(s.events, 5, 0, 1000);
    s.events.push_back({500, 19, false, 0, 0});
    for (int i = 0; i < 4; ++i) s.events.push_back({520 + 20 * i, 7, true, float(i * 90 - 150), 0});
    s.events.push_back({560, 7, false, 0, 0});
    s.events.push_back({1400, 18, false, 0, 0});
    s.events.push_back({1400, 22, false, 0, 0});
    all.push_back(s);
  }
  return all;
}

// Mixes the scene with the music; `quiet` turns every buffer down 20 dB once it is set going.
std::vector<int16_t> mixScene(const Scene& scene, int ms, bool quiet) {
  SndClass snd;
  snd.messageHook = [](std::string_view text, std::string_view, bool) {
    std::fprintf(stderr, "busy_mix: %.*s\n", int(text.size()), text.data());
  };
  std::vector<int16_t> out;
  if (!snd.initOffline(kRate)) return out;
  snd.loadEffects();
  snd.setCounterFrequency(1000);
  snd.musicEnabled = true;
  snd.startMusic("l1try10.SGM");
  seedRandom(1);
  // A volume the game has set since the last look is taken 20 dB further down.
  std::map<SoundBuffer*, int32_t> setByUs;
  auto turnDown = [&](SoundBuffer* b) {
    const int32_t v = soundBufferVolume(b);
    auto it = setByUs.find(b);
    if (it != setByUs.end() && it->second == v) return;
    const int32_t down = std::max(kSoundVolumeSilent, v - 2000);
    soundBufferSetVolume(b, down);
    setByUs[b] = down;
  };
  auto turnAllDown = [&] {
    if (!quiet) return;
    for (int n = 0; n < kSoundCount; ++n)
      if (const SoundRecord* r = snd.sound(n))
        for (SoundBuffer* b : r->buffers) turnDown(b);
    for (const auto& c : snd.modPlayer.chunks)
      if (c)
        for (SoundBuffer* b : c->buffers) turnDown(b);
  };
  std::vector<int16_t> block(2 * kRate * kFrameMs / 1000);
  size_t next = 0;
  std::vector<Event> events = scene.events;
  std::sort(events.begin(), events.end(),
            [](const Event& a, const Event& b) { return a.atMs < b.atMs; });
  for (int t = 0; t < ms; t += kFrameMs) {
    while (next < events.size() && events[next].atMs <= t) {
      const Event& e = events[next++];
      snd.playSound(e.sound, e.spatial, e.pan, e.distance);
    }
    snd.musicTick(1'000'000 + t);
    turnAllDown();
    soundDeviceRender(block.data(), block.size() / 2);
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

bool parseNumber(const char* text, double& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text, &end);
  return errno == 0 && *end == '\0' && std::isfinite(out) && out > 0;
}

void usage(std::FILE* to) {
  std::fprintf(to,
               "usage: busy_mix [--game-dir DIR] [--seconds S]\n"
               "  --game-dir  the run directory with the generated data (default: the build's)\n"
               "  --seconds   length of each scene (default 4)\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path gameDir = HXD_GAME_DIR;
  double seconds = 4;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    } else if (a == "--game-dir" && v) {
      gameDir = v, ++i;
    } else if (a == "--seconds") {
      if (!parseNumber(v, seconds)) {
        std::fprintf(stderr, "busy_mix: --seconds needs a number above 0, not '%s'\n", v ? v : "");
        return 2;
      }
      ++i;
    } else {
      std::fprintf(stderr, "busy_mix: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  std::error_code ec;
  std::filesystem::current_path(gameDir, ec);
  if (ec || !std::filesystem::exists("gamedata/wav")) {
    std::fprintf(stderr, "busy_mix: no generated data in %s\n", gameDir.string().c_str());
    return 1;
  }
  const int ms = int(seconds * 1000);
  std::printf("limiter knee %.2f dBFS, ceiling %.2f dBFS; %d ms a scene at %u Hz\n",
              20 * std::log10(kSoundLimiterKnee / 32768.0),
              20 * std::log10(kSoundLimiterCeiling / 32768.0), ms, kRate);
  std::printf("%-52s %9s %9s %8s %8s %8s %6s\n", "scene", "sum peak", "out peak", ">0.5 dB",
              ">3 dB", "max", "full");
  for (const Scene& s : scenes()) {
    const std::vector<int16_t> loud = mixScene(s, ms, false);
    const std::vector<int16_t> quiet = mixScene(s, ms, true);
    if (loud.empty() || loud.size() != quiet.size()) return 1;
    double sumPeak = 0, outPeak = 0, worst = 0;
    size_t counted = 0, over05 = 0, over3 = 0, full = 0;
    for (size_t i = 0; i < loud.size(); i += 2) {
      const double sum = 10.0 * std::max(std::abs(quiet[i]), std::abs(quiet[i + 1]));
      const double got = std::max(std::abs(int(loud[i])), std::abs(int(loud[i + 1])));
      sumPeak = std::max(sumPeak, sum);
      outPeak = std::max(outPeak, got);
      full +=
          (loud[i] >= 32767 || loud[i] <= -32767) + (loud[i + 1] >= 32767 || loud[i + 1] <= -32767);
      if (sum < 3000) continue;  // too quiet for the 20 dB pass to measure to a tenth of a dB
      ++counted;
      const double reduction = 20 * std::log10(sum / std::max(got, 1.0));
      over05 += reduction > 0.5;
      over3 += reduction > 3;
      worst = std::max(worst, reduction);
    }
    auto pct = [&](size_t n) { return counted ? 100.0 * double(n) / double(counted) : 0.0; };
    std::printf("%-52s %6.2f dB %6.2f dB %7.2f%% %7.2f%% %5.1f dB %6zu\n", s.name,
                20 * std::log10(sumPeak / 32768.0),
                20 * std::log10(std::max(outPeak, 1.0) / 32768.0), pct(over05), pct(over3), worst,
                full);
  }
  std::printf(
      "(sum peak: what the voices add up to; >0.5 dB, >3 dB: share of the frames above -20 dBFS\n"
      " that the limiter turned down by more than that; full: samples at full scale)\n");
  return 0;
}
