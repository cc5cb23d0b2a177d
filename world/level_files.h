#pragma once
// Every file a level load opens, in no particular order and without repeats: the land images,
// the level's own models and the models and glyph tables every level shares. Tools and tests
// use it to check or fake a level's data.
#include <string>
#include <vector>

namespace hxd {

struct LevelFiles {
  std::vector<std::string> models;       // du2 game paths
  std::vector<std::string> glyphTables;  // bfi game paths
  std::string heightImage, zoneImage;
};

// Empty lists for a level outside 1..10.
LevelFiles levelFiles(int level);

}  // namespace hxd
