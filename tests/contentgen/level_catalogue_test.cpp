/*
 * Pins the built-in table of the ten levels: ground models, building blocks, craft, pickups and
 * the display list id that goes with each model. Values that follow a rule are computed from the
 * level number and checked in a loop, while irregular names and ids are spelled out as samples.
 * Each lookup goes through findLevel, which gives null outside 1 to 10. The first test checks that
 * range, and the others dereference the result directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "world/level_catalogue.h"

namespace hxd {
namespace {

// Makes a std::string so that EXPECT_EQ compares the text. Two C strings would be compared by
// address.
std::string file(const ModelRef& m) { return m.file; }

TEST(LevelCatalogue, OnlyLevelsOneToTenExist) {
  EXPECT_EQ(findLevel(0), nullptr);
  EXPECT_EQ(findLevel(11), nullptr);
  EXPECT_EQ(findLevel(-3), nullptr);
  for (int l = 1; l <= 10; ++l) {
    ASSERT_NE(findLevel(l), nullptr);
    EXPECT_EQ(findLevel(l)->level, l);
  }
}

TEST(LevelCatalogue, CommonValuesPerLevel) {
  for (int l = 1; l <= 10; ++l) {
    const LevelCatalogueEntry& e = *findLevel(l);
    // Rises by two per level, from 10 at level 1 to 28 at level 10.
    EXPECT_EQ(e.cubeQuota, 8 + 2 * l);
    EXPECT_EQ(e.craftCount, l <= 5 ? 5 : 6);
    EXPECT_EQ(e.clearColourEachFrame, l == 3 || l == 4);
    EXPECT_EQ(e.heightImage, "gamedata\\ldata\\lev" + std::to_string(l) + "h.lif");
    EXPECT_EQ(e.zoneImage, "gamedata\\ldata\\lev" + std::to_string(l) + "j.lif");
    // The ground ids are the same on each level, so two levels can't have their ground lists
    // loaded side by side under these ids.
    EXPECT_EQ(e.land.listId, 10);
    EXPECT_EQ(e.road.listId, 735);
    EXPECT_EQ(e.edge.listId, 736);
  }
}

TEST(LevelCatalogue, GroundModelNames) {
  // The file names follow no single pattern: level 1 mixes l1land with lev1gr, and level 2 uses
  // groad and gedge. They can't be built from the level number.
  struct Case {
    int level;
    const char *land, *road, *edge;
  } cases[] = {
      {1, "du2\\l1land.du2", "du2\\lev1gr.du2", "du2\\lev1ge.du2"},
      {2, "du2\\lev2land.du2", "du2\\lev2groad.du2", "du2\\lev2gedge.du2"},
      {3, "du2\\l3land.du2", "du2\\l3gr.du2", "du2\\l3ge.du2"},
      {7, "du2\\l7land.du2", "du2\\lev7gr.du2", "du2\\lev7ge.du2"},
      {10, "du2\\l10land.du2", "du2\\l10gr.du2", "du2\\l10ge.du2"},
  };
  for (const Case& c : cases) {
    const LevelCatalogueEntry& e = *findLevel(c.level);
    EXPECT_EQ(file(e.land), c.land);
    EXPECT_EQ(file(e.road), c.road);
    EXPECT_EQ(file(e.edge), c.edge);
  }
}

TEST(LevelCatalogue, BlockCountsNamesAndListIds) {
  // The counts bound the valid part of lowerBlocks and upperBlocks, and the loops further down
  // rely on them.
  struct Case {
    int level;
    int lower, upper;
  } counts[] = {{1, 8, 9}, {2, 8, 9},  {3, 9, 3},  {4, 9, 3}, {5, 7, 5},
                {6, 8, 5}, {7, 7, 11}, {8, 6, 11}, {9, 8, 9}, {10, 8, 9}};
  for (const Case& c : counts) {
    EXPECT_EQ(findLevel(c.level)->lowerBlockCount, c.lower) << c.level;
    EXPECT_EQ(findLevel(c.level)->upperBlockCount, c.upper) << c.level;
  }

  // Ids mostly step by 100 per index: lower block 0 is 73700 and block 7 is 74400, while upper
  // block 8 is 85200. On some levels the later blocks step by one instead. On level 6, lower block
  // 6 is 74300 and block 7 is 74301; on level 8, upper block 10 is 84806. The id must therefore be
  // read from the entry and not computed from the index.
  struct Block {
    int level;
    bool upper;
    int index;
    const char* file;
    int32_t listId;
  } blocks[] = {
      {1, false, 0, "du2\\l1bdown1.du2", 73700}, {1, false, 7, "du2\\l1bdown8.du2", 74400},
      {1, true, 8, "du2\\l1bup9.du2", 85200},    {2, false, 0, "du2\\l2bulddown1.du2", 73700},
      {2, true, 8, "du2\\l2buldup9.du2", 85200}, {3, false, 6, "du2\\l3bdown7.du2", 74300},
      {3, false, 7, "du2\\l3bdown9.du2", 74400}, {3, false, 8, "du2\\l3landaddon.du2", 74500},
      {4, false, 7, "du2\\l4bdown8.du2", 74400}, {4, false, 8, "du2\\l4addon.du2", 74500},
      {6, false, 6, "du2\\l6bdown7.du2", 74300}, {6, false, 7, "du2\\l6bdown8.du2", 74301},
      {7, true, 4, "du2\\l7bup5.du2", 84800},    {7, true, 5, "du2\\l7bup6.du2", 84801},
      {8, true, 10, "du2\\l8bup11.du2", 84806},  {9, false, 5, "du2\\l9bdown6.du2", 74200},
      {9, false, 6, "du2\\l9bdown7.du2", 74201}, {10, false, 7, "du2\\l10bdown8.du2", 74202},
      {10, true, 8, "du2\\l10bup9.du2", 84804},  {5, true, 4, "du2\\l5bup5.du2", 84800},
  };
  for (const Block& b : blocks) {
    const LevelCatalogueEntry& e = *findLevel(b.level);
    const ModelRef& m = b.upper ? e.upperBlocks[b.index] : e.lowerBlocks[b.index];
    EXPECT_EQ(file(m), b.file);
    EXPECT_EQ(m.listId, b.listId) << b.file;
  }

  // No level-3 lower block is numbered 8.
  const LevelCatalogueEntry& l3 = *findLevel(3);
  // The file numbering skips 8 but the index does not: block 7 loads l3bdown9 and still has id
  // 74400.
  for (int i = 0; i < l3.lowerBlockCount; ++i)
    EXPECT_NE(file(l3.lowerBlocks[i]), "du2\\l3bdown8.du2");
}

TEST(LevelCatalogue, ListIdsAreDistinctWithinALevel) {
  for (int l = 1; l <= 10; ++l) {
    const LevelCatalogueEntry& e = *findLevel(l);
    // The set starts with the three ground ids, which CommonValuesPerLevel pins to different
    // values. From there insert reports false in second as soon as a block repeats an id already
    // used on the level, which would make one model's list replace another's.
    std::set<int32_t> ids{e.land.listId, e.road.listId, e.edge.listId};
    for (int i = 0; i < e.lowerBlockCount; ++i)
      EXPECT_TRUE(ids.insert(e.lowerBlocks[i].listId).second);
    for (int i = 0; i < e.upperBlockCount; ++i)
      EXPECT_TRUE(ids.insert(e.upperBlocks[i].listId).second);
  }
}

// Samples single slots in full, then checks the rules that hold on each level. File names, ids and
// start positions are given as literals because they differ between slots and levels.
TEST(LevelCatalogue, CraftSlots) {
  const LevelCatalogueEntry& l1 = *findLevel(1);
  EXPECT_EQ(file(l1.craft[0].model), "du2\\np2.du2");
  EXPECT_EQ(l1.craft[0].model.listId, 4);
  EXPECT_EQ(l1.craft[0].tag, 1);
  EXPECT_EQ(file(l1.craft[0].shadow), "du2\\np2sh.du2");
  EXPECT_EQ(l1.craft[0].shadow.listId, 1200);
  EXPECT_EQ(l1.craft[0].x, 896);
  EXPECT_EQ(l1.craft[0].y, 638);
  EXPECT_FLOAT_EQ(l1.craft[0].speed, 3.2f);
  EXPECT_EQ(file(l1.craft[2].model), "du2\\ne2.du2");
  EXPECT_EQ(l1.craft[2].model.listId, 1);
  EXPECT_EQ(file(l1.craft[2].shadow), "du2\\ne2sh.du2");
  EXPECT_EQ(l1.craft[2].shadow.listId, 1202);

  const LevelCatalogueEntry& l2 = *findLevel(2);
  EXPECT_EQ(file(l2.craft[2].model), "du2\\nsh1.du2");
  EXPECT_EQ(file(l2.craft[2].shadow), "du2\\nsh1_sh.du2");

  // Level 10 has six craft, so slot 5 is its last one.
  const LevelCatalogueEntry& l10 = *findLevel(10);
  EXPECT_EQ(file(l10.craft[5].model), "du2\\ship8e.du2");
  EXPECT_EQ(l10.craft[5].model.listId, 3);
  EXPECT_EQ(l10.craft[5].tag, 6);
  EXPECT_EQ(file(l10.craft[5].shadow), "du2\\ship8esh.du2");
  EXPECT_EQ(l10.craft[5].shadow.listId, 1304);
  EXPECT_EQ(l10.craft[0].x, 768);
  EXPECT_FLOAT_EQ(l10.craft[0].speed, 4.0f);

  // Indexed by level - 1. The speed grows by 0.1 per level except from level 6 to 7, where it
  // stays at 3.7, so no simple formula replaces the list.
  float playerSpeeds[] = {3.2f, 3.3f, 3.4f, 3.5f, 3.6f, 3.7f, 3.7f, 3.8f, 3.9f, 4.0f};
  for (int l = 1; l <= 10; ++l) {
    const LevelCatalogueEntry& e = *findLevel(l);
    EXPECT_FLOAT_EQ(e.craft[0].speed, playerSpeeds[l - 1]);
    // Tags are the slot number plus one, so slot 5 has tag 6.
    for (int s = 1; s < e.craftCount; ++s) EXPECT_EQ(e.craft[s].tag, s + 1);
    // Slots past craftCount keep an empty model name. On levels 1 to 5 that starts at slot 5, on
    // the later ones at slot 6.
    for (int s = e.craftCount; s < kMaxCraftSlots; ++s) EXPECT_EQ(e.craft[s].model.file[0], '\0');
  }
}

TEST(LevelCatalogue, Pickups) {
  for (int l = 1; l <= 10; ++l) {
    const LevelCatalogueEntry& e = *findLevel(l);
    const char* files[] = {"du2\\atom.du2", "du2\\ammo2.du2", "du2\\shield2.du2", "du2\\powup.du2"};
    // The ids don't follow the slot order: slot 1 has 103 and slot 2 has 102. Tags are likewise
    // tied to the kind of pickup and not to its position.
    int32_t ids[] = {101, 103, 102, 104}, tags[] = {1, 200, 100, 300};
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(file(e.pickups[p].model), files[p]);
      EXPECT_EQ(e.pickups[p].model.listId, ids[p]);
      EXPECT_EQ(e.pickups[p].tag, tags[p]);
      EXPECT_EQ(file(e.pickups[p].shadow), "du2\\little.du2");
      // All four pickups share one shadow model, but each has its own list id, 1205 to 1208.
      EXPECT_EQ(e.pickups[p].shadow.listId, 1205 + p);
    }
  }
  // Positions and speeds are sampled on a few levels only.
  EXPECT_EQ(findLevel(1)->pickups[1].x, 442);
  EXPECT_FLOAT_EQ(findLevel(4)->pickups[0].speed, 1.7f);
  EXPECT_FLOAT_EQ(findLevel(10)->pickups[3].speed, 2.7f);
}

}  // namespace
}  // namespace hxd
