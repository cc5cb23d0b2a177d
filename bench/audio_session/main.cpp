// Reads a recording of the game's sound output (the raw stream SDL's disk driver writes, or a
// wave file) and counts what a listener would call broken: gaps of digital silence once the
// music has begun, and samples at full scale. Prints one figure per line.
//
//   audio_session [--rate HZ] [--min-gap-ms MS] [--from S] [--seconds S] FILE
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/wave_file.h"
#include "common/le_bytes.h"

namespace {

// The defaults describe a full run over a raw stream. The command line refuses negative numbers,
// so -1 in seconds can only mean that the option was not given.
struct Options {
  double rate = 44100;  // of a raw stream; a wave file brings its own
  double minGapMs = 1.0;
  double fromSeconds = 0;
  double seconds = -1;  // -1: to the end
  std::string file;
};

void usage(std::FILE* to) {
  std::fprintf(
      to,
      "usage: audio_session [--rate HZ] [--min-gap-ms MS] [--from S] [--seconds S] FILE\n"
      "  FILE       16-bit stereo: a raw stream (as SDL's disk driver writes it) or a .wav\n"
      "  --rate     frames per second of a raw stream (default 44100)\n"
      "  --min-gap-ms  shortest run of digital silence counted as a gap (default 1)\n"
      "  --from, --seconds  the stretch to look at (default: all of it)\n"
      "Prints the gaps of digital silence between the first and the last sound, and the\n"
      "samples at full scale (32767 or -32767 and below).\n");
}

// Accepts text only if strtod consumes all of it: "12ms" fails on the leftover letters, "1e999" on
// the range error in errno, and "inf" or "nan" on the finite check. A null text, which is how a
// missing value arrives, fails too. out may be overwritten even on failure.
bool number(const char* text, double& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text, &end);
  return errno == 0 && *end == '\0' && std::isfinite(out);
}

// 0: go on; otherwise the exit code.
int parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    double* target = a == "--rate"         ? &o.rate
                     : a == "--min-gap-ms" ? &o.minGapMs
                     : a == "--from"       ? &o.fromSeconds
                     : a == "--seconds"    ? &o.seconds
                                           : nullptr;
    if (a == "--help" || a == "-h") {
      usage(stdout);
      // Negative marks a successful early end, which main turns into exit code 0; returning 0 here
      // would carry on without a file.
      return -1;
    }
    if (target) {
      if (!number(v, *target) || *target < 0) {
        std::fprintf(stderr, "audio_session: %s needs a number of 0 or more, not '%s'\n", a.c_str(),
                     v ? v : "");
        return 2;
      }
      // Steps over the value just used, which would otherwise be taken for the file name.
      ++i;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "audio_session: unknown option %s\n", a.c_str());
      return 2;
    } else if (o.file.empty()) {
      o.file = a;
    } else {
      std::fprintf(stderr, "audio_session: one file only (%s, then %s)\n", o.file.c_str(),
                   a.c_str());
      return 2;
    }
  }
  if (o.file.empty()) {
    std::fprintf(stderr, "audio_session: no file given (see --help)\n");
    return 2;
  }
  // Zero passes the general check for options, but the rate is a divisor later on, so it has its
  // own lower limit.
  if (o.rate < 1) {
    std::fprintf(stderr, "audio_session: --rate must be at least 1\n");
    return 2;
  }
  return 0;
}

