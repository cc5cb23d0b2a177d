#pragma once
// Median and high percentiles of per-frame times, for the level runner and the benchmark.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace hxd {

class FrameTimes {
 public:
  void reserve(size_t n) { ms_.reserve(n); }
  void add(double ms) { ms_.push_back(ms); }
  size_t count() const { return ms_.size(); }
  double at(size_t i) const { return ms_[i]; }
  // The value below which the fraction q of the frames lie (nearest rank); 0 without frames.
  double percentile(double q) const {
    if (ms_.empty()) return 0;
    std::vector<double> v = ms_;
    std::sort(v.begin(), v.end());
    size_t rank = size_t(q * double(v.size()));
    if (rank >= v.size()) rank = v.size() - 1;
    return v[rank];
  }
  double median() const { return percentile(0.5); }
  double p99() const { return percentile(0.99); }
  // The longest frame from frame `first` on, and how many from there on took longer than `ms`.
  double maxFrom(size_t first) const {
    double m = 0;
    for (size_t i = first; i < ms_.size(); ++i) m = std::max(m, ms_[i]);
    return m;
  }
  size_t countAbove(double ms, size_t first) const {
    size_t n = 0;
    for (size_t i = first; i < ms_.size(); ++i) n += ms_[i] > ms;
    return n;
  }

 private:
  std::vector<double> ms_;
};

}  // namespace hxd
