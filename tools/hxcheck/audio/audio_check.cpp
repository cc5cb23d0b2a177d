// Checks the sound effects and the music with the game's own wave and module readers: every
// effect of the sound table and every chunk of the seven modules the sequences start must
// exist, parse and be playable PCM; a module's chunks must share one format and one length of
// 2 to 8 seconds (plus the 10 ms the player cuts off); nothing may be clipped.
#include <cstring>
#include <set>
#include <string>

#include "audio/sgm_file.h"
#include "audio/snd_class.h"
#include "audio/wave_file.h"
#include "common/file_read.h"
#include "common/path_lookup.h"
#include "tools/hxcheck/check.h"

namespace hxd::hxcheck {

namespace {

const char* const kModules[] = {"l1try10.SGM", "lev3.SGM",   "song5.SGM", "song6.SGM",
                                "try9.SGM",    "l1try8.SGM", "mfinal.SGM"};

constexpr uint32_t kEffectRate = 22050;

// The length the player computes for a chunk: milliseconds, rounded down, in 32 bits.
uint32_t durationMs(const ParsedWave& w) {
  return w.format.avgBytesPerSec ? uint32_t(uint64_t(w.dataSize) * 1000u / w.format.avgBytesPerSec)
                                 : 0;
}

// Runs of three or more samples at full scale: the mark of a clipped signal.
int clippedRuns(const std::string& image, const ParsedWave& w) {
  if (w.format.bitsPerSample != 16) return 0;
  int runs = 0, run = 0;
  for (size_t i = 0; i + 1 < w.dataSize; i += 2) {
    int16_t v;
    std::memcpy(&v, image.data() + w.dataOffset + i, 2);
    run = (v >= 32767 || v <= -32767) ? run + 1 : 0;
    if (run == 3) ++runs;
  }
  return runs;
}

// Reads and parses a wave file and checks what every sound must satisfy; false when it is
// unusable (already reported).
bool readWave(const std::filesystem::path& dataDir, const std::string& path, Report& report,
              std::string& image, ParsedWave& wave) {
  std::string why;
  const FileReadResult read = readGameFileBounded(path, kSoundFileCap, image, &why, dataDir);
  if (read != FileReadResult::ok) {
    if (read == FileReadResult::missing) report.fail(path, "missing");
    else report.fail(path, "cannot be read: %s", why.c_str());
    return false;
  }
  if (!parseWave(image, wave, &why)) {
    report.fail(path, "does not parse as a wave file: %s", why.c_str());
    return false;
  }
  const WaveFormat& f = wave.format;
  bool ok = true;
  if (f.formatTag != kWaveFormatPcm || (f.channels != 1 && f.channels != 2) ||
      (f.bitsPerSample != 8 && f.bitsPerSample != 16) ||
      f.blockAlign != f.channels * f.bitsPerSample / 8 ||
      f.avgBytesPerSec != f.samplesPerSec * f.blockAlign) {
    report.fail(path, "not playable PCM (tag %u, %u channels, %u bits, block %u, %u bytes/s)",
                f.formatTag, f.channels, f.bitsPerSample, f.blockAlign, f.avgBytesPerSec);
    ok = false;
  }
  if (wave.dataSize == 0 || (f.blockAlign && wave.dataSize % f.blockAlign != 0)) {
    report.fail(path, "%u data bytes, not a whole number of frames", wave.dataSize);
    ok = false;
  }
  if (int runs = clippedRuns(image, wave)) report.fail(path, "clipped in %d places", runs);
  return ok;
}

void checkEffects(const std::filesystem::path& dataDir, Report& report) {
  int good = 0;
  for (const SoundTableEntry& e : kSoundTable) {
    std::string path = std::string("gamedata\\wav\\") + e.file;
    std::string image;
    ParsedWave w;
    if (!readWave(dataDir, path, report, image, w)) continue;
    if (w.format.channels != 1 || w.format.bitsPerSample != 16 ||
        w.format.samplesPerSec != kEffectRate) {
      report.fail(path, "an effect must be 16-bit mono at %u Hz, not %u-bit, %u channels, %u Hz",
                  kEffectRate, w.format.bitsPerSample, w.format.channels, w.format.samplesPerSec);
      continue;
    }
    ++good;
  }
  report.info("gamedata\\wav", "%d of %d effects usable", good, kSoundCount);
}

void checkModule(const std::filesystem::path& dataDir, const char* name, Report& report) {
  const std::string dir = "gamedata\\music\\";
  const std::string path = dir + name;
  std::string image, why;
  const FileReadResult read = readGameFileBounded(path, kModuleFileCap, image, &why, dataDir);
  if (read != FileReadResult::ok) {
    if (read == FileReadResult::missing) report.fail(path, "missing");
    else report.fail(path, "cannot be read: %s", why.c_str());
    return;
  }
  static SgmModule module;  // large: kept out of the stack
  module = SgmModule{};
  if (readSgm(image, module) != SgmReadResult::Ok) {
    report.fail(path, "does not read as a module");
    return;
  }
  if (module.chunkCount < 1 || module.orderCount < 1) {
    report.fail(path, "%d chunks and %d order entries: nothing to play", module.chunkCount,
                module.orderCount);
    return;
  }
  std::set<int> used;
  for (int i = 0; i < module.orderCount; ++i) {
    used.insert(module.orderList[i].chunkIndex);
    if (module.orderList[i].repeatCount < 1)
      report.info(path, "order entry %d repeats %d times (plays once)", i,
                  module.orderList[i].repeatCount);
  }
  bool first = true;
  WaveFormat format;
  uint32_t size = 0;
  uint32_t duration = 0;
  for (int c = 0; c < module.chunkCount; ++c) {
    std::string chunkPath = dir + module.chunkName(c);
    std::string chunk;
    ParsedWave w;
    if (!readWave(dataDir, chunkPath, report, chunk, w)) continue;
    if (!used.count(c)) report.info(chunkPath, "not in the order list");
    if (first) {
      format = w.format;
      size = w.dataSize;
      duration = durationMs(w);
      first = false;
      if (duration < 2000 || duration > 8010)
        report.fail(chunkPath, "lasts %u ms; chunks last 2 to 8 seconds (plus 10 ms)", duration);
      continue;
    }
    if (w.format.channels != format.channels || w.format.samplesPerSec != format.samplesPerSec ||
        w.format.bitsPerSample != format.bitsPerSample)
      report.fail(chunkPath, "format differs from the module's first chunk");
    if (w.dataSize != size)
      report.fail(chunkPath,
                  "%u data bytes where the first chunk has %u: chunks must be of equal length",
                  w.dataSize, size);
  }
  if (!first)
    report.info(path, "%d chunks of %u ms, %d order entries", module.chunkCount, duration,
                module.orderCount);
}

void checkAudio(const std::filesystem::path& dataDir, Report& report) {
  checkEffects(dataDir, report);
  for (const char* m : kModules) checkModule(dataDir, m, report);
}

CheckRegistration audioCheck("audio", checkAudio);

}  // namespace

}  // namespace hxd::hxcheck
