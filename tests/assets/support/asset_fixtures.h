#pragma once
// Small models and glyph tables for the asset tests, written with the game's own writers.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "assets/bfi_file.h"
#include "assets/du2_file.h"

namespace hxd::test {

// A fresh, empty directory below the system's temporary directory.
std::filesystem::path freshDir(const std::string& name);

// The solid colour of frame g in frameQuad models.
std::array<uint8_t, 3> frameColour(int32_t g);

// A square of edge `edge` centred on the origin in the z = 0 plane, facing +z, in group 0 of a
// model with `frames` textures of 16x16 texels, texture g filled with frameColour(g).
GameObjData frameQuad(int32_t frames, float edge = 1.0f);

// Writes the model and returns its path.
std::string writeModel(const std::filesystem::path& dir, const std::string& name,
                       const GameObjData& d);

// A glyph table with one solid square glyph of `size` pixels per code.
GlyphTable solidGlyphs(const std::vector<std::pair<uint8_t, std::array<uint8_t, 4>>>& glyphs,
                       uint32_t size = 32);
std::string writeGlyphs(const std::filesystem::path& dir, const std::string& name,
                        const GlyphTable& t);

// Collects what the assets layer reports instead of showing boxes.
struct ReportLog {
  ReportLog();
  ~ReportLog();
  std::vector<std::string> texts;  // "caption|text"
};

}  // namespace hxd::test
