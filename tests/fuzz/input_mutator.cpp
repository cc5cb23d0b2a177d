#include "tests/fuzz/input_mutator.h"

#include <algorithm>

#include "common/c_random.h"
#include "common/le_bytes.h"

namespace hxd::fuzz {
namespace {

// Where an edit lands: the headers and counts of every format sit near the start, so two
// thirds of the edits go to the first bytes and the rest anywhere.
size_t position(size_t size) {
  if (size == 0) return 0;
  switch (InputMutator::below(3)) {
    case 0: return InputMutator::below(uint32_t(std::min<size_t>(size, 64)));
    case 1: return InputMutator::below(uint32_t(std::min<size_t>(size, 1100)));
    default: return InputMutator::below(uint32_t(size));
  }
}

// A 32-bit value that tends to sit on a reader's boundary: around the bytes left after `at`
// (a count of bytes, of 4-byte values, of 12-byte triples), where a product by 3, 4 or 12
// overflows, the signed limits, and floats that index badly (NaN, infinity, -1, huge).
uint32_t boundaryWord(size_t size, size_t at) {
  const uint32_t left = uint32_t(size > at ? size - at : 0);
  const uint32_t fixed[] = {0,          1,          2,          3,          4,
                            16,         32,         64,         255,        256,
                            0x7fff,     0x8000,     0xffff,     0x10000,    0x7fffffff,
                            0x80000000, 0xffffffff, 0x2aaaaaab, 0x40000000, 0x15555556,
                            0x3f800000, 0xbf800000, 0x7fc00000, 0x7f800000, 0x7149f2ca};
  const uint32_t fromSize[] = {left,     left / 4,       left / 12,
                               left / 3, uint32_t(size), uint32_t(size / 4)};
  const uint32_t pick = InputMutator::below(uint32_t(std::size(fixed) + 3 * std::size(fromSize)));
  if (pick < std::size(fixed)) return fixed[pick];
  const uint32_t k = pick - uint32_t(std::size(fixed));
  const uint32_t base = fromSize[k % std::size(fromSize)];
  return k / std::size(fromSize) == 0 ? base : k / std::size(fromSize) == 1 ? base + 1 : base - 1;
}

}  // namespace

uint32_t InputMutator::below(uint32_t n) {
  if (n == 0) return 0;
  const uint32_t bits = (uint32_t(nextRandom()) << 15) | uint32_t(nextRandom());
  return bits % n;
}

void InputMutator::mutate(std::string& input, const std::vector<std::string>& others) {
  // Mostly one or two edits; now and then a pile of them.
  const int edits = below(4) == 0 ? 3 + int(below(6)) : 1 + int(below(2));
  for (int i = 0; i < edits; ++i) edit(input, others);
}

void InputMutator::edit(std::string& s, const std::vector<std::string>& others) {
  const size_t at = position(s.size());
  switch (below(11)) {
    case 0:  // one bit
      if (!s.empty()) s[at] = char(uint8_t(s[at]) ^ (1u << below(8)));
      break;
    case 1: {  // one byte
      static const uint8_t kBytes[] = {0, 1, 0x7f, 0x80, 0xff, '/', '\\', ':', '.'};
      if (!s.empty())
        s[at] = char(below(2) ? kBytes[below(uint32_t(std::size(kBytes)))] : uint8_t(below(256)));
      break;
    }
    case 2:  // a 32-bit field, mostly on a 4-byte boundary as the formats lay them out
    case 3: {
      size_t p = below(4) ? at & ~size_t(3) : at;
      if (p + 4 <= s.size())
        writeU32LE(reinterpret_cast<uint8_t*>(&s[p]), boundaryWord(s.size(), p));
      break;
    }
    case 4: {  // a 32-bit field nudged up or down
      size_t p = at & ~size_t(3);
      if (p + 4 <= s.size()) {
        auto* b = reinterpret_cast<uint8_t*>(&s[p]);
        writeU32LE(b, readU32LE(b) + uint32_t(int32_t(below(33)) - 16));
      }
      break;
    }
    case 5: {  // a 16-bit field
      static const uint16_t kWords[] = {0, 1, 2, 0x7fff, 0x8000, 0xffff, 16, 20, 500};
      size_t p = at & ~size_t(1);
      if (p + 2 <= s.size())
        writeU16LE(reinterpret_cast<uint8_t*>(&s[p]), kWords[below(uint32_t(std::size(kWords)))]);
      break;
    }
    case 6:  // the tail cut: anywhere, or just a few bytes short
      if (!s.empty())
        s.resize(below(2) ? below(uint32_t(s.size()))
                          : s.size() - 1 - below(uint32_t(std::min<size_t>(s.size(), 8))));
      break;
    case 7:  // a block taken out
      if (!s.empty()) s.erase(at, 1 + below(uint32_t(std::min<size_t>(s.size() - at, 64))));
      break;
    case 8: {  // a block doubled or moved elsewhere
      if (s.empty()) break;
      const size_t n = 1 + below(uint32_t(std::min<size_t>(s.size() - at, 64)));
      const std::string block = s.substr(at, n);
      s.insert(position(s.size()), block);
      break;
    }
    case 9: {  // bytes added at the end: zeros or noise
      const size_t n = 1 + below(16);
      const bool zeros = below(2);
      for (size_t i = 0; i < n; ++i) s.push_back(zeros ? '\0' : char(below(256)));
      break;
    }
    default: {  // a splice: this input's head, another seed's tail
      if (others.empty()) break;
      const std::string& o = others[below(uint32_t(others.size()))];
      const size_t from = below(uint32_t(o.size() + 1));
      s.resize(std::min(s.size(), at));
      s.append(o, from, std::string::npos);
      break;
    }
  }
}

}  // namespace hxd::fuzz
