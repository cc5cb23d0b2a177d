/*
 * Reads and writes fixed-width fields byte by byte, so the result does not depend on the machine's
 * byte order or on alignment. Signed and float forms go through the unsigned ones, and the append
 * functions build on the write functions. The plain read and write functions check no bounds: the
 * caller must supply 2 or 4 valid bytes. ByteReader adds that check and keeps the position.
 */
#pragma once
// Explicit little-endian field access for the game's binary records.
#include <cstdint>
#include <cstring>
#include <string>

namespace hxd {

inline uint16_t readU16LE(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Bytes are widened to unsigned before shifting; as a plain int, 0x80 shifted by 24 would run into
// the sign bit.
inline uint32_t readU32LE(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t readI32LE(const uint8_t* p) { return static_cast<int32_t>(readU32LE(p)); }
inline int16_t readI16LE(const uint8_t* p) { return static_cast<int16_t>(readU16LE(p)); }
inline float readF32LE(const uint8_t* p) {
  uint32_t u = readU32LE(p);
  float f;
  // Copies the bit pattern, so NaN payloads and negative zero are kept and no aliasing rule is
  // broken.
  std::memcpy(&f, &u, 4);
  return f;
}

inline void writeU16LE(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void writeU32LE(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
inline void writeI32LE(uint8_t* p, int32_t v) { writeU32LE(p, static_cast<uint32_t>(v)); }
inline void writeF32LE(uint8_t* p, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  writeU32LE(p, u);
}

// Appending writers for building a file image in memory.
inline void appendU8(std::string& s, uint8_t v) { s.push_back(static_cast<char>(v)); }
inline void appendU16LE(std::string& s, uint16_t v) {
  uint8_t b[2];
  writeU16LE(b, v);
  s.append(reinterpret_cast<char*>(b), 2);
}
inline void appendU32LE(std::string& s, uint32_t v) {
  uint8_t b[4];
  writeU32LE(b, v);
  s.append(reinterpret_cast<char*>(b), 4);
}
inline void appendI32LE(std::string& s, int32_t v) { appendU32LE(s, static_cast<uint32_t>(v)); }
inline void appendF32LE(std::string& s, float f) {
  uint8_t b[4];
  writeF32LE(b, f);
  s.append(reinterpret_cast<char*>(b), 4);
}

// Bounds-checked sequential reader over a byte buffer: every read fails (returns false)
// instead of running past the end.
class ByteReader {
 public:
  // Keeps only the pointer, so the buffer must outlive the reader.
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t remaining() const { return size_ - pos_; }
  size_t position() const { return pos_; }
  bool skip(size_t n) {
    // Compared with what is left, because pos_ + n could wrap for a huge n.
    if (n > remaining()) return false;
    pos_ += n;
    return true;
  }
  // As in the other reads, a failure leaves both the output and the position as they were.
  bool u8(uint8_t& v) {
    if (remaining() < 1) return false;
    v = data_[pos_++];
    return true;
  }
  bool i32(int32_t& v) {
    if (remaining() < 4) return false;
    v = readI32LE(data_ + pos_);
    pos_ += 4;
    return true;
  }
  bool u32(uint32_t& v) {
    if (remaining() < 4) return false;
    v = readU32LE(data_ + pos_);
    pos_ += 4;
    return true;
  }
  bool f32(float& v) {
    if (remaining() < 4) return false;
    v = readF32LE(data_ + pos_);
    pos_ += 4;
    return true;
  }
  bool bytes(void* out, size_t n) {
    if (n > remaining()) return false;
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  const uint8_t* here() const { return data_ + pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace hxd
