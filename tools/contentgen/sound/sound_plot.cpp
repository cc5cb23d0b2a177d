/*
 * Turns a mono signal into an RGBA image and saves it as a PNG. Each pixel column takes its own
 * windowed slice of the signal, transforms it in place, and maps bin levels to colours from the
 * bottom row up. The same column then gets a vertical bar for the waveform. Columns share only the
 * pixel buffer and a scratch buffer that is refilled each time.
 */
#include "tools/contentgen/sound/sound_plot.h"

#include <algorithm>
#include <complex>
#include <vector>

#include "common/png_write.h"

namespace hxd::contentgen {

namespace {

constexpr int kFft = 256;
constexpr int kSpecHeight = 256;
constexpr int kWaveHeight = 64;

// In-place radix-2 transform, unscaled; the length must be a power of two. The first loop keeps j
// as the bit-reversed i, and swapping only when i < j stops a pair being swapped back.
void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w(std::cos(-dsp::kTwoPi / double(len)),
                           std::sin(-dsp::kTwoPi / double(len)));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk(1);
      for (size_t k = 0; k < len / 2; ++k) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        wk *= w;
      }
    }
  }
}

// Black through purple, red and orange to pale yellow, like the usual level maps.
void colour(double t, uint8_t* px) {
  t = std::clamp(t, 0.0, 1.0);
  static const double stops[5][3] = {
      {0, 0, 0}, {80, 20, 120}, {200, 30, 60}, {250, 150, 20}, {255, 255, 200}};
  double f = t * 4;
  // At t = 1, f is 4; capping i at 3 keeps stops[i + 1] inside the table, with u = 1 giving the
  // last colour.
  int i = std::min(int(f), 3);
  double u = f - i;
  for (int c = 0; c < 3; ++c) px[c] = uint8_t(stops[i][c] + (stops[i + 1][c] - stops[i][c]) * u);
  px[3] = 255;
}

}  // namespace

bool writeSpectrogramPng(const std::filesystem::path& path, const dsp::Signal& s, int width) {
  const int height = kSpecHeight + kWaveHeight + 2;
  std::vector<uint8_t> rgba(size_t(width) * height * 4, 0);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  std::vector<std::complex<double>> buf(kFft);
  const double norm = 2.0 / (kFft * 0.5);  // a full-scale sine reads 0 dB through the Hann window
  for (int x = 0; x < width; ++x) {
    long centre = long(double(x) / width * double(s.size()));
    for (int k = 0; k < kFft; ++k) {
      long i = centre - kFft / 2 + k;
      // Samples beyond either end count as silence, so the first column's window is half zeros.
      double v = (i >= 0 && i < long(s.size())) ? s[size_t(i)] : 0.0;
      double hann = 0.5 - 0.5 * std::cos(dsp::kTwoPi * k / (kFft - 1));
      buf[size_t(k)] = v * hann;
    }
    fft(buf);
    for (int y = 0; y < kSpecHeight; ++y) {
      // 128 bins fill 256 rows, two rows each: y = 255 shows bin 0, y = 0 bin 127.
      int bin = (kSpecHeight - 1 - y) * (kFft / 2) / kSpecHeight;
      double db = 20.0 * std::log10(std::abs(buf[size_t(bin)]) * norm + 1e-12);
      colour((db + 90.0) / 90.0, &rgba[(size_t(y) * width + x) * 4]);
    }
    // Waveform: the peak range of the samples under this column.
    size_t from = size_t(double(x) / width * double(s.size()));
    // Takes at least one sample per column, even when the signal has fewer samples than the image
    // has columns.
    size_t to = std::max(from + 1, size_t(double(x + 1) / width * double(s.size())));
    float lo = 0, hi = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) {
      lo = std::min(lo, s[i]);
      hi = std::max(hi, s[i]);
    }
    int mid = kSpecHeight + 2 + kWaveHeight / 2;
    // Samples within -1 to 1 stay in rows 259 to 321, the last row of the image.
    int y0 = mid - int(hi * (kWaveHeight / 2 - 1)), y1 = mid - int(lo * (kWaveHeight / 2 - 1));
    for (int y = y0; y <= y1; ++y) {
      uint8_t* px = &rgba[(size_t(y) * width + x) * 4];
      px[0] = 90;
      px[1] = 200;
      px[2] = 255;
    }
  }
  return writePng(path, width, height, rgba.data());
}

}  // namespace hxd::contentgen
