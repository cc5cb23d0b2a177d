/*
 * Builds a small level on disk from the list that levelFiles gives, so that World::load can run on
 * it unchanged. The files are written first and the process then moves into their directory,
 * because the game's paths are looked up from the working directory. gFixtureDir remembers the
 * directory last written, and removeLevelFixture relies on it to know what to delete.
 */
#include "level_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "assets/bfi_file.h"
#include "assets/du2_file.h"
#include "assets/model_builder.h"
#include "common/path_lookup.h"
#include "world/land_image.h"
#include "world/level_files.h"

namespace hxd::test {
namespace {

// Triangle t has its third corner at height t * 0.01, so no two are alike: three triangles put it
// at 0, 0.01 and 0.02. Tests read the count back as faceCount.
GameObjData squareModel(int triangles, bool withoutTextures) {
  ModelBuilder b(16, false);
  std::vector<uint8_t> white(16 * 16 * 3, 255);
  b.addTexture(white.data());
  for (int t = 0; t < triangles; ++t)
    b.addTriangle(0, {-4, -4, 0, 0, 0}, {4, -4, 0, 1, 0}, {4, 4, float(t) * 0.01f, 1, 1});
  GameObjData d = b.build();
  if (withoutTextures) {
    // A texture size no model uses: the group stays, its image is never uploaded.
    d.textureSize = 0;
    d.textureImages.clear();
  }
  return d;
}

// `size` is an upper limit: 0 leaves an empty file, and a size beyond the data writes just the
// data, without padding.
void writeFile(const std::filesystem::path& dir, const std::string& gamePath,
               const std::string& bytes, size_t size) {
  std::filesystem::path p = resolveGamePathForWrite(gamePath, dir);
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), std::streamsize(std::min(size, bytes.size())));
}

std::filesystem::path gFixtureDir;

}  // namespace

void removeLevelFixture() {
  if (gFixtureDir.empty()) return;
  // Leave before deleting, or the process would be left in a working directory that no longer
  // exists.
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  // With an error code, a failed removal does not throw out of a test's TearDown.
  std::error_code ignored;
  std::filesystem::remove_all(gFixtureDir, ignored);
  gFixtureDir.clear();
}

std::filesystem::path writeLevelFixture(int level, const LevelFixtureOptions& options) {
  char name[64];
  // The process id keeps test programs running side by side apart. The same level gets the same
  // name again, so the old directory is cleared first and no file of an earlier fixture survives.
  std::snprintf(name, sizeof name, "hxd_level_fixture_%d_%d", int(getpid()), level);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);

  const LevelFiles files = levelFiles(level);
  for (const std::string& m : files.models) {
    auto it = options.triangles.find(m);
    const GameObjData d =
        squareModel(it == options.triangles.end() ? 2 : it->second, options.withoutTextures);
    writeGameObjFile(resolveGamePathForWrite(m, dir), d);
  }

  GlyphTable table;
  std::vector<uint8_t> pixels(32 * 32 * 4, 255);
  if (!options.withoutTextures)
    for (uint8_t c : {uint8_t('0'), uint8_t('1'), uint8_t('*'), uint8_t('L'), uint8_t('x')})
      table.glyphs.push_back(makeGlyphFromRgba(c, 32, pixels.data()));
  // Without textures the tables are still written, just with no glyphs in them.
  for (const std::string& t : files.glyphTables)
    writeGlyphTableFile(resolveGamePathForWrite(t, dir), table);

  if (!files.heightImage.empty()) {
    LandImage height(255), zone(255);
    // The loops skip the border, whose cells keep the 255 given to both images.
    for (int cy = kFixtureBorderCells; cy < kLandCellsPerSide - kFixtureBorderCells; ++cy)
      for (int cx = kFixtureBorderCells; cx < kLandCellsPerSide - kFixtureBorderCells; ++cx) {
        height.setCell(cx, cy, kFixtureGround);
        // Multiples of 32 that fall inside the border are never reached, so the first junction is
        // at cell (32, 32), not (0, 0).
        zone.setCell(cx, cy, (cx % 32 == 0 && cy % 32 == 0) ? kZoneJunction : 0);
      }
    writeFile(dir, files.heightImage, encodeLandImage(height), options.heightImageBytes);
    // Only the height image can be cut short by the options; the zone image is written at full
    // size.
    writeFile(dir, files.zoneImage, encodeLandImage(zone), kLandImageBytes);
  }

  std::filesystem::current_path(dir);
  gFixtureDir = dir;
  return dir;
}

}  // namespace hxd::test
