#pragma once
// The five best scores as kept in gamedata\ghscr.sgs: five 20-byte entries, best first, no header.
// An entry is a 16-byte NUL-terminated, zero-padded name and a signed 32-bit score, little-endian.
// A name holds at most 15 characters, so the last byte of its field is always 0 for a score of
// the Classic difficulty; a score of the Modern difficulty has kModernMark there instead (the
// name still ends with a NUL before it, and older copies of the game, which show at most twelve
// characters, never show it). A Classic entry is thus written byte for byte as it always was.
#include <cstddef>
#include <cstdint>

namespace hxd {

constexpr const char* kHiScoreFile = "gamedata\\ghscr.sgs";
constexpr int kHiScoreEntries = 5;
constexpr size_t kHiScoreEntryBytes = 20;
constexpr size_t kHiScoreFileBytes = kHiScoreEntries * kHiScoreEntryBytes;
constexpr size_t kHiScoreMarkByte = 15;  // within an entry
constexpr uint8_t kModernMark = 'M';

struct HiScoreEntry {
  char name[16] = {};
  int32_t score = 0;
  bool modern = false;  // scored on the Modern difficulty
};
using HiScoreTable = HiScoreEntry[kHiScoreEntries];

// An entry for a player: at most 15 characters of the name, the rest of the field zero.
HiScoreEntry makeHiScoreEntry(const char* name, int32_t score, bool modern = false);

// The table of a new file: five made-up players.
void defaultHiScores(HiScoreTable& table);

void encodeHiScores(const HiScoreTable& table, uint8_t out[kHiScoreFileBytes]);
// Takes the first `size` bytes of a file over the image of `table`; entries (or their parts)
// beyond a short file keep their values. Names always end in NUL.
void decodeHiScores(const uint8_t* bytes, size_t size, HiScoreTable& table);

// Puts the entry into the table by score, highest first; among equal scores the older entries
// stay above, so a new score that only ties the last one is dropped.
void insertHiScore(HiScoreTable& table, const HiScoreEntry& entry);

// The menu's line for one row: "(%d.%s %08d)" with the rank, the name padded with spaces or cut
// to 12 characters, and the score in eight digits; a Modern entry's line ends "%08d M)".
void formatHiScoreRow(int rank, const HiScoreEntry& entry, char* out, size_t outSize);

}  // namespace hxd
