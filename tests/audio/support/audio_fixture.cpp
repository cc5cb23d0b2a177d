/*
 * Gives audio tests a private directory to run in and builds the wave images and modules they work
 * on. A ScratchGameDir makes its folder the process's current directory until it is destroyed, so
 * relative paths resolve inside it. The wave builders return file bytes that write() can store
 * there.
 */
#include "tests/audio/support/audio_fixture.h"

#include <unistd.h>

#include <fstream>

#include "audio/wave_file.h"

namespace hxd::testing_audio {

ScratchGameDir::ScratchGameDir() {
  static int serial = 0;
  previous_ = std::filesystem::current_path();
  dir_ = std::filesystem::temp_directory_path() /
         ("hxd_audio_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
  // Files left by an earlier process that had the same id would otherwise show up in this run.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::filesystem::current_path(dir_);
}

ScratchGameDir::~ScratchGameDir() {
  std::error_code ec;
  // Leave the directory before deleting it; the error codes keep a failure from throwing out of
  // the destructor.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(dir_, ec);
}

void ScratchGameDir::write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path p = dir_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string constantWave(int16_t value, uint32_t frames, uint32_t rate) {
  return writePcm16Wave(1, rate, std::vector<int16_t>(frames, value));
}

std::string markedWave8(int marker, int base, uint32_t markerFrames, uint32_t frames,
                        uint32_t rate) {
  // Unsigned 8-bit samples centre on 128: level -128 is stored as 0 and 127 as 255.
  std::vector<uint8_t> s(frames, uint8_t(128 + base));
  for (uint32_t i = 0; i < markerFrames && i < frames; ++i) s[i] = uint8_t(128 + marker);
  return writePcm8Wave(1, rate, s);
}

SgmModule makeModule(const std::vector<std::string>& chunkNames,
                     const std::vector<std::pair<int16_t, int16_t>>& order) {
  SgmModule m;
  m.chunkCount = int32_t(chunkNames.size());
  m.orderCount = int32_t(order.size());
  for (size_t i = 0; i < chunkNames.size(); ++i) m.setChunkName(int(i), chunkNames[i]);
  for (size_t i = 0; i < order.size(); ++i) m.orderList[i] = {order[i].first, order[i].second};
  return m;
}

}  // namespace hxd::testing_audio
