/*
 * Expands one compact row per level into a full catalogue entry at compile time, then hands the
 * entries out by level number. kRows holds what differs between levels; expand adds the rules they
 * share for file names, list ids, tags and shadows. Names are built in fixed buffers by Name,
 * since the whole table is a constant. findLevel and levelEntry index the finished array directly,
 * so the rows must stay in level order without gaps.
 */
#include "world/level_catalogue.h"

#include <array>
#include <cstddef>

namespace hxd {
namespace {

// A fixed-size name assembled at compile time.
struct Name {
  // Starts as all zeros, and add and num stop one short of the end, so the text is NUL-terminated
  // at every step. A name that is too long is cut without notice.
  char s[kCatalogueNameChars] = {};
  int n = 0;
  constexpr Name& add(const char* t) {
    while (*t && n < kCatalogueNameChars - 1) s[n++] = *t++;
    return *this;
  }
  // Digits come out lowest first and are written back in reverse: 10 is stored as '0', '1' and
  // appended as "10". The do loop makes 0 give one digit. Expects v >= 0.
  constexpr Name& num(int v) {
    char digits[12] = {};
    int k = 0;
    do {
      digits[k++] = char('0' + v % 10);
      v /= 10;
    } while (v > 0);
    while (k > 0 && n < kCatalogueNameChars - 1) s[n++] = digits[--k];
    return *this;
  }
};

constexpr void copyName(char (&dst)[kCatalogueNameChars], const Name& src) {
  for (int i = 0; i < kCatalogueNameChars; ++i) dst[i] = src.s[i];
}

constexpr ModelRef modelRef(const Name& file, int32_t listId) {
  ModelRef r;
  copyName(r.file, file);
  r.listId = listId;
  return r;
}

struct Start {
  int x, y;
  float speed;
};

struct EnemyRow {
  const char* stem;  // model file stem below du2\, e.g. "ne3"
  // Belongs to the model within one level: enemies of a level with the same stem share the id,
  // while the same stem may have another id elsewhere (ship1e is 1 in level 3 and 100 in level 4).
  int32_t listId;
  Start at;
};

// One level as the catalogue states it; the full entry (file names, list ids, tags, shadows) is
// expanded from it by the common rules below.
struct LevelRow {
  int level;
  const char* land;
  const char* road;
  const char* edge;
  const char* blockStem;  // "l1b" gives l1bdown<i>.du2 and l1bup<i>.du2
  int lowerCount, upperCount;
  // A null entry keeps the numbered name, so an empty list replaces nothing.
  const char* lowerNames[kMaxLowerBlocks];  // files replacing the numbered name, by index
  int lowerAltFrom;  // lower blocks from this index on are numbered from lowerAltBase
  int32_t lowerAltBase;
  int upperAltFrom;  // upper blocks from this index on are numbered from 84801
  Start player;
  // Player excluded. Levels 1 to 5 leave the last entry empty, with a null stem; expand must not
  // reach it, which its craftCount ensures.
  EnemyRow enemies[kMaxCraftSlots - 1];
  Start pickups[kPickupCount];
};

// Higher than any block index in the table, so a test against it never switches to the alternative
// numbering.
constexpr int kNone = 99;
constexpr int32_t kLowerBase = 73700, kUpperBase = 84400, kUpperAltBase = 84801;

// These shared sets use the same four positions and differ only in speed; the digits in a name are
// the levels that use it. The order must match kPickupModels in expand.
constexpr Start kPick23[4] = {
    {893, 764, 1.6f}, {765, 443, 1.6f}, {380, 442, 2.1f}, {572, 952, 2.4f}};
constexpr Start kPick45[4] = {
    {893, 764, 1.7f}, {765, 443, 1.6f}, {380, 442, 2.1f}, {572, 952, 2.4f}};
constexpr Start kPick67[4] = {
    {893, 764, 1.7f}, {765, 443, 1.7f}, {380, 442, 2.3f}, {572, 952, 2.5f}};
constexpr Start kPick8[4] = {
    {893, 764, 1.8f}, {765, 443, 1.7f}, {380, 442, 2.3f}, {572, 952, 2.5f}};
constexpr Start kPick910[4] = {
    {893, 764, 1.8f}, {765, 443, 1.8f}, {380, 442, 2.4f}, {572, 952, 2.7f}};

// One row a level, laid out by hand: the formatter would put every field on its own line.
// clang-format off
constexpr LevelRow kRows[kLevelCount] = {
    {1, "l1land.du2", "lev1gr.du2", "lev1ge.du2", "l1b", 8, 9, {}, kNone, 0, kNone,
     {896, 638, 3.2f},
     {{"ne3", 100, {638, 959, 2.5f}}, {"ne2", 1, {575, 317, 2.1f}}, {"ne3", 100, {1150, 317, 2.5f}},
      {"ne2", 1, {1087, 1022, 2.1f}}, {}},
     {{954, 892, 1.6f}, {442, 826, 1.8f}, {762, 508, 2.1f}, {762, 1084, 2.4f}}},
    {2, "lev2land.du2", "lev2groad.du2", "lev2gedge.du2", "l2buld", 8, 9, {}, kNone, 0, kNone,
     {632, 701, 3.3f},
     {{"ne3", 100, {441, 442, 2.6f}}, {"nsh1", 2, {893, 701, 2.8f}}, {"ne3", 100, {509, 892, 2.6f}},
      {"ne2", 1, {1084, 955, 2.7f}}, {}},
     {kPick23[0], kPick23[1], kPick23[2], kPick23[3]}},
    {3, "l3land.du2", "l3gr.du2", "l3ge.du2", "l3b", 9, 3,
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "l3bdown9.du2", "l3landaddon.du2"},
     kNone, 0, kNone, {632, 701, 3.4f},
     {{"ne3", 100, {441, 442, 2.7f}}, {"nsh1", 2, {893, 701, 2.9f}}, {"nsh1", 2, {509, 892, 2.7f}},
      {"ship1e", 1, {1084, 955, 2.6f}}, {}},
     {kPick23[0], kPick23[1], kPick23[2], kPick23[3]}},
    {4, "l4land.du2", "l4gr.du2", "l4ge.du2", "l4b", 9, 3,
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "l4addon.du2"},
     kNone, 0, kNone, {632, 701, 3.5f},
     {{"ship1e", 100, {441, 442, 2.8f}}, {"nsh1", 2, {893, 701, 2.9f}}, {"ship1e", 100, {509, 892, 2.8f}},
      {"ship2e", 1, {1084, 955, 2.7f}}, {}},
     {kPick45[0], kPick45[1], kPick45[2], kPick45[3]}},
    {5, "l5land.du2", "l5gr.du2", "l5ge.du2", "l5b", 7, 5, {}, kNone, 0, kNone,
     {632, 701, 3.6f},
     {{"ship2e", 100, {441, 442, 2.8f}}, {"ship1e", 2, {893, 701, 2.9f}}, {"ship2e", 100, {509, 892, 2.8f}},
      {"ship3e", 1, {1084, 955, 2.7f}}, {}},
     {kPick45[0], kPick45[1], kPick45[2], kPick45[3]}},
    {6, "l6land.du2", "l6gr.du2", "l6ge.du2", "l6b", 8, 5, {}, 7, 74301, kNone,
     {833, 833, 3.7f},
     {{"ship3e", 100, {441, 442, 2.9f}}, {"ship2e", 2, {893, 701, 3.0f}}, {"ship3e", 100, {509, 892, 2.8f}},
      {"ship4e", 1, {1084, 955, 2.7f}}, {"ship5e", 110, {509, 955, 2.7f}}},
     {kPick67[0], kPick67[1], kPick67[2], kPick67[3]}},
    {7, "l7land.du2", "lev7gr.du2", "lev7ge.du2", "l7b", 7, 11, {}, kNone, 0, 5,
     {833, 833, 3.7f},
     {{"ship4e", 100, {441, 442, 2.9f}}, {"ship3e", 2, {893, 701, 3.0f}}, {"ship4e", 100, {509, 892, 2.8f}},
      {"ship5e", 1, {1084, 955, 2.7f}}, {"ship6e", 110, {509, 955, 2.7f}}},
     {kPick67[0], kPick67[1], kPick67[2], kPick67[3]}},
    {8, "l8land.du2", "l8gr.du2", "l8ge.du2", "l8b", 6, 11, {}, kNone, 0, 5,
     {833, 833, 3.8f},
     {{"ship5e", 100, {441, 442, 3.0f}}, {"ship4e", 2, {893, 701, 3.1f}}, {"ship5e", 100, {509, 892, 2.9f}},
      {"ship6e", 1, {1084, 955, 2.8f}}, {"ship7e", 110, {509, 955, 2.8f}}},
     {kPick8[0], kPick8[1], kPick8[2], kPick8[3]}},
    {9, "l9land.du2", "l9gr.du2", "l9ge.du2", "l9b", 8, 9, {}, 6, 74201, 5,
     {833, 833, 3.9f},
     {{"ship6e", 100, {441, 442, 3.1f}}, {"ship5e", 2, {893, 701, 3.2f}}, {"ship6e", 100, {509, 892, 3.0f}},
      {"ship7e", 1, {1084, 955, 2.9f}}, {"ship8e", 110, {509, 955, 2.8f}}},
     {kPick910[0], kPick910[1], kPick910[2], kPick910[3]}},
    {10, "l10land.du2", "l10gr.du2", "l10ge.du2", "l10b", 8, 9, {}, 6, 74201, 5,
     {768, 768, 4.0f},
     {{"ship4e", 100, {441, 442, 3.0f}}, {"ship5e", 2, {893, 701, 3.2f}}, {"ship6e", 110, {509, 892, 3.1f}},
      {"ship7e", 1, {1084, 955, 2.9f}}, {"ship8e", 3, {509, 955, 2.8f}}},
     {kPick910[0], kPick910[1], kPick910[2], kPick910[3]}},
};
// clang-format on

