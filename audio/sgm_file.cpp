/*
 * Turns the bytes of a music module into a fixed-size record and back: a header with two counts
 * and a reserved word, then the chunk name fields, then the order entries. Reading checks the
 * counts before it relies on them for sizes or loops, and any failure leaves the record empty, so
 * a caller never sees half a module.
 */
#include "audio/sgm_file.h"

#include <algorithm>
#include <cstring>

#include "common/le_bytes.h"

namespace hxd {
namespace {

// Chunk names are relative to the module's directory and may name a folder below it; a name that
// is absolute, carries a drive or steps up a level (a ".." part) could reach files elsewhere.
bool staysInDirectory(const char* name) {
  // A name may fill its whole field with no terminator, so the search for the end is bounded.
  const size_t n = strnlen(name, kChunkNameBytes);
  if (n > 0 && (name[0] == '/' || name[0] == '\\')) return false;
  size_t partStart = 0;
  // Runs one step past the name with a made-up '/', so the last part is tested too: for "a/.." the
  // part starts at 2 and i = 4 gives length 2, which is refused.
  for (size_t i = 0; i <= n; ++i) {
    const char c = i < n ? name[i] : '/';
    if (c == ':') return false;
    if (c == '/' || c == '\\') {
      if (i - partStart == 2 && name[partStart] == '.' && name[partStart + 1] == '.') return false;
      partStart = i + 1;
    }
  }
  return true;
}

void clear(SgmModule& m) {
  m.chunkCount = 0;
  m.orderCount = 0;
  m.reserved = 0;
  std::memset(m.chunkNames, 0, sizeof m.chunkNames);
  for (SgmOrderEntry& e : m.orderList) e = SgmOrderEntry{};
}

SgmReadResult fail(SgmModule& m, SgmReadResult r) {
  clear(m);
  return r;
}

}  // namespace

std::string SgmModule::chunkName(int i) const {
  if (i < 0 || i >= kMaxModuleChunks) return {};
  return std::string(chunkNames[i], strnlen(chunkNames[i], kChunkNameBytes));
}

// A longer name is cut to leave at least one zero at the end of the field.
void SgmModule::setChunkName(int i, std::string_view name) {
  if (i < 0 || i >= kMaxModuleChunks) return;
  std::memset(chunkNames[i], 0, kChunkNameBytes);
  std::memcpy(chunkNames[i], name.data(), std::min(name.size(), kChunkNameBytes - 1));
}

const char* sgmReadText(SgmReadResult result) {
  switch (result) {
    case SgmReadResult::Ok: return "read";
    case SgmReadResult::Truncated: return "fewer bytes than its counts call for";
    case SgmReadResult::BadChunkCount: return "chunk count negative or above 20";
    case SgmReadResult::BadOrderCount: return "order count negative or above 500";
    case SgmReadResult::BadChunkIndex: return "an order entry names a chunk it does not have";
    case SgmReadResult::BadChunkName: return "a chunk name leaves the music folder";
  }
  return "unreadable";
}

SgmReadResult readSgm(const uint8_t* bytes, size_t size, SgmModule& out) {
  clear(out);
  if (!bytes || size < kSgmHeaderBytes) return fail(out, SgmReadResult::Truncated);
  const int32_t chunkCount = readI32LE(bytes);
  const int32_t orderCount = readI32LE(bytes + 4);
  if (chunkCount < 0 || chunkCount > kMaxModuleChunks)
    return fail(out, SgmReadResult::BadChunkCount);
  if (orderCount < 0 || orderCount > kMaxOrderEntries)
    return fail(out, SgmReadResult::BadOrderCount);
  // Both counts are within their limits here, so the sum cannot wrap. Bytes beyond it are ignored.
  const size_t need = kSgmHeaderBytes + size_t(chunkCount) * kChunkNameBytes +
                      size_t(orderCount) * kSgmOrderEntryBytes;
  if (size < need) return fail(out, SgmReadResult::Truncated);

  out.chunkCount = chunkCount;
  out.orderCount = orderCount;
  out.reserved = readU32LE(bytes + 8);
  const uint8_t* p = bytes + kSgmHeaderBytes;
  for (int i = 0; i < chunkCount; ++i, p += kChunkNameBytes) {
    std::memcpy(out.chunkNames[i], p, kChunkNameBytes);
    if (!staysInDirectory(out.chunkNames[i])) return fail(out, SgmReadResult::BadChunkName);
  }
  for (int i = 0; i < orderCount; ++i, p += kSgmOrderEntryBytes) {
    SgmOrderEntry& e = out.orderList[i];
    e.chunkIndex = readI16LE(p);
    e.repeatCount = readI16LE(p + 2);
    // Tested against this module's own count, not the array's capacity; with no chunks, any order
    // entry is refused.
    if (e.chunkIndex < 0 || e.chunkIndex >= chunkCount)
      return fail(out, SgmReadResult::BadChunkIndex);
  }
  return SgmReadResult::Ok;
}

std::string writeSgm(const SgmModule& m) {
  // Clamped so that the loops below stay inside the arrays.
  const int32_t chunks = std::clamp<int32_t>(m.chunkCount, 0, kMaxModuleChunks);
  const int32_t orders = std::clamp<int32_t>(m.orderCount, 0, kMaxOrderEntries);
  std::string s;
  s.reserve(kSgmHeaderBytes + chunks * kChunkNameBytes + orders * kSgmOrderEntryBytes);
  appendI32LE(s, chunks);
  appendI32LE(s, orders);
  appendU32LE(s, m.reserved);
  for (int i = 0; i < chunks; ++i) s.append(m.chunkNames[i], kChunkNameBytes);
  for (int i = 0; i < orders; ++i) {
    // The cast keeps the bits: -1 is stored as 0xFFFF and reads back as -1.
    appendU16LE(s, uint16_t(m.orderList[i].chunkIndex));
    appendU16LE(s, uint16_t(m.orderList[i].repeatCount));
  }
  return s;
}

}  // namespace hxd
