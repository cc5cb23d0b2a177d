#pragma once
// Music modules (.SGM): a list of pre-rendered WAV chunk names and an order list saying which
// chunk plays next and how many times. Raw little-endian records:
//   header      12 bytes   chunk count (i32), order count (i32), reserved (u32, unused)
//   chunk names count x 50 zero-terminated file names, relative to the module's directory
//   order list  count x 4  chunk index (i16), repeat count (i16)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hxd {

constexpr int kMaxModuleChunks = 20;
constexpr int kMaxOrderEntries = 500;
constexpr size_t kChunkNameBytes = 50;
constexpr size_t kSgmHeaderBytes = 12;
constexpr size_t kSgmOrderEntryBytes = 4;

struct SgmOrderEntry {
  int16_t chunkIndex = 0;
  int16_t repeatCount = 0;
};

struct SgmModule {
  int32_t chunkCount = 0;
  int32_t orderCount = 0;
  uint32_t reserved = 0;
  char chunkNames[kMaxModuleChunks][kChunkNameBytes] = {};
  SgmOrderEntry orderList[kMaxOrderEntries] = {};

  // Name i up to its terminator (or all 50 bytes when it has none).
  std::string chunkName(int i) const;
  // Stores a name, truncated to 49 bytes so that it stays terminated.
  void setChunkName(int i, std::string_view name);
};

enum class SgmReadResult {
  Ok,
  Truncated,      // fewer bytes than the counts call for
  BadChunkCount,  // negative or more than 20
  BadOrderCount,  // negative or more than 500
  BadChunkIndex,  // an order entry names a chunk outside 0..chunkCount-1
  BadChunkName,   // an absolute name, a drive or a ".." part (could leave the directory)
};

// What a result means, for messages ("fewer bytes than its counts call for", ...).
const char* sgmReadText(SgmReadResult result);

// Reads a module image. On anything but Ok the module is left empty (no chunks, no orders).
// Bytes after the order list are ignored.
SgmReadResult readSgm(const uint8_t* bytes, size_t size, SgmModule& out);
inline SgmReadResult readSgm(std::string_view image, SgmModule& out) {
  return readSgm(reinterpret_cast<const uint8_t*>(image.data()), image.size(), out);
}

// Writes the module's chunkCount names and orderCount entries (counts clamped to 0..20 and
// 0..500 so the image always matches its header).
std::string writeSgm(const SgmModule& module);

}  // namespace hxd
