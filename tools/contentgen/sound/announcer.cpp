#include "tools/contentgen/sound/announcer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#if __has_include(<espeak-ng/speak_lib.h>)
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#define HXD_HAVE_ESPEAK 1
#else
#define HXD_HAVE_ESPEAK 0
#endif

namespace hxd::contentgen {

using namespace dsp;

namespace {

constexpr const char* kVoice = "en-us";
constexpr int kWordsPerMinute = 150;
constexpr int kPitch = 32;  // espeak's 0..99, 50 by default
constexpr int kPitchRange = 40;

#if HXD_HAVE_ESPEAK
std::vector<int16_t>* childSamples = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0) childSamples->insert(childSamples->end(), wav, wav + count);
  return 0;
}

bool writeAll(int fd, const void* data, size_t bytes) {
  const char* p = static_cast<const char*>(data);
  while (bytes > 0) {
    ssize_t n = ::write(fd, p, bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    bytes -= size_t(n);
  }
  return true;
}

// Runs in the child: speaks and writes the 16-bit samples to `fd`. Never returns.
[[noreturn]] void speakInChild(int fd, const std::string& text) {
  std::vector<int16_t> samples;
  childSamples = &samples;
  // The library's consonant noise draws on the C library's generator; pin its sequence so the
  // parent's history cannot reach the samples.
  std::srand(1);
  espeak_ng_InitializePath(nullptr);
  bool ok = espeak_ng_Initialize(nullptr) == ENS_OK &&
            espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) == ENS_OK &&
            espeak_ng_GetSampleRate() == kRate;
  if (ok) {
    espeak_SetSynthCallback(collect);
    ok = espeak_ng_SetVoiceByName(kVoice) == ENS_OK;
  }
  if (ok) {
    espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, kPitch, 0);
    espeak_SetParameter(espeakRANGE, kPitchRange, 0);
    ok = espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                              nullptr, nullptr) == ENS_OK &&
         espeak_ng_Synchronize() == ENS_OK;
  }
  ok = ok && !samples.empty() && writeAll(fd, samples.data(), samples.size() * sizeof(int16_t));
  ::_exit(ok ? 0 : 1);
}
#endif

// Cubic (Catmull-Rom) resampling by `ratio` (< 1 stretches: slower and lower).
Signal resample(const Signal& in, double ratio) {
  if (in.size() < 4) return in;
  size_t n = size_t(double(in.size()) / ratio);
  Signal out(n);
  auto at = [&](long i) { return in[size_t(std::clamp(i, 0L, long(in.size()) - 1))]; };
  for (size_t k = 0; k < n; ++k) {
    double pos = double(k) * ratio;
    long i = long(pos);
    float f = float(pos - double(i));
    float p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    out[k] =
        p1 +
        0.5f * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0)));
  }
  return out;
}

}  // namespace

Signal speakRaw(std::string_view text, std::string* error) {
#if HXD_HAVE_ESPEAK
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return Signal{};
  };
  int fds[2];
  if (::pipe(fds) != 0) return fail("cannot create a pipe");
  std::string phrase(text);
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return fail("cannot start the speech process");
  }
  if (pid == 0) {
    ::close(fds[0]);
    speakInChild(fds[1], phrase);
  }
  ::close(fds[1]);
  std::vector<char> bytes;
  char chunk[16384];
  for (;;) {
    ssize_t n = ::read(fds[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.size() < 2)
    return fail("espeak-ng produced no speech");
  Signal s(bytes.size() / 2);
  for (size_t i = 0; i < s.size(); ++i) {
    int16_t v;
    std::memcpy(&v, &bytes[2 * i], 2);
    s[i] = float(v) / 32768.0f;
  }
  return s;
#else
  (void)text;
  if (error) *error = "built without espeak-ng";
  return {};
#endif
}

Signal announcerVoice(const Signal& spoken) {
  Signal v = spoken;
  trimSilence(v, 0.01f, 0.015);
  if (v.empty()) return v;
  normalisePeak(v, -3.0f);
  // Slightly slower and lower than spoken: a bigger, calmer voice.
  v = resample(v, 0.93);

  // Equaliser: no rumble, more chest, less box, presence for the words, soft top.
  Biquad hp = Biquad::highpass(110, 0.707), body = Biquad::lowShelf(220, 3.0),
         box = Biquad::peaking(500, 1.0, -3.0), presence = Biquad::peaking(2800, 1.0, 5.0),
         top = Biquad::highShelf(7000, -3.0);
  for (float& x : v) x = top.process(presence.process(box.process(body.process(hp.process(x)))));

  // A radio band with a little grit, laid under the full voice.
  Signal band = v;
  Biquad bhp = Biquad::highpass(380, 0.8), blp = Biquad::lowpass(3600, 0.9);
  for (float& x : band) x = std::tanh(2.5f * blp.process(bhp.process(x)));
  for (size_t i = 0; i < v.size(); ++i) v[i] = 0.7f * v[i] + 0.45f * band[i];

  compress(v, -26.0f, 5.0f, 0.002, 0.06, 8.0f);

  // Room for the tail of the doubling and the reverb.
  v.resize(v.size() + samplesFor(0.35), 0.0f);

  // Doubling: one copy a few milliseconds late, its delay drifting slowly.
  DelayLine line(samplesFor(0.03));
  Signal doubled(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    line.write(v[i]);
    double d = samplesFor(0.014) + samplesFor(0.002) * std::sin(kTwoPi * 0.8 * double(i) / kRate);
    doubled[i] = line.read(d);
  }
  Reverb room(0.35, 0.55, 0.6);
  for (size_t i = 0; i < v.size(); ++i) {
    float l, r;
    room.process(v[i], l, r);
    v[i] = v[i] + 0.22f * doubled[i] + 0.18f * (l + r);
  }
  trimSilence(v, 0.0005f, 0.0);
  // Speech peaks far above its body: level the body, then round the peaks off softly under
  // -1 dB (a little radio-style saturation on the loudest syllables).
  levelTo(v, -12.0f, 12.0f);
  const float ceiling = dbToGain(-1.0f);
  for (float& x : v) x = ceiling * std::tanh(x / ceiling);
  fadeIn(v, 0.002);
  fadeOut(v, 0.03);
  return v;
}

Signal announce(std::string_view text, std::string* error) {
  Signal raw = speakRaw(text, error);
  if (raw.empty()) return raw;
  return announcerVoice(raw);
}

}  // namespace hxd::contentgen
