// Wave files. An accepted file's samples lie inside the input right after their "data" chunk
// header, the writer gives back the same format and samples, and the game's sound loader takes
// the file into play buffers that play and mix without reading outside them.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "audio/snd_class.h"
#include "audio/wave_file.h"
#include "common/le_bytes.h"
#include "platform/sound_device.h"
#include "tests/fuzz/fuzz_target.h"

namespace hxd::fuzz {
namespace {

std::string chunk(const char* id, const std::string& body) {
  std::string s(id, 4);
  appendU32LE(s, uint32_t(body.size()));
  s += body;
  if (body.size() & 1) s.push_back('\0');
  return s;
}

std::string riff(const std::string& chunks) {
  std::string s = "RIFF";
  appendU32LE(s, uint32_t(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

std::string formatBody(const WaveFormat& f, size_t bytes) {
  std::string s;
  appendU16LE(s, f.formatTag);
  appendU16LE(s, f.channels);
  appendU32LE(s, f.samplesPerSec);
  appendU32LE(s, f.avgBytesPerSec);
  appendU16LE(s, f.blockAlign);
  appendU16LE(s, f.bitsPerSample);
  appendU16LE(s, f.extraSize);
  s.resize(bytes);
  return s;
}

std::vector<std::string> makeSeeds() {
  std::vector<std::string> seeds;
  std::vector<int16_t> ramp(33);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i * 900 - 15000);
  seeds.push_back(writePcm16Wave(1, 22050, ramp));
  seeds.push_back(writePcm8Wave(2, 8000, std::vector<uint8_t>(9, 0x90)));  // odd: padded

  WaveFormat adpcm = pcmWaveFormat(1, 11025, 4);
  adpcm.formatTag = 2;
  adpcm.extraSize = 0;
  seeds.push_back(writeWave(adpcm, "\x01\x02\x03\x04", 4));

  // What other writers put in: a list chunk of odd size first, the samples before the format,
  // and a 14-byte format chunk without the bits field.
  const WaveFormat mono16 = pcmWaveFormat(1, 44100, 16);
  seeds.push_back(riff(chunk("LIST", "INFOabc") + chunk("data", std::string(6, '\x10')) +
                       chunk("fmt ", formatBody(mono16, 16))));
  seeds.push_back(riff(chunk("fmt ", formatBody(pcmWaveFormat(1, 8000, 8), 14)) +
                       chunk("data", "\x80\x81\x82")));
  return seeds;
}

bool sameFormat(const WaveFormat& a, const WaveFormat& b) {
  return a.formatTag == b.formatTag && a.channels == b.channels &&
         a.samplesPerSec == b.samplesPerSec && a.avgBytesPerSec == b.avgBytesPerSec &&
         a.blockAlign == b.blockAlign && a.bitsPerSample == b.bitsPerSample &&
         a.extraSize == b.extraSize;
}

// The sound object on an output-less device, and a file for its loader to read.
struct Loader {
  SndClass sound;
  std::filesystem::path file;

  Loader() {
    sound.messageHook = [](std::string_view, std::string_view, bool) {};
    sound.initOffline(22050);
    std::error_code ec;
    const auto dir =
        std::filesystem::temp_directory_path(ec) / ("hxd-fuzz-wave-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
    file = dir / "sound.wav";
  }
  ~Loader() {
    std::error_code ec;
    std::filesystem::remove_all(file.parent_path(), ec);
  }
};

void checkGameLoader(const uint8_t* data, size_t size, const ParsedWave& w) {
  static Loader loader;
  FUZZ_CHECK(loader.sound.deviceAvailable);
  std::FILE* f = std::fopen(loader.file.c_str(), "wb");
  FUZZ_CHECK(f != nullptr);
  FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
  std::fclose(f);

  uint32_t ms = 0;
  std::unique_ptr<SoundRecord> s = loader.sound.loadSound(loader.file.string(), 2, &ms);
  if (!s) return;  // a format or size the device does not play
  FUZZ_CHECK(s->dataSize == w.dataSize && s->keptData.size() == w.dataSize);
  FUZZ_CHECK(std::memcmp(s->keptData.data(), data + w.dataOffset, w.dataSize) == 0);
  FUZZ_CHECK(s->buffers.size() == 2);
  for (int i = 0; i < 2; ++i) {
    SoundBuffer* b = loader.sound.acquireBuffer(*s);
    FUZZ_CHECK(b != nullptr);
    FUZZ_CHECK(soundBufferPlay(b));
  }
  int16_t mix[2 * 256];
  soundDeviceRender(mix, 256);
  soundBufferSetPosition(s->buffers[0], w.dataSize);  // clamped to the end, never past it
  FUZZ_CHECK(soundBufferPosition(s->buffers[0]) <= w.dataSize);
  soundDeviceRender(mix, 16);
}

}  // namespace

const Target kTarget = {
    "wave", makeSeeds, {{"gamedata/wav", ".wav"}, {"gamedata/music", ".wav"}}, 20000};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  using namespace hxd::fuzz;
  ParsedWave w;
  if (!parseWave(data, size, w)) return 0;
  countAccepted();
  FUZZ_CHECK(w.dataOffset >= 20 && w.dataOffset <= size && w.dataSize <= size - w.dataOffset);
  FUZZ_CHECK(std::memcmp(data + w.dataOffset - 8, "data", 4) == 0);
  FUZZ_CHECK(readU32LE(data + w.dataOffset - 4) == w.dataSize);

  const std::string written = writeWave(w.format, data + w.dataOffset, w.dataSize);
  ParsedWave again;
  FUZZ_CHECK(parseWave(written, again));
  WaveFormat expected = w.format;
  if (expected.formatTag == kWaveFormatPcm) expected.extraSize = 0;  // a PCM format chunk has none
  FUZZ_CHECK(sameFormat(again.format, expected));
  FUZZ_CHECK(again.dataSize == w.dataSize &&
             std::memcmp(written.data() + again.dataOffset, data + w.dataOffset, w.dataSize) == 0);

  checkGameLoader(data, size, w);
  return 0;
}
