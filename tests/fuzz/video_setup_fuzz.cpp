// The video setup record. Any file is read: its first 20 bytes, the missing ones as zero, the
// fields little-endian; the file reader agrees with the byte decoder, and the writer gives the
// record back with its padding zeroed.
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/le_bytes.h"
#include "common/path_lookup.h"
#include "common/video_setup.h"
#include "tests/fuzz/fuzz_target.h"

namespace hxd::fuzz {
namespace {

std::string image(const VideoSetup& v) {
  const auto b = encodeVideoSetup(v);
  return std::string(b.begin(), b.end());
}

std::vector<std::string> makeSeeds() {
  std::vector<std::string> seeds;
  // Modes 1 to 4 take their size from videoModeSize(). The parity of the mode varies the rest:
  // mode 1 gives 16 bits and full screen, mode 2 gives 32 bits and windowed.
  for (int32_t mode = 1; mode <= 4; ++mode) {
    VideoSetup v;
    videoModeSize(mode, v.width, v.height);
    v.bitsPerPixel = mode % 2 ? 16 : 32;
    v.fullScreen = mode % 2;
    v.modeIndex = mode;
    seeds.push_back(image(v));
  }
  seeds.push_back("");
  // Cut after 13 bytes, the record still has its full-screen byte at offset 12 but no mode index,
  // which then reads as 0.
  seeds.push_back(image({800, 600, 16, 1, 3}).substr(0, 13));
  std::string padded = image({640, 480, 32, 7, 9});
  // Offsets 13 to 15 are the gap between the one-byte full-screen field and the mode index at 16.
  // Filling two of them gives the writer something to zero.
  padded[13] = '\x11';
  padded[15] = '\xff';
  seeds.push_back(padded + "and more after the record");
  return seeds;
}

// A run directory of our own for the file reader and writer.
struct RunDir {
  std::filesystem::path dir;
  RunDir() {
    std::error_code ec;
    // The process id keeps fuzzers that run side by side out of each other's files.
    dir = std::filesystem::temp_directory_path(ec) /
          ("hxd-fuzz-vsetup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "gameData", ec);
  }
  ~RunDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path file() const { return resolveGamePath(kVideoSetupPath, dir); }
};

bool sameSetup(const VideoSetup& a, const VideoSetup& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
         a.fullScreen == b.fullScreen && a.modeIndex == b.modeIndex;
}

std::string readAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

const Target kTarget = {"video_setup", makeSeeds, {{"gamedata", ".dat"}}, 2000};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  using namespace hxd::fuzz;
  countAccepted();
  uint8_t b[kVideoSetupSize] = {};
  // The smaller of the two sizes bounds the copy, so a 5-byte input leaves b[5] to b[19] at zero.
  std::memcpy(b, data, std::min(size, kVideoSetupSize));

  const VideoSetup v = decodeVideoSetup(data, size);
  FUZZ_CHECK(v.width == readI32LE(b) && v.height == readI32LE(b + 4) &&
             v.bitsPerPixel == readI32LE(b + 8) && v.fullScreen == b[12] &&
             v.modeIndex == readI32LE(b + 16));
  // From here on b is the expected encoding, whatever padding the input had.
  std::memset(b + 13, 0, 3);
  const auto encoded = encodeVideoSetup(v);
  FUZZ_CHECK(std::memcmp(encoded.data(), b, kVideoSetupSize) == 0);

  // The -1 values would show a write to the outputs for a mode that is turned down.
  int32_t w = -1, h = -1;
  const bool launcherMode = videoModeSize(v.modeIndex, w, h);
  FUZZ_CHECK(launcherMode == (v.modeIndex >= 1 && v.modeIndex <= 4));
  if (!launcherMode) FUZZ_CHECK(w == -1 && h == -1);

  static RunDir run;
  {
    // The inner scope closes the stream, so the bytes are flushed before readVideoSetup() opens
    // the file.
    std::ofstream f(run.file(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    FUZZ_CHECK(bool(f));
  }
  VideoSetup fromFile;
  fromFile.width = 12345;  // every field comes from the file, even for an empty one
  FUZZ_CHECK(readVideoSetup(fromFile, run.dir));
  FUZZ_CHECK(sameSetup(fromFile, v));
  FUZZ_CHECK(writeVideoSetup(fromFile, run.dir));
  const std::string written = readAll(run.file());
  // An input longer than a record must leave no tail behind, hence the check of the exact file
  // size.
  FUZZ_CHECK(written.size() == kVideoSetupSize &&
             std::memcmp(written.data(), encoded.data(), kVideoSetupSize) == 0);
  return 0;
}
