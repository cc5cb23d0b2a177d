// The hi-score table gamedata\ghscr.sgs. Any file is read: its first 100 bytes over what the
// table held, each name its first 15 bytes and a NUL, each score little-endian, the Modern mark
// from the field's last byte. The writer gives the bytes back with each name zero-padded after
// its end, the mark kept; the menu's rows come out whole; a
// submitted score leaves the best five of the six, highest first, equal scores in their old
// order, and the file rewritten so that it reads back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/le_bytes.h"
#include "frontend/front_end.h"
#include "frontend/hi_score_table.h"
#include "frontend/player_profile.h"
#include "frontend/profile_store.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/sgs_run_dir.h"

namespace hxd::fuzz {
namespace {

std::string image(const HiScoreTable& t) {
  uint8_t b[kHiScoreFileBytes];
  encodeHiScores(t, b);
  return std::string(reinterpret_cast<char*>(b), sizeof b);
}

std::vector<std::string> makeSeeds() {
  std::vector<std::string> seeds;
  HiScoreTable t;
  defaultHiScores(t);
  seeds.push_back(image(t));  // the file the first View Hi-Score makes

  const struct {
    const char* name;
    int32_t score;
  } played[kHiScoreEntries] = {{"Fifteen letters", 2147483647},
                               {"Ann", 600000},
                               {"Ann", 600000},
                               {"", 0},
                               {"Low", -2147483647 - 1}};
  for (int i = 0; i < kHiScoreEntries; ++i)
    t[i] = makeHiScoreEntry(played[i].name, played[i].score, i % 2 == 0);  // Modern and Classic
  seeds.push_back(image(t));

  for (int i = 0; i < kHiScoreEntries; ++i)
    t[i] = makeHiScoreEntry("Out of order", 10 * ((i * 3) % 5) - 20);
  std::string unsorted = image(t);
  std::memset(&unsorted[kHiScoreEntryBytes], 'X', 16);  // a name without its NUL
  seeds.push_back(unsorted);

  defaultHiScores(t);
  const std::string full = image(t);
  seeds.push_back("");
  seeds.push_back(full.substr(0, 50));                           // cut inside the third name
  seeds.push_back(full.substr(0, 2 * kHiScoreEntryBytes + 18));  // inside the third score
  seeds.push_back(full + "and more after the table");
  return seeds;
}

// What the table holds before a read, so that bytes missing from a short file show.
void before(HiScoreTable& t) {
  for (int i = 0; i < kHiScoreEntries; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Before %d", i);
    t[i] = makeHiScoreEntry(name, 900 - 100 * i);
  }
}

bool sameEntry(const HiScoreEntry& a, const HiScoreEntry& b) {
  return std::memcmp(a.name, b.name, sizeof a.name) == 0 && a.score == b.score &&
         a.modern == b.modern;
}

}  // namespace

const Target kTarget = {"hi_scores", makeSeeds, {{"gamedata", "ghscr.sgs"}}, 2000};

}  // namespace hxd::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hxd;
  using namespace hxd::fuzz;
  static SgsRunDir run("ghscr");
  static FrontEnd menu;  // never entered: no GL is needed for the screen's texts
  static bool profilesMade = false;
  countAccepted();

  HiScoreTable start;
  before(start);
  std::string raw = image(start);
  std::memcpy(raw.data(), data, std::min(size, kHiScoreFileBytes));
  const uint8_t* r = reinterpret_cast<const uint8_t*>(raw.data());

  HiScoreTable decoded;
  before(decoded);
  decodeHiScores(data, size, decoded);
  std::string back = raw;  // what the writer must give: each name zero-padded after its end
  for (int i = 0; i < kHiScoreEntries; ++i) {
    const HiScoreEntry& e = decoded[i];
    const uint8_t* in = r + i * kHiScoreEntryBytes;
    FUZZ_CHECK(std::memcmp(e.name, in, sizeof e.name - 1) == 0 && e.name[sizeof e.name - 1] == 0);
    FUZZ_CHECK(e.score == readI32LE(in + 16));
    const size_t n = strnlen(e.name, sizeof e.name);
    std::memset(back.data() + i * kHiScoreEntryBytes + n, 0, sizeof e.name - n);
    // ... but for the Modern mark in the field's last byte, which is kept.
    FUZZ_CHECK(e.modern == (in[kHiScoreMarkByte] == kModernMark));
    if (e.modern) back[i * kHiScoreEntryBytes + kHiScoreMarkByte] = char(kModernMark);
  }
  FUZZ_CHECK(image(decoded) == back);

  // The game's own reading, through the file.
  FUZZ_CHECK(run.write("ghscr.sgs", data, size));
  SgsRunDir::Inside inside(run);
  FUZZ_CHECK(inside.ok());
  if (!profilesMade) {  // a submit reads the slots too; they are not under test here
    PlayerProfile slots[kProfileSlots];
    for (int i = 0; i < kProfileSlots; ++i) slots[i] = emptyProfileSlot(i);
    uint8_t b[kProfileFileBytes];
    encodeProfileSlots(slots, b);
    FUZZ_CHECK(run.write("ginfo.sgs", b, sizeof b));
    profilesMade = true;
  }
  profileStore = ProfileStore{};
  before(profileStore.hiScores);
  profileStore.loadHiScores();
  FUZZ_CHECK(SgsRunDir::takeMessages() == 0);
  FUZZ_CHECK(profileStore.hiScoresLoaded);
  for (int i = 0; i < kHiScoreEntries; ++i)
    FUZZ_CHECK(sameEntry(profileStore.hiScores[i], decoded[i]));

  // The rows of the hi-score screen.
  MenuLines lines;
  menu.screenLines(kScreenHiScores, lines);
  FUZZ_CHECK(lines.count == 2 + kHiScoreEntries);
  for (int i = 0; i < kHiScoreEntries; ++i) {
    const char* row = lines.lines[2 + i].text;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08d", decoded[i].score);
    FUZZ_CHECK(std::strlen(row) ==
               3 + 12 + 1 + std::strlen(digits) + (decoded[i].modern ? 2 : 0) + 1);
    FUZZ_CHECK(row[0] == '(' && row[1] == char('1' + i) && row[2] == '.');
    const size_t n = strnlen(decoded[i].name, sizeof decoded[i].name);
    for (size_t c = 0; c < 12; ++c) FUZZ_CHECK(row[3 + c] == (c < n ? decoded[i].name[c] : ' '));
  }

  // A submitted entry; name and score taken from the input's tail.
  char name[24] = {};
  const size_t tail = std::min<size_t>(size, 20);
  if (tail) std::memcpy(name, data + size - tail, tail);
  uint8_t scoreBytes[4] = {};
  std::memcpy(scoreBytes, data, std::min<size_t>(size, 4));
  const HiScoreEntry entry = makeHiScoreEntry(name, readI32LE(scoreBytes));
  FUZZ_CHECK(entry.name[15] == 0);
  std::vector<HiScoreEntry> all(std::begin(decoded), std::end(decoded));
  all.push_back(entry);
  std::stable_sort(all.begin(), all.end(),
                   [](const HiScoreEntry& a, const HiScoreEntry& b) { return a.score > b.score; });
  profileStore.submitHiScore(entry);
  FUZZ_CHECK(SgsRunDir::takeMessages() == 0);
  FUZZ_CHECK(!profileStore.hiScoresLoaded);
  for (int i = 0; i < kHiScoreEntries; ++i) FUZZ_CHECK(sameEntry(profileStore.hiScores[i], all[i]));
  FUZZ_CHECK(run.read("ghscr.sgs") == image(profileStore.hiScores));
  HiScoreTable kept;
  for (int i = 0; i < kHiScoreEntries; ++i) kept[i] = profileStore.hiScores[i];
  profileStore.loadHiScores();
  for (int i = 0; i < kHiScoreEntries; ++i)  // the bytes after a name's end come back as zero
    FUZZ_CHECK(std::strcmp(profileStore.hiScores[i].name, kept[i].name) == 0 &&
               profileStore.hiScores[i].score == kept[i].score &&
               profileStore.hiScores[i].modern == kept[i].modern);
  return 0;
}