// Takes the nearest rank without interpolating, on its own sorted copy. For p = 0.5, five values
// give index 2, the middle one, and four give 0.5 * 3 + 0.5 = 2, the upper of the two middle ones.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int code = parse(argc, argv, o)) return code < 0 ? 0 : code;

  std::ifstream in(o.file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "audio_session: cannot read %s\n", o.file.c_str());
    return 1;
  }
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t offset = 0, bytes = image.size();
  hxd::ParsedWave wave;
  // Anything that does not begin with RIFF is taken as a raw stream, so the whole file counts as
  // samples and --rate applies.
  if (image.compare(0, 4, "RIFF") == 0) {
    if (!hxd::parseWave(image, wave) || wave.format.formatTag != hxd::kWaveFormatPcm ||
        wave.format.channels != 2 || wave.format.bitsPerSample != 16) {
      std::fprintf(stderr, "audio_session: %s is not a 16-bit stereo PCM wave file\n",
                   o.file.c_str());
      return 1;
    }
    o.rate = wave.format.samplesPerSec;
    offset = wave.dataOffset;
    bytes = wave.dataSize;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(image.data()) + offset;
  // A frame is two 16-bit samples, 4 bytes; an incomplete frame at the end is dropped.
  const size_t total = bytes / 4;
  const size_t first = std::min(total, size_t(o.fromSeconds * o.rate));
  // The length counts from first, not from the start of the file, and both ends are held within
  // the recording.
  const size_t last = o.seconds < 0 ? total : std::min(total, first + size_t(o.seconds * o.rate));

  auto left = [&](size_t f) { return hxd::readI16LE(p + 4 * f); };
  auto right = [&](size_t f) { return hxd::readI16LE(p + 4 * f + 2); };
  auto silent = [&](size_t f) { return left(f) == 0 && right(f) == 0; };

  // Trims silence from both ends so that the lead-in and the tail do not count as gaps. If the
  // whole stretch is silent the two meet at last, and the loop below does not run.
  size_t soundFrom = first, soundTo = last;
  while (soundFrom < last && silent(soundFrom)) ++soundFrom;
  while (soundTo > soundFrom && silent(soundTo - 1)) --soundTo;

  // The threshold in whole frames: 1 ms at 44100 Hz is 44.1, rounded to 44. At least 1, because
  // with 0 every sounding frame would record an empty gap.
  const size_t minGap = std::max<size_t>(1, size_t(std::lround(o.minGapMs * o.rate / 1000.0)));
  std::vector<double> gapsMs;
  size_t fullScale = 0, fullScaleSeconds = 0, worstSecond = 0, worstSecondAt = 0;
  int peak = 0;
  double sumSquares = 0;
  size_t run = 0, second = 0, secondCount = 0;
  for (size_t f = soundFrom; f < soundTo; ++f) {
    const int l = left(f), r = right(f);
    if (l == 0 && r == 0) {
      ++run;
    } else {
      // A gap is recorded by the sound that ends it. None is left open after the loop, since the
      // trimming makes the last frame a sounding one.
      if (run >= minGap) gapsMs.push_back(double(run) * 1000.0 / o.rate);
      run = 0;
    }
    const int loud = std::max(std::abs(l), std::abs(r));
    peak = std::max(peak, loud);
    sumSquares += double(l) * l + double(r) * r;
    // Adds 0, 1 or 2 per frame, as each channel counts separately.
    const size_t atFull = (l >= 32767 || l <= -32767 ? 1 : 0) + (r >= 32767 || r <= -32767 ? 1 : 0);
    fullScale += atFull;
    // Seconds run from the first sound, not from the start of the file, and so does the worst
    // second that is printed.
    const size_t s = size_t(double(f - soundFrom) / o.rate);
    if (s != second) {
      // A second is tallied only when a frame of the next one arrives, so the last is added after
      // the loop.
      if (secondCount) ++fullScaleSeconds;
      second = s;
      secondCount = 0;
    }
    secondCount += atFull;
    // The strict comparison keeps the earliest second when several tie.
    if (secondCount > worstSecond) worstSecond = secondCount, worstSecondAt = s;
  }
  if (secondCount) ++fullScaleSeconds;

  const size_t frames = soundTo - soundFrom;
  std::printf("file %s, %.0f frames a second\n", o.file.c_str(), o.rate);
  std::printf("looked at %.1f s, sound from %.2f s to %.2f s\n", double(last - first) / o.rate,
              double(soundFrom) / o.rate, double(soundTo) / o.rate);
  std::printf("gaps (digital silence of %.1f ms or more) %zu", double(minGap) * 1000.0 / o.rate,
              gapsMs.size());
  if (!gapsMs.empty())
    std::printf(", median %.1f ms, longest %.1f ms", percentile(gapsMs, 0.5),
                *std::max_element(gapsMs.begin(), gapsMs.end()));
  std::printf("\n");
  std::printf("full-scale samples %zu, in %zu seconds", fullScale, fullScaleSeconds);
  if (fullScale)
    std::printf(" (worst: second %zu, %.2f%% of its samples)", worstSecondAt,
                100.0 * double(worstSecond) / (2.0 * o.rate));
  std::printf("\n");
  // Both figures are relative to 32768: a peak of 16384 prints as -6.02 dBFS. The level averages
  // the squares over both channels, hence 2 * frames, and takes 10 * log10 because they are
  // already powers. With no sound at all, -200 stands in for a logarithm of zero.
  std::printf(
      "peak %.2f dBFS, level %.1f dBFS RMS\n",
      peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -200.0,
      frames ? 10.0 * std::log10(sumSquares / (2.0 * double(frames)) / (32768.0 * 32768.0) + 1e-30)
             : -200.0);
  return 0;
}
