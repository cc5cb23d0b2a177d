#pragma once
// A whole level's data in miniature, written with the game's own writers into a fresh directory
// that becomes the working directory: every model a level load opens as a small square, the two
// glyph tables, and land images with an open, flat field inside a wall border and lane nodes on a
// regular grid.
#include <filesystem>
#include <map>
#include <string>

namespace hxd::test {

struct LevelFixtureOptions {
  // Models written with this many triangles instead of 2 (game path -> count), so that a test
  // can tell which file went where.
  std::map<std::string, int> triangles;
  // Bytes of the height image (a short image is written when below the full size).
  size_t heightImageBytes = 589824;
  // Models and glyph tables that upload no texture, for loads with no GL context current (the
  // mipmap builder needs one); the fonts then report their missing glyphs.
  bool withoutTextures = false;
};

// Writes the data of `level` below a fresh directory and makes it the working directory.
// Returns the directory.
std::filesystem::path writeLevelFixture(int level, const LevelFixtureOptions& options = {});

// Leaves the fixture directory (back to the system's temporary directory) and removes it.
void removeLevelFixture();

// Ground height of the fixture's open field, and its border in cells.
constexpr int kFixtureGround = 10;
constexpr int kFixtureBorderCells = 8;

}  // namespace hxd::test
