#pragma once
// A throw-away run directory for the sound object's tests, made current for the test's
// lifetime, with helpers that write small wave files and modules into it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/sgm_file.h"

namespace hxd::testing_audio {

class ScratchGameDir {
 public:
  ScratchGameDir();
  ~ScratchGameDir();
  ScratchGameDir(const ScratchGameDir&) = delete;
  ScratchGameDir& operator=(const ScratchGameDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  // Writes bytes at a path relative to the directory (slashes), creating folders.
  void write(const std::string& relative, const std::string& bytes) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

// 16-bit mono at `rate` with every sample `value`.
std::string constantWave(int16_t value, uint32_t frames, uint32_t rate = 22050);
// 8-bit mono: `markerFrames` frames at `marker` then the rest at `base` (signed levels, -128..127).
std::string markedWave8(int marker, int base, uint32_t markerFrames, uint32_t frames,
                        uint32_t rate);

SgmModule makeModule(const std::vector<std::string>& chunkNames,
                     const std::vector<std::pair<int16_t, int16_t>>& order);

}  // namespace hxd::testing_audio
