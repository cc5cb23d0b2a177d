#pragma once
// Helpers for the weapon, damage and effect tests: a log of the sounds the game asks for, and
// (for GL tests) a directory of small frame-animated models, each frame a solid colour, that the
// effect systems load as their own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/du2_file.h"
#include "assets/model_builder.h"
#include "audio/snd_class.h"
#include "common/path_lookup.h"

namespace hxd::test {

struct PlayedSound {
  int number;
  bool spatial;
  float pan, distance;
};

// Records every sound request while it lives.
class SoundLog {
 public:
  SoundLog() {
    log_().clear();
    playSoundListener = [](int n, bool spatial, float pan, float distance) {
      log_().push_back({n, spatial, pan, distance});
    };
  }
  ~SoundLog() { playSoundListener = nullptr; }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  const std::vector<PlayedSound>& played() const { return log_(); }
  std::vector<int> numbers() const {
    std::vector<int> n;
    for (const PlayedSound& s : log_()) n.push_back(s.number);
    return n;
  }
  void clear() { log_().clear(); }

 private:
  static std::vector<PlayedSound>& log_() {
    static std::vector<PlayedSound> log;
    return log;
  }
};

// The colour of frame f of a fixture model: distinct for every frame of every model made with a
// different `hue` (0..15), up to 25 frames.
inline void frameColour(int hue, int f, uint8_t rgb[3]) {
  rgb[0] = uint8_t(40 + 50 * (hue % 4));
  rgb[1] = uint8_t(10 + 10 * f);
  rgb[2] = uint8_t(60 + 60 * (hue / 4));
}

// A square of half-size `half` in the x-y plane with `frames` solid-coloured textures.
inline GameObjData spriteModel(int hue, int frames, float half) {
  ModelBuilder b(16, false);
  for (int f = 0; f < frames; ++f) {
    uint8_t c[3];
    frameColour(hue, f, c);
    std::vector<uint8_t> px(16 * 16 * 3);
    for (size_t i = 0; i < px.size(); i += 3) px[i] = c[0], px[i + 1] = c[1], px[i + 2] = c[2];
    b.addTexture(px.data());
  }
  b.addQuad(0, {-half, -half, 0, 0, 0}, {half, -half, 0, 1, 0}, {half, half, 0, 1, 1},
            {-half, half, 0, 0, 1});
  return b.build();
}

// A fresh working directory holding the given models; removed again with the object.
class ModelDirectory {
 public:
  ModelDirectory() {
    static int made = 0;
    char name[64];
    std::snprintf(name, sizeof name, "hxd_effect_models_%d_%d", int(getpid()), ++made);
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  ~ModelDirectory() {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ModelDirectory(const ModelDirectory&) = delete;
  ModelDirectory& operator=(const ModelDirectory&) = delete;

  void write(const std::string& gamePath, const GameObjData& model) const {
    ASSERT_TRUE(writeGameObjFile(resolveGamePathForWrite(gamePath, dir_), model)) << gamePath;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace hxd::test
