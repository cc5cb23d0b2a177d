#pragma once
// What the game needs of the models and glyph tables it opens outside the level geometry: every
// file exists and parses with the game's readers, models drawn by texture frame have the frames
// the game steps through, glyph tables carry the characters of the texts drawn with them at a
// size the text drawer supports, and glyph quads sit on their origin. Header-only so the data
// checker and the generator's tests share one list.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/bfi_file.h"
#include "assets/du2_file.h"
#include "common/file_read.h"
#include "common/path_lookup.h"
#include "world/level_catalogue.h"

namespace hxd::hxcheck::models {

struct ModelNeed {
  std::string file;      // game path
  int minFrames = 1;     // textures the game binds by frame number
  std::string framesOf;  // and at least as many as this model has (it steps by that count)
};

struct FontNeed {
  std::string glyphTable, quadModel;
  std::string characters;        // every one must have a glyph
  float minAdvance, maxAdvance;  // the advances its texts are drawn with
};

inline std::string printableCharacters() {
  std::string s;
  for (int c = 32; c < 127; ++c) s.push_back(char(c));
  return s;
}

inline std::vector<FontNeed> fontsTheGameOpens() {
  return {
      // Menu texts, names and hi-score rows, and the sequence texts with scores and levels.
      {"gamedata\\fonts\\mfont4s.bfi", "du2\\font3.du2", printableCharacters(), 19, 19},
      {"gamedata\\fonts\\sfont.bfi", "du2\\sfont.du2", printableCharacters(), 20, 20},
      // Right-aligned readouts: digits and the '*' filling the field.
      {kHudFont.glyphTable, kHudFont.model.file, "0123456789*", 21, 24},
      // Lives, smart bombs and the frame rate.
      {kGameFont.glyphTable, kGameFont.model.file, "0123456789LxN", 18, 30},
  };
}

inline std::vector<ModelNeed> modelsTheGameOpens() {
  std::vector<ModelNeed> m = {
      // World: markers and banner (drawn with frame 0), effects, HUD.
      {kTargetMarkerModel.file, 1, ""},
      {kPowerUpMarkerModel.file, 1, ""},
      {kRespawnBannerModel.file, 1, ""},
      {kRespawnBackdropModel.file, 1, ""},
      {kSparkModel.file, 1, ""},
      {kWarpFlashModel.file, 1, ""},
      {kShockWaveModel.file, 1, ""},
      {"du2\\sbomb.du2", 1, ""},
      {"du2\\spike.du2", 1, ""},
      {"du2\\spikesmoke.du2", 1, ""},
      {"du2\\natpisi.du2", 1, ""},
      {"du2\\radar2.du2", 1, ""},
      {"du2\\radar2s.du2", 1, ""},
      {"du2\\radbutton.du2", 3, ""},  // power cube, ammunition, shield
      // Shots: six rows (shot kinds 0..5) of four frames; the impact and the muzzle flash.
      {"du2\\pbullets.du2", 24, ""},
      {"du2\\bhit.du2", 1, ""},
      {"du2\\fflame.du2", 1, ""},
      // The player's flame and the heavy smoke step by the frame counts of their partners.
      {"du2\\eflamer2.du2", 1, ""},
      {"du2\\eflameb.du2", 1, "du2\\eflamer2.du2"},
      {"du2\\esmoke.du2", 1, ""},
      {"du2\\expSmoke.du2", 1, "du2\\esmoke.du2"},
      {"du2\\exp5.du2", 1, ""},
      // Front end; the inner backdrop animates through its frames.
      {"du2\\m5name.du2", 1, ""},
      {"du2\\loadlevl.du2", 1, ""},
      {"du2\\loadlevpf.du2", 1, ""},
      {"du2\\m5tube.du2", 1, ""},
      {"du2\\m5tube2.du2", 1, ""},
      {"du2\\m5tube3.du2", 1, ""},
      {"du2\\m5backa2.du2", 1, ""},
      {"du2\\m5backa1.du2", 2, ""},
      // Sequences and the wait screen.
      {"du2\\vexlogo.du2", 1, ""},
      {"du2\\splash1sur.du2", 1, ""},
      {"du2\\splash1mon.du2", 1, ""},
      {"du2\\sp_endfront.du2", 1, ""},
      {"du2\\sp_endback.du2", 1, ""},
      {"du2\\hxd.du2", 1, ""},
      {"du2\\start2.du2", 1, ""},
      {"du2\\wait.du2", 1, ""},
  };
  // Craft, pick-ups and their shadows, as every level's catalogue names them.
  for (int level = 1; level <= kLevelCount; ++level) {
    const LevelCatalogueEntry& e = levelEntry(level);
    auto add = [&](const RecordStart& r) {
      for (const ModelRef* ref : {&r.model, &r.shadow})
        if (ref->file[0] && std::none_of(m.begin(), m.end(),
                                         [&](const ModelNeed& n) { return n.file == ref->file; }))
          m.push_back({ref->file, 1, ""});
    };
    for (int s = 0; s < e.craftCount && s < kMaxCraftSlots; ++s) add(e.craft[s]);
    for (const RecordStart& p : e.pickups) add(p);
  }
  return m;
}

struct Fault {
  std::string file, message;
};

inline bool readDataFile(const std::filesystem::path& dataDir, const std::string& gamePath,
                         std::string& bytes) {
  return readGameFileBounded(gamePath, kModelFileCap, bytes, nullptr, dataDir) ==
         FileReadResult::ok;
}

inline std::vector<Fault> checkModels(const std::filesystem::path& dataDir) {
  std::vector<Fault> faults;
  auto fail = [&](const std::string& file, const std::string& msg) {
    faults.push_back({file, msg});
  };
  // Frames of each model that parsed, for the relations between models.
  std::vector<std::pair<std::string, int>> frames;
  auto framesOf = [&](const std::string& file) {
    for (auto& [f, n] : frames)
      if (f == file) return n;
    return -1;
  };
  std::vector<ModelNeed> needs = modelsTheGameOpens();
  for (const ModelNeed& n : needs) {
    std::string bytes, why;
    GameObjData d;
    if (!readDataFile(dataDir, n.file, bytes)) {
      fail(n.file, "missing (the game ends with code -12)");
      continue;
    }
    if (!parseGameObjData(bytes, d, &why)) {
      fail(n.file, "does not parse: " + why);
      continue;
    }
    if (d.groupedTriangles() == 0) fail(n.file, "has no triangles: nothing would be drawn");
    if (!isModelTextureSize(d.textureSize))
      fail(n.file, "has no texture images the game can upload");
    frames.push_back({n.file, d.textureCount});
    if (d.textureCount < n.minFrames) {
      char buf[128];
      std::snprintf(buf, sizeof buf, "has %d texture frame(s); the game steps through %d",
                    d.textureCount, n.minFrames);
      fail(n.file, buf);
    }
  }
  for (const ModelNeed& n : needs) {
    if (n.framesOf.empty()) continue;
    int mine = framesOf(n.file), theirs = framesOf(n.framesOf);
    if (mine >= 0 && theirs >= 0 && mine < theirs) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "has %d frame(s) but is stepped by the %d frames of %s", mine,
                    theirs, n.framesOf.c_str());
      fail(n.file, buf);
    }
  }
  for (const FontNeed& f : fontsTheGameOpens()) {
    std::string bytes, why;
    GlyphTable table;
    if (!readDataFile(dataDir, f.glyphTable, bytes)) {
      fail(f.glyphTable,
           "missing (the game shows \"Font file not found\" and draws no text with it)");
    } else if (!parseGlyphTable(bytes, table, &why)) {
      fail(f.glyphTable, "does not parse: " + why);
    } else {
      bool present[256] = {};
      uint32_t size = 0;
      for (const GlyphRecord& g : table.glyphs) {
        present[g.code & 255] = true;
        size = g.rowCount;
      }
      if (size != 32 && size != 64 && size != 128 && size != 256)
        fail(f.glyphTable,
             "glyph size " + std::to_string(size) + " is not one the text drawer supports");
      std::string lacking;
      for (char c : f.characters)
        if (!present[uint8_t(c)]) lacking.push_back(c);
      if (!lacking.empty()) fail(f.glyphTable, "lacks glyphs the game draws: \"" + lacking + "\"");
    }
    GameObjData q;
    if (!readDataFile(dataDir, f.quadModel, bytes)) {
      fail(f.quadModel, "missing (the game ends with code -12)");
    } else if (!parseGameObjData(bytes, q, &why)) {
      fail(f.quadModel, "does not parse: " + why);
    } else if (q.groupedTriangles() == 0 || q.vertices.empty()) {
      fail(f.quadModel, "has no glyph quad");
    } else {
      float x0 = q.vertices[0], x1 = x0, y0 = q.vertices[1], y1 = y0;
      for (size_t i = 0; i + 2 < q.vertices.size(); i += 3) {
        x0 = std::min(x0, q.vertices[i]);
        x1 = std::max(x1, q.vertices[i]);
        y0 = std::min(y0, q.vertices[i + 1]);
        y1 = std::max(y1, q.vertices[i + 1]);
      }
      char buf[160];
      // The text drawers centre lines on the assumption that each quad is centred on its origin.
      if (std::max(std::abs(x0 + x1), std::abs(y0 + y1)) > 1.0f) {
        std::snprintf(buf, sizeof buf,
                      "glyph quad is not centred on its origin (x %.1f..%.1f, y %.1f..%.1f)", x0,
                      x1, y0, y1);
        fail(f.quadModel, buf);
      }
      float w = x1 - x0;
      if (w < f.minAdvance * 0.6f || w > f.maxAdvance * 1.5f) {
        std::snprintf(buf, sizeof buf, "glyph quad is %.1f wide for advances of %.0f..%.0f", w,
                      f.minAdvance, f.maxAdvance);
        fail(f.quadModel, buf);
      }
    }
  }
  return faults;
}

}  // namespace hxd::hxcheck::models
