/*
 * Builds small models and glyph tables in memory, writes them to per-test directories and captures
 * asset reports. Tests usually chain freshDir, a builder and a writer, then hand the returned path
 * to a loader. A failed write throws, so a test stops at its fixture.
 */
#include "asset_fixtures.h"

#include <unistd.h>
#include <stdexcept>

#include "assets/fatal_report.h"
#include "assets/model_builder.h"

namespace hxd::test {
namespace {
// Points at the latest ReportLog constructed, so keep just one alive at a time.
ReportLog* gLog = nullptr;
}

std::filesystem::path freshDir(const std::string& name) {
  // The process id keeps test processes running side by side out of each other's directories.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("hxd_assets_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::array<uint8_t, 3> frameColour(int32_t g) {
  // For g from 0 up, the remainders keep channels within 20-249, 41-240 and 60-249, so no cast
  // wraps; g = 7 gives 49, 237, 241.
  return {uint8_t(20 + 37 * g % 230), uint8_t(240 - 29 * g % 200), uint8_t(60 + 53 * g % 190)};
}

GameObjData frameQuad(int32_t frames, float edge) {
  ModelBuilder b(16, false);
  for (int32_t g = 0; g < frames; ++g) {
    std::vector<uint8_t> img(16 * 16 * 3);
    auto c = frameColour(g);
    for (size_t i = 0; i < img.size(); ++i) img[i] = c[i % 3];
    b.addTexture(img.data());
  }
  // With no frames there is no group 0 to hold the quad, so the model stays empty.
  if (frames > 0) {
    float h = edge / 2;
    b.addQuad(0, {-h, -h, 0, 0, 0}, {h, -h, 0, 1, 0}, {h, h, 0, 1, 1}, {-h, h, 0, 0, 1});
  }
  return b.build();
}

std::string writeModel(const std::filesystem::path& dir, const std::string& name,
                       const GameObjData& d) {
  std::string why;
  if (!writeGameObjFile(dir / name, d, &why)) throw std::runtime_error("fixture model: " + why);
  return (dir / name).string();
}

GlyphTable solidGlyphs(const std::vector<std::pair<uint8_t, std::array<uint8_t, 4>>>& glyphs,
                       uint32_t size) {
  GlyphTable t;
  for (const auto& [code, rgba] : glyphs) {
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = rgba[i % 4];
    t.glyphs.push_back(makeGlyphFromRgba(code, size, px.data()));
  }
  return t;
}

std::string writeGlyphs(const std::filesystem::path& dir, const std::string& name,
                        const GlyphTable& t) {
  std::string why;
  if (!writeGlyphTableFile(dir / name, t, &why)) throw std::runtime_error("fixture glyphs: " + why);
  return (dir / name).string();
}

ReportLog::ReportLog() {
  gLog = this;
  // The lambda captures nothing and finds its log through gLog.
  setAssetReportHook([](std::string_view caption, std::string_view text) {
    if (gLog) gLog->texts.push_back(std::string(caption) + "|" + std::string(text));
  });
}

ReportLog::~ReportLog() {
  setAssetReportHook(nullptr);
  gLog = nullptr;
}

}  // namespace hxd::test
