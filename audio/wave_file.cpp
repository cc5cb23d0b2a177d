/*
 * Finds the format and the samples in a RIFF/WAVE image, and builds such images from raw samples.
 * readWaveFile() loads a file of bounded size and hands it to parseWave(), whose result holds an
 * offset into the image rather than a pointer, so the caller has to keep the image to reach the
 * samples. For writing, the two PCM helpers pass their samples with a pcmWaveFormat() record to
 * writeWave().
 */
#include "audio/wave_file.h"

#include <cstring>

#include "common/file_read.h"
#include "common/le_bytes.h"

namespace hxd {
namespace {

bool idIs(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

}  // namespace

bool parseWave(const uint8_t* bytes, size_t size, ParsedWave& out, std::string* why) {
  auto fail = [why](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (!bytes || size < 12) return fail("shorter than a RIFF header");
  if (!idIs(bytes, "RIFF") || !idIs(bytes + 8, "WAVE")) return fail("not a RIFF/WAVE file");
  // The size field leaves out the 8 bytes of its own header. A file shorter than it claims is
  // noticed in the loop, at the first needed chunk that does not fit.
  const uint64_t riffEnd = 8 + uint64_t(readU32LE(bytes + 4));

  bool haveFormat = false, haveData = false;
  // Kept in 64 bits so that a chunk size near 4 GiB cannot wrap the sums below and pass the tests
  // against size. With a 16-byte format chunk first, pos goes from 12 to 20 + 16 = 36, and the
  // samples start at 44.
  uint64_t pos = 12;
  while (pos < riffEnd) {
    if (pos + 8 > size) return fail("ends inside a chunk header");
    const uint8_t* header = bytes + pos;
    const uint32_t chunkSize = readU32LE(header + 4);
    const uint64_t dataStart = pos + 8;
    // A chunk that claims bytes the file does not have is a broken file, not a short sound.
    if (dataStart + chunkSize > size) return fail("a chunk claims more bytes than the file holds");

    // The two chunks may come in either order. A repeated one is skipped like an unknown chunk.
    if (!haveFormat && idIs(header, "fmt ")) {
      if (chunkSize < kWaveFormatMinChunkBytes) return fail("format chunk shorter than 14 bytes");
      // The record is 18 bytes; a shorter chunk (14 or 16 bytes) leaves the missing fields 0
      // rather than taking them from whatever follows the chunk.
      uint8_t rec[kWaveFormatRecordBytes] = {};
      std::memcpy(rec, bytes + dataStart,
                  chunkSize < kWaveFormatRecordBytes ? chunkSize : kWaveFormatRecordBytes);
      WaveFormat& f = out.format;
      f.formatTag = readU16LE(rec + 0);
      f.channels = readU16LE(rec + 2);
      f.samplesPerSec = readU32LE(rec + 4);
      f.avgBytesPerSec = readU32LE(rec + 8);
      f.blockAlign = readU16LE(rec + 12);
      f.bitsPerSample = readU16LE(rec + 14);
      f.extraSize = readU16LE(rec + 16);
      haveFormat = true;
    } else if (!haveData && idIs(header, "data")) {
      out.dataOffset = size_t(dataStart);
      out.dataSize = chunkSize;
      haveData = true;
    }
    // Stopping here means that whatever follows the second of the two chunks is not examined.
    if (haveFormat && haveData) {
      if (why) why->clear();
      return true;
    }
    // The pad byte after an odd chunk is not in its size: 5 bytes of data move pos on by 8 + 6.
    pos = dataStart + chunkSize + (chunkSize & 1u);
  }
  return fail(haveFormat ? "no data chunk" : "no format chunk");
}

WaveFileRead readWaveFile(std::string_view gamePath, std::string& image, ParsedWave& out,
                          std::string* why) {
  switch (readGameFileBounded(gamePath, kSoundFileCap, image, why)) {
    case FileReadResult::ok: break;
    // These two are kept apart from the unusable files because loadSound() shows its message box
    // for them alone.
    case FileReadResult::missing:
    case FileReadResult::failed: return WaveFileRead::cannotOpen;
    case FileReadResult::notRegular:
    case FileReadResult::tooLarge: return WaveFileRead::unusable;
  }
  return parseWave(image, out, why) ? WaveFileRead::ok : WaveFileRead::unusable;
}

WaveFormat pcmWaveFormat(uint16_t channels, uint32_t samplesPerSec, uint16_t bitsPerSample) {
  WaveFormat f;
  f.formatTag = kWaveFormatPcm;
  f.channels = channels;
  f.samplesPerSec = samplesPerSec;
  f.bitsPerSample = bitsPerSample;
  // Two channels of 16 bits give 4 bytes a frame, and at 44100 Hz 176400 bytes a second. The
  // division drops a remainder, so bitsPerSample has to be a multiple of 8.
  f.blockAlign = uint16_t(channels * (bitsPerSample / 8));
  f.avgBytesPerSec = samplesPerSec * f.blockAlign;
  f.extraSize = 0;
  return f;
}

std::string writeWave(const WaveFormat& format, const void* samples, size_t sampleBytes) {
  const bool pcm = format.formatTag == kWaveFormatPcm;
  const uint32_t fmtBytes = pcm ? 16 : 18;
  const uint32_t dataBytes = uint32_t(sampleBytes);
  const uint32_t padded = dataBytes + (dataBytes & 1u);
  std::string s;
  s.reserve(12 + 8 + fmtBytes + 8 + padded);
  s.append("RIFF");
  // Counts all that follows this field, padding included: 5 bytes of PCM data give 4 + 8 + 16 + 8
  // + 6 = 42, in a file of 50 bytes. The data chunk's own size stays 5.
  appendU32LE(s, 4 + 8 + fmtBytes + 8 + padded);
  s.append("WAVE");
  s.append("fmt ");
  appendU32LE(s, fmtBytes);
  appendU16LE(s, format.formatTag);
  appendU16LE(s, format.channels);
  appendU32LE(s, format.samplesPerSec);
  appendU32LE(s, format.avgBytesPerSec);
  appendU16LE(s, format.blockAlign);
  appendU16LE(s, format.bitsPerSample);
  // Has to agree with fmtBytes above, or a reader would look for the data chunk 2 bytes off.
  if (!pcm) appendU16LE(s, format.extraSize);
  s.append("data");
  appendU32LE(s, dataBytes);
  // With no bytes to write, samples is not touched and may be null.
  if (dataBytes) s.append(static_cast<const char*>(samples), dataBytes);
  if (dataBytes & 1u) s.push_back('\0');
  return s;
}

std::string writePcm16Wave(uint16_t channels, uint32_t samplesPerSec,
                           const std::vector<int16_t>& interleaved) {
  std::string bytes;
  bytes.reserve(interleaved.size() * 2);
  // Written low byte first whatever the host's byte order: -2 becomes FE FF.
  for (int16_t v : interleaved) appendU16LE(bytes, uint16_t(v));
  return writeWave(pcmWaveFormat(channels, samplesPerSec, 16), bytes.data(), bytes.size());
}

std::string writePcm8Wave(uint16_t channels, uint32_t samplesPerSec,
                          const std::vector<uint8_t>& interleaved) {
  return writeWave(pcmWaveFormat(channels, samplesPerSec, 8), interleaved.data(),
                   interleaved.size());
}

}  // namespace hxd