constexpr bool sameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  // Equal only if both texts end here together: a prefix such as "nsh" against "nsh1" compares
  // '\0' with '1' and fails.
  return *a == *b;
}

constexpr RecordStart recordStart(const Name& model, int32_t listId, int32_t tag, Start at,
                                  const Name& shadow, int32_t shadowListId) {
  RecordStart r;
  r.model = modelRef(model, listId);
  r.tag = tag;
  r.x = at.x;
  r.y = at.y;
  r.speed = at.speed;
  r.shadow = modelRef(shadow, shadowListId);
  return r;
}

constexpr LevelCatalogueEntry expand(const LevelRow& row) {
  LevelCatalogueEntry e;
  e.level = row.level;
  // Level 1 asks for 10 cubes, level 10 for 28.
  e.cubeQuota = 8 + 2 * row.level;
  // Counts the player, so 5 reads enemies 0 to 3 of the row and 6 reads all five. Changing it
  // means filling the matching enemy entries.
  e.craftCount = row.level <= 5 ? 5 : 6;
  e.clearColourEachFrame = row.level == 3 || row.level == 4;
  copyName(e.heightImage, Name{}.add("gamedata\\ldata\\lev").num(row.level).add("h.lif"));
  copyName(e.zoneImage, Name{}.add("gamedata\\ldata\\lev").num(row.level).add("j.lif"));
  e.land = modelRef(Name{}.add("du2\\").add(row.land), kLandListId);
  e.road = modelRef(Name{}.add("du2\\").add(row.road), kRoadListId);
  e.edge = modelRef(Name{}.add("du2\\").add(row.edge), kEdgeListId);

  e.lowerBlockCount = row.lowerCount;
  // File numbers start at 1 and list ids at index 0: the first lower block of level 1 is
  // l1bdown1.du2 with id 73700, the second l1bdown2.du2 with 73800. A replaced file name leaves
  // the id as it was, so l3bdown9.du2 at index 7 has 74400.
  for (int i = 0; i < row.lowerCount; ++i) {
    Name file = row.lowerNames[i]
                    ? Name{}.add("du2\\").add(row.lowerNames[i])
                    : Name{}.add("du2\\").add(row.blockStem).add("down").num(i + 1).add(".du2");
    // From lowerAltFrom on, ids rise by 1 instead of 100. In level 6 index 6 has 74300 and index 7
    // has 74301, not 74400.
    int32_t id =
        i >= row.lowerAltFrom ? row.lowerAltBase + (i - row.lowerAltFrom) : kLowerBase + 100 * i;
    e.lowerBlocks[i] = modelRef(file, id);
  }
  e.upperBlockCount = row.upperCount;
  for (int i = 0; i < row.upperCount; ++i) {
    Name file = Name{}.add("du2\\").add(row.blockStem).add("up").num(i + 1).add(".du2");
    // In level 7 the switch comes at index 5: index 4 has 84800, and indices 5 to 10 have 84801 to
    // 84806.
    int32_t id =
        i >= row.upperAltFrom ? kUpperAltBase + (i - row.upperAltFrom) : kUpperBase + 100 * i;
    e.upperBlocks[i] = modelRef(file, id);
  }

  // Slot 0 is the player with tag 1, the value the contact pass tests for.
  e.craft[0] =
      recordStart(Name{}.add("du2\\np2.du2"), 4, 1, row.player, Name{}.add("du2\\np2sh.du2"), 1200);
  for (int s = 1; s < e.craftCount; ++s) {
    const EnemyRow& en = row.enemies[s - 1];
    Name model = Name{}.add("du2\\").add(en.stem).add(".du2");
    // nsh1 would give "nsh1sh"; its shadow carries an underscore instead.
    Name shadow =
        Name{}.add("du2\\").add(en.stem).add(sameText(en.stem, "nsh1") ? "_sh.du2" : "sh.du2");
    // Tags run from 2 in slot order, so no two craft of a level share one. Shadow ids are 1201 to
    // 1204 for the first four enemies; the fifth takes 1304 because 1205 to 1208 belong to the
    // pick-ups' shadows.
    e.craft[s] = recordStart(model, en.listId, s + 1, en.at, shadow, s <= 4 ? 1200 + s : 1304);
  }

  // The tags are the ones World::collect switches on: 1 cube, 200 ammunition, 100 shield, 300
  // power-up. Entry p takes its start from row.pickups[p], so reordering these rows would swap
  // positions and speeds in every level.
  constexpr struct {
    const char* file;
    int32_t listId, tag;
  } kPickupModels[kPickupCount] = {{"du2\\atom.du2", 101, 1},
                                   {"du2\\ammo2.du2", 103, 200},
                                   {"du2\\shield2.du2", 102, 100},
                                   {"du2\\powup.du2", 104, 300}};
  // All pick-ups use the same shadow file, but each gets a list id of its own.
  for (int p = 0; p < kPickupCount; ++p) {
    e.pickups[p] =
        recordStart(Name{}.add(kPickupModels[p].file), kPickupModels[p].listId,
                    kPickupModels[p].tag, row.pickups[p], Name{}.add("du2\\little.du2"), 1205 + p);
  }
  return e;
}

constexpr std::array<LevelCatalogueEntry, kLevelCount> expandAll() {
  std::array<LevelCatalogueEntry, kLevelCount> all{};
  for (int i = 0; i < kLevelCount; ++i) all[std::size_t(i)] = expand(kRows[i]);
  return all;
}

// Being constexpr, this makes the compiler run the expansion: a block count beyond its array, or a
// null stem that is read, stops the build instead of failing in play.
constexpr std::array<LevelCatalogueEntry, kLevelCount> kCatalogue = expandAll();

}  // namespace

// The entry lives as long as the program, so callers may keep the pointer.
const LevelCatalogueEntry* findLevel(int level) {
  if (level < 1 || level > kLevelCount) return nullptr;
  return &kCatalogue[std::size_t(level - 1)];
}

// An unknown level falls back to the entry of level 1; callers that must notice a bad number need
// findLevel and its null.
const LevelCatalogueEntry& levelEntry(int level) {
  const LevelCatalogueEntry* e = findLevel(level);
  return e ? *e : kCatalogue[0];
}

}  // namespace hxd
