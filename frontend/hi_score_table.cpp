/*
 * Keeps the best-score table in order and moves it between memory, its fixed 20-byte file entries
 * and the menu's text rows. Decoding starts from the table's own encoding, so the caller must fill
 * the table first, for example with defaultHiScores. The insertion relies on the table being
 * sorted already.
 */
#include "frontend/hi_score_table.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "common/le_bytes.h"

namespace hxd {

HiScoreEntry makeHiScoreEntry(const char* name, int32_t score, bool modern) {
  HiScoreEntry e;
  // Stops at 15 characters; the field starts zeroed, so its last byte stays NUL even for a longer
  // name.
  std::strncpy(e.name, name, sizeof e.name - 1);
  e.score = score;
  e.modern = modern;
  return e;
}

void defaultHiScores(HiScoreTable& table) {
  static const struct {
    const char* name;
    int32_t score;
  } kDefaults[kHiScoreEntries] = {{"Rex Dee", 1000000},
                                  {"Iceberg", 500000},
                                  {"Vortex", 100000},
                                  {"Quark", 50000},
                                  {"Zed Ox", 10000}};
  for (int i = 0; i < kHiScoreEntries; ++i)
    table[i] = makeHiScoreEntry(kDefaults[i].name, kDefaults[i].score);
}

void encodeHiScores(const HiScoreTable& table, uint8_t out[kHiScoreFileBytes]) {
  for (int i = 0; i < kHiScoreEntries; ++i) {
    uint8_t* e = out + i * kHiScoreEntryBytes;
    std::memset(e, 0, kHiScoreEntryBytes);
    // At most 15 bytes, which leaves the mark byte to the line below; the memset has zeroed it for
    // a Classic entry.
    std::memcpy(e, table[i].name, strnlen(table[i].name, sizeof table[i].name - 1));
    if (table[i].modern) e[kHiScoreMarkByte] = kModernMark;
    writeI32LE(e + 16, table[i].score);
  }
}

void decodeHiScores(const uint8_t* bytes, size_t size, HiScoreTable& table) {
  uint8_t image[kHiScoreFileBytes];
  encodeHiScores(table, image);
  // A 30-byte file replaces entry 0 and the first 10 name bytes of entry 1; the rest of the image
  // is still the old table.
  std::memcpy(image, bytes, size < kHiScoreFileBytes ? size : kHiScoreFileBytes);
  for (int i = 0; i < kHiScoreEntries; ++i) {
    const uint8_t* e = image + i * kHiScoreEntryBytes;
    HiScoreEntry& t = table[i];
    std::memset(t.name, 0, sizeof t.name);
    // Byte 15 is left out, so a Modern mark never becomes part of the name.
    std::memcpy(t.name, e, sizeof t.name - 1);
    t.score = readI32LE(e + 16);
    t.modern = e[kHiScoreMarkByte] == kModernMark;
  }
}

void insertHiScore(HiScoreTable& table, const HiScoreEntry& entry) {
  // One slot more than the table: the new entry starts last, and whatever ends in the extra slot
  // is dropped. Against the defaults, a score of 100000 climbs past 10000 and 50000, stops below
  // Vortex, and Zed Ox falls out.
  HiScoreEntry list[kHiScoreEntries + 1];
  for (int i = 0; i < kHiScoreEntries; ++i) list[i] = table[i];
  list[kHiScoreEntries] = entry;
  // Only a strictly lower score moves down, so equal scores keep their order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i < kHiScoreEntries; ++i) {
      if (list[i].score < list[i + 1].score) {
        std::swap(list[i], list[i + 1]);
        swapped = true;
        break;
      }
    }
  }
  for (int i = 0; i < kHiScoreEntries; ++i) table[i] = list[i];
}

void formatHiScoreRow(int rank, const HiScoreEntry& entry, char* out, size_t outSize) {
  // Twelve columns and a NUL. "Rex Dee" gets five spaces, so the scores line up from row to row.
  char name[13];
  const size_t n = strnlen(entry.name, sizeof entry.name);
  for (size_t i = 0; i < 12; ++i) name[i] = i < n ? entry.name[i] : ' ';
  name[12] = 0;
  std::snprintf(out, outSize, entry.modern ? "(%d.%s %08d M)" : "(%d.%s %08d)", rank, name,
                entry.score);
}

}  // namespace hxd
