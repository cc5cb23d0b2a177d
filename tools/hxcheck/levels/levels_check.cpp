// The "levels" check: for each of the ten levels, its land images (size and the lane rules), its
// ground and building models (present, whole, texture sizes, triangle budget) and whether the
// drawn ground matches the height image the craft fly over.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/du2_file.h"
#include "common/file_read.h"
#include "common/path_lookup.h"
#include "tools/hxcheck/check.h"
#include "tools/hxcheck/levels/level_rules.h"
#include "world/land_image.h"
#include "world/level_catalogue.h"

namespace hxd::hxcheck {
namespace {

constexpr int kTriangleBudget = 20000;
constexpr float kGroundTolerance = 4.0f;  // drawn ground vs height image, in height units

// Returns false once a missing, unreadable or unparsable file has been reported, so the caller can
// leave that model out of its sums. A wrong texture size is reported too but still returns true,
// because the geometry can be counted and compared without the textures. A model with no textures
// skips the size test.
bool readModel(const std::filesystem::path& dir, const ModelRef& ref, GameObjData& out,
               Report& report) {
  std::string bytes, why;
  const FileReadResult read = readGameFileBounded(ref.file, kModelFileCap, bytes, &why, dir);
  if (read != FileReadResult::ok) {
    if (read == FileReadResult::missing) report.fail(ref.file, "missing");
    else report.fail(ref.file, "cannot be read: %s", why.c_str());
    return false;
  }
  if (!parseGameObjData(bytes, out, &why)) {
    report.fail(ref.file, "does not parse: %s", why.c_str());
    return false;
  }
  if (out.textureCount > 0 && !isModelTextureSize(out.textureSize))
    report.fail(ref.file, "texture size %d is not 16, 32, 64, 128 or 256", out.textureSize);
  return true;
}

// A wrong length is reported here, but the return value comes from the parser, and the caller runs
// the map rules just on images for which it is true.
bool readImage(const std::filesystem::path& dir, const char* path, LandImage& out, Report& report) {
  std::string bytes, why;
  // Read past the image's size, so that a longer file is reported as one.
  const FileReadResult read =
      readGameFileBounded(path, 2 * kLandImageBytes, bytes, &why, dir, true);
  if (read != FileReadResult::ok) {
    if (read == FileReadResult::missing) report.fail(path, "missing");
    else report.fail(path, "cannot be read: %s", why.c_str());
    return false;
  }
  if (bytes.size() != kLandImageBytes)
    report.fail(path, "holds %zu bytes; a land image has exactly %zu", bytes.size(),
                kLandImageBytes);
  return parseLandImage(bytes, out, &why);
}

// Highest drawn ground over each cell centre, from the triangles of the ground models seen from
// above; NaN where nothing covers the cell.
void rasteriseGround(const GameObjData& m, std::vector<float>& top) {
  auto vertex = [&](float index, float& x, float& y, float& z) {
    // Indices are stored as floats; the converted offset points at x in a flat array, with y and z
    // in the two floats after it.
    int64_t o = floatIndexOffset(index);
    x = m.vertices[size_t(o)], y = m.vertices[size_t(o) + 1], z = m.vertices[size_t(o) + 2];
  };
  const size_t tris = m.faceVertexIndices.size() / 3;
  for (size_t t = 0; t < tris; ++t) {
    float x[3], y[3], z[3];
    for (int k = 0; k < 3; ++k) vertex(m.faceVertexIndices[3 * t + size_t(k)], x[k], y[k], z[k]);
    // Twice the signed area of the triangle seen from above. Its sign follows the winding, and
    // dividing the weights below by it cancels that sign, so faces of either winding count as
    // ground.
    float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (std::fabs(area) < 1e-3f) continue;  // walls seen edge-on
    // Cell centres lie at 4 * c + 2, hence the shift by 2 before dividing. A triangle spanning x =
    // 5 to 13 gives cells 0 to 3, with centres 2, 6, 10 and 14; the weight test then drops 2 and
    // 14, which lie outside. The clamps keep the range inside the image.
    int cx0 = std::max(0, int(std::floor((std::min({x[0], x[1], x[2]}) - 2) / 4)));
    int cx1 = std::min(kLandCellsPerSide - 1,
                       int(std::floor((std::max({x[0], x[1], x[2]}) - 2) / 4)) + 1);
    int cy0 = std::max(0, int(std::floor((std::min({y[0], y[1], y[2]}) - 2) / 4)));
    int cy1 = std::min(kLandCellsPerSide - 1,
                       int(std::floor((std::max({y[0], y[1], y[2]}) - 2) / 4)) + 1);
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx) {
        float px = float(cx * 4 + 2), py = float(cy * 4 + 2);
        // Barycentric weights of the cell centre: all three are non-negative inside the triangle,
        // and they also interpolate the height from the corners.
        float w0 = ((x[1] - px) * (y[2] - py) - (x[2] - px) * (y[1] - py)) / area;
        float w1 = ((x[2] - px) * (y[0] - py) - (x[0] - px) * (y[2] - py)) / area;
        float w2 = 1 - w0 - w1;
        // The small slack lets a centre lying on an edge shared by two triangles count despite
        // rounding, so no false hole opens along the seam.
        const float e = -1e-4f;
        if (w0 < e || w1 < e || w2 < e) continue;
        float h = w0 * z[0] + w1 * z[1] + w2 * z[2];
        float& cell = top[size_t(cy) * kLandCellsPerSide + size_t(cx)];
        // The NaN test must stay, because a comparison with NaN is false and an empty cell would
        // never take its first height.
        if (std::isnan(cell) || h > cell) cell = h;
      }
  }
}

void checkGround(const std::string& level, const LandImage& height, const GameObjData& land,
                 const GameObjData& road, Report& report) {
  // Both models go into one grid, so where road lies over land the higher surface is compared. NaN
  // marks cells that neither model covers.
  std::vector<float> top(size_t(kLandCellsPerSide) * kLandCellsPerSide, NAN);
  rasteriseGround(land, top);
  rasteriseGround(road, top);
  int holes = 0, off = 0;
  for (int cy = 0; cy < kLandCellsPerSide; ++cy)
    for (int cx = 0; cx < kLandCellsPerSide; ++cx) {
      uint8_t h = height.atCell(cx, cy);
      // Blocked cells are left out: neither missing ground nor a height difference counts there.
      if (h >= kFirstBlockedHeight) continue;
      float g = top[size_t(cy) * kLandCellsPerSide + size_t(cx)];
      if (std::isnan(g)) {
        // Counting goes on after the third line so that the summary can give the rest: ten holes
        // make three lines and then "7 more".
        if (++holes <= 3)
          report.fail(level, "no ground is drawn over the open cell at (%d, %d)", cx * 4, cy * 4);
      } else if (std::fabs(g - float(h)) > kGroundTolerance) {
        if (++off <= 3)
          report.fail(level, "ground drawn at height %.1f over (%d, %d), the height image says %d",
                      g, cx * 4, cy * 4, h);
      }
    }
  if (holes > 3) report.fail(level, "%d more open cells without ground", holes - 3);
  if (off > 3)
    report.fail(level, "%d more cells where the drawn ground and the height image differ", off - 3);
}

void checkLevel(const std::filesystem::path& dir, const LevelCatalogueEntry& e, Report& report) {
  char name[16];
  std::snprintf(name, sizeof name, "level %d", e.level);
  LandImage height, zone;
  bool haveH = readImage(dir, e.heightImage, height, report);
  bool haveZ = readImage(dir, e.zoneImage, zone, report);
  if (haveH && haveZ) {
    // The start position handed to the map rules is that of craft slot 0. Both images are needed,
    // since the rules compare them with each other.
    levels::MapCheckResult r = levels::checkLevelMaps(height, zone, {{e.craft[0].x, e.craft[0].y}});
    for (const std::string& f : r.failures) report.fail(name, "%s", f.c_str());
    for (const std::string& n : r.notes) report.info(name, "%s", n.c_str());
  }

  int64_t triangles = 0;
  GameObjData land, road, edge;
  bool haveLand = readModel(dir, e.land, land, report);
  bool haveRoad = readModel(dir, e.road, road, report);
  readModel(dir, e.edge, edge, report);
  triangles += land.groupedTriangles() + road.groupedTriangles() + edge.groupedTriangles();
  if (haveLand && land.groupedTriangles() == 0) report.fail(e.land.file, "draws nothing");
  if (edge.groupedTriangles() == 0) report.fail(e.edge.file, "draws nothing");
  // Blocks that could not be read add nothing here; their own failure lines have already been
  // written.
  int64_t lower = 0, upper = 0;
  for (int i = 0; i < e.lowerBlockCount; ++i) {
    GameObjData m;
    if (readModel(dir, e.lowerBlocks[i], m, report)) lower += m.groupedTriangles();
  }
  for (int i = 0; i < e.upperBlockCount; ++i) {
    GameObjData m;
    if (readModel(dir, e.upperBlocks[i], m, report)) upper += m.groupedTriangles();
  }
  triangles += lower + upper;
  if (triangles > kTriangleBudget)
    report.fail(name, "%lld triangles in its ground and building models, more than %d",
                (long long)triangles, kTriangleBudget);
  report.info(
      name, "%lld triangles: land %lld, road %lld, edge %lld, lower blocks %lld, upper blocks %lld",
      (long long)triangles, (long long)land.groupedTriangles(), (long long)road.groupedTriangles(),
      (long long)edge.groupedTriangles(), (long long)lower, (long long)upper);
  // Land and road are both required, because without one of them the cells it covers would be
  // reported as holes or height differences.
  if (haveH && haveLand && haveRoad) checkGround(name, height, land, road, report);
}

// Constructing this object adds the check to the list from checks(). The result of findLevel is
// dereferenced directly, so the catalogue must hold an entry for each number from 1 to
// kLevelCount.
CheckRegistration reg("levels", [](const std::filesystem::path& dir, Report& report) {
  for (int level = 1; level <= kLevelCount; ++level) checkLevel(dir, *findLevel(level), report);
});

}  // namespace
}  // namespace hxd::hxcheck
