#pragma once
// RIFF/WAVE files: the sound effects and the music chunks. One parser, used by the game, the
// data checker and the tests, and one writer, used by the content generator and the tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hxd {

// The 18-byte wave format record at the start of a "fmt " chunk, field by field.
struct WaveFormat {
  uint16_t formatTag = 0;  // 1 = PCM
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;
};

constexpr uint16_t kWaveFormatPcm = 1;
constexpr size_t kWaveFormatRecordBytes = 18;
constexpr size_t kWaveFormatMinChunkBytes = 14;

// Where the parsed pieces lie in the file image.
struct ParsedWave {
  WaveFormat format;
  size_t dataOffset = 0;  // first sample byte, from the start of the file
  uint32_t dataSize = 0;  // bytes of sample data
};

// Parses a file image: "RIFF", size, "WAVE", then chunks (each padded to an even size) up to
// the end of the RIFF chunk. The first "fmt " chunk (at least 14 bytes) gives the format, the
// first "data" chunk the samples; parsing stops as soon as both are found. Fails when the file
// ends first, when a chunk claims more bytes than the file holds, or when the format chunk is
// too short. The sample format itself is not judged here. `why` (when given) gets the reason.
bool parseWave(const uint8_t* bytes, size_t size, ParsedWave& out, std::string* why = nullptr);
inline bool parseWave(std::string_view image, ParsedWave& out, std::string* why = nullptr) {
  return parseWave(reinterpret_cast<const uint8_t*>(image.data()), image.size(), out, why);
}

enum class WaveFileRead {
  ok,
  cannotOpen,  // missing, or not to be opened (permission, I/O error)
  unusable,    // there, but no regular file, larger than any sound, or no wave
};

// Reads a wave file by game path (backslashes, any letter case) and parses it: regular files of
// at most kSoundFileCap bytes only. `why` (when given) gets the reason for anything but ok.
WaveFileRead readWaveFile(std::string_view gamePath, std::string& image, ParsedWave& out,
                          std::string* why = nullptr);

// A PCM format record for the given layout (8-bit samples are unsigned, 16-bit signed).
WaveFormat pcmWaveFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample);

// Writes a file image: "RIFF"/"WAVE", a 16-byte "fmt " chunk (18 bytes with the extra-size field
// when the format is not PCM) and one "data" chunk, padded to an even size.
std::string writeWave(const WaveFormat& format, const void* samples, size_t sampleBytes);

// Interleaved PCM in the common layouts.
std::string writePcm16Wave(uint16_t channels, uint32_t samplesPerSec,
                           const std::vector<int16_t>& interleaved);
std::string writePcm8Wave(uint16_t channels, uint32_t samplesPerSec,
                          const std::vector<uint8_t>& interleaved);

}  // namespace hxd
