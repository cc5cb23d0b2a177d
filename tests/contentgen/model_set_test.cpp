// The generated models and glyph tables as a set: they meet what the game needs of them (the
// data checker's rules, which must also catch a broken file), come out the same on every run,
// and face the way the game looks at them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "assets/bfi_file.h"
#include "assets/du2_file.h"
#include "assets/model_builder.h"
#include "tools/contentgen/fonts/font_looks.h"
#include "tools/contentgen/generator.h"
#include "tools/contentgen/models/hud_layout.h"
#include "tools/hxcheck/models/model_requirements.h"

namespace hxd::contentgen {
namespace {

// Generates the models and glyph tables into a temporary folder and tests the files as data,
// without drawing anything. The set is made once and shared through generated(), and model()
// parses single files from it for the geometry tests. The data checker is run on the whole set and
// again with one file broken at a time; that test writes to the shared folder, so it must put each
// file back. A second set in its own folder is compared byte for byte with the first. The
// remaining tests measure triangles, outlines and readout places.
const char* const kMyParts[] = {"craft", "pickups", "hud", "fonts", "effects", "sequences", "menu"};

void generateInto(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  GeneratorContext ctx{dir, HXD_SOURCE_DIR};
  // The outer loop runs over the generators, so they run in their registered order whatever the
  // order of the names.
  for (const Generator& g : generators())
    for (const char* name : kMyParts) {
      if (g.name == name) {
        EXPECT_TRUE(g.fn(ctx)) << name;
      }
    }
}

// The tag keeps the shared set and the second run apart, and the process id does the same for test
// programs running at once.
std::filesystem::path tempDir(const std::string& tag) {
  return std::filesystem::temp_directory_path() /
         ("hxd_model_set_" + tag + "_" + std::to_string(::getpid()));
}

// Removes the generated folder when the test binary ends.
struct GeneratedFolder {
  std::filesystem::path path;
  ~GeneratedFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& generated() {
  static const GeneratedFolder dir{[] {
    std::filesystem::path d = tempDir("a");
    generateInto(d);
    return d;
  }()};
  return dir.path;
}

std::string readAll(const std::filesystem::path& p) {
  // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, so
  // a file absent from the second run shows up as a difference.
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Game paths use backslashes: "du2\\wait.du2" becomes du2/wait.du2 below dir. The path is taken by
// value because it is changed in place.
std::filesystem::path onDisk(const std::filesystem::path& dir, std::string gamePath) {
  for (char& c : gamePath)
    if (c == '\\') c = '/';
  return dir / gamePath;
}

GameObjData model(const std::string& gamePath) {
  GameObjData d;
  std::string why;
  // A failed parse is reported with its reason but does not stop the test, so the caller goes on
  // with whatever was read.
  EXPECT_TRUE(parseGameObjData(readAll(onDisk(generated(), gamePath)), d, &why))
      << gamePath << ": " << why;
  return d;
}

std::string faultsText(const std::vector<hxcheck::models::Fault>& faults) {
  std::string s;
  for (const auto& f : faults) s += f.file + ": " + f.message + "\n";
  return s;
}

TEST(ModelSet, GeneratedSetMeetsWhatTheGameNeeds) {
  std::vector<hxcheck::models::Fault> faults = hxcheck::models::checkModels(generated());
  EXPECT_TRUE(faults.empty()) << faultsText(faults);
}

// A small model with the given number of frames, one quad.
std::string framesModel(int frames, float x0 = -5, float x1 = 5) {
  ModelBuilder b(16, true);
  for (int i = 0; i < frames; ++i) b.addTexture();
  b.addQuad(0, {x0, -5, 0, 0, 0}, {x1, -5, 0, 1, 0}, {x1, 5, 0, 1, 1}, {x0, 5, 0, 0, 1});
  return encodeGameObjData(b.build());
}

std::string glyphTableWith(const std::string& chars) {
  GlyphTable t;
  // One opaque white 32 by 32 picture serves all the glyphs, since the case is about which
  // characters are present, not how they look.
  std::vector<uint8_t> px(32 * 32 * 4, 255);
  for (char c : chars) t.glyphs.push_back(makeGlyphFromRgba(uint8_t(c), 32, px.data()));
  return encodeGlyphTable(t);
}

TEST(ModelSet, CheckerFindsWhatWouldBreakTheGame) {
  const struct {
    const char* file;
    std::string bytes;  // empty: the file is removed
    const char* expect;
  } cases[] = {
      {"du2\\pbullets.du2", framesModel(23), "steps through 24"},
      {"du2\\radbutton.du2", framesModel(2), "steps through 3"},
      {"du2\\eflameb.du2", framesModel(1), "stepped by the"},
      {"du2\\m5backa1.du2", framesModel(1), "steps through 2"},
      {"du2\\np2sh.du2", "", "missing"},
      {"du2\\swave.du2", "not a model", "does not parse"},
      {"gamedata\\fonts\\hudfont.bfi", glyphTableWith("0123456789"),
       "lacks glyphs the game draws: \"*\""},
      {"gamedata\\fonts\\mfont4s.bfi", "", "missing"},
      {"du2\\hudfnt.du2", framesModel(1, 0, 24), "not centred"},
  };
  std::filesystem::path dir = generated();
  for (const auto& c : cases) {
    std::filesystem::path p = onDisk(dir, c.file);
    // Kept in memory so that the file can be put back before the next case. Otherwise the faults
    // would pile up, and later tests would read broken files.
    std::string original = readAll(p);
    if (c.bytes.empty()) {
      std::filesystem::remove(p);
    } else {
      // The temporary stream closes at the end of this statement, so the bytes are in the file
      // before the checker reads it.
      std::ofstream(p, std::ios::binary) << c.bytes;
    }
    std::vector<hxcheck::models::Fault> faults = hxcheck::models::checkModels(dir);
    bool found = false;
    for (const auto& f : faults)
      found = found || (f.file == c.file && f.message.find(c.expect) != std::string::npos);
    EXPECT_TRUE(found) << c.file << " should report \"" << c.expect << "\"; got:\n"
                       << faultsText(faults);
    std::ofstream(p, std::ios::binary) << original;
  }
  // Shows that the original files are all back and the shared set is whole again.
  EXPECT_TRUE(hxcheck::models::checkModels(dir).empty());
}

TEST(ModelSet, GenerationIsDeterministic) {
  std::filesystem::path second = tempDir("b");
  generateInto(second);
  size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(generated())) {
    if (!e.is_regular_file()) continue;
    std::filesystem::path rel = std::filesystem::relative(e.path(), generated());
    EXPECT_EQ(readAll(e.path()), readAll(second / rel)) << rel << " differs between two runs";
    ++files;
  }
  // Guards against a loop that passes because it found few or no files to compare.
  EXPECT_GT(files, 60u);
  std::filesystem::remove_all(second);
}

struct V3 {
  double x, y, z;
};

// Face normals from the corner order (counter-clockwise faces the viewer) and triangle centres.
void forEachTriangle(const GameObjData& d, const std::function<void(V3 n, V3 centre)>& fn) {
  for (size_t t = 0; t + 2 < d.faceVertexIndices.size(); t += 3) {
    V3 p[3];
    for (int k = 0; k < 3; ++k) {
      // Turns a face index into the position of the corner's x in the flat float array; y and z
      // follow it.
      int64_t o = floatIndexOffset(d.faceVertexIndices[t + k]);
      p[k] = {d.vertices[size_t(o)], d.vertices[size_t(o) + 1], d.vertices[size_t(o) + 2]};
    }
    V3 u{p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z},
        v{p[2].x - p[0].x, p[2].y - p[0].y, p[2].z - p[0].z};
    V3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A triangle without area has no direction, and dividing by its length would give no usable
    // normal.
    if (len < 1e-9) continue;
    fn({n.x / len, n.y / len, n.z / len},
       {(p[0].x + p[1].x + p[2].x) / 3, (p[0].y + p[1].y + p[2].y) / 3,
        (p[0].z + p[1].z + p[2].z) / 3});
  }
}

TEST(ModelSet, FacesPointWhereTheGameLooks) {
  // Flat pictures are seen from +z (from above in the world, from the eye on screen); a face
  // turned the other way would be culled and vanish.
  const char* flat[] = {
      "du2\\natpisi.du2",    "du2\\radar2.du2",   "du2\\radar2s.du2",    "du2\\radbutton.du2",
      "du2\\t4final.du2",    "du2\\t4final2.du2", "du2\\itemslct3.du2",  "du2\\powupsel3.du2",
      "du2\\font3.du2",      "du2\\sfont.du2",    "du2\\hudfont.du2",    "du2\\hudfnt.du2",
      "du2\\sparks2.du2",    "du2\\tport2.du2",   "du2\\swave.du2",      "du2\\sbomb.du2",
      "du2\\pbullets.du2",   "du2\\bhit.du2",     "du2\\fflame.du2",     "du2\\eflamer2.du2",
      "du2\\eflameb.du2",    "du2\\esmoke.du2",   "du2\\expSmoke.du2",   "du2\\exp5.du2",
      "du2\\spikesmoke.du2", "du2\\little.du2",   "du2\\np2sh.du2",      "du2\\m5name.du2",
      "du2\\wait.du2",       "du2\\hxd.du2",      "du2\\splash1mon.du2", "du2\\sp_endfront.du2"};
  for (const char* f : flat) {
    int wrong = 0;
    // For a unit normal, z of at least 0.5 means a tilt of at most 60 degrees from the viewer's
    // direction.
    forEachTriangle(model(f), [&](V3 n, V3) { wrong += n.z < 0.5 ? 1 : 0; });
    EXPECT_EQ(wrong, 0) << f << ": triangles not facing the viewer";
  }
  // The menu's backdrops are drawn round the viewer: every face turns toward the centre.
  for (const char* f : {"du2\\m5backa1.du2", "du2\\m5backa2.du2"}) {
    int wrong = 0;
    forEachTriangle(model(f),
                    [&](V3 n, V3 c) { wrong += (n.x * c.x + n.y * c.y + n.z * c.z) > 0 ? 1 : 0; });
    EXPECT_EQ(wrong, 0) << f << ": faces turned away from the viewer inside it";
  }
  // Carousel pictures face outward from the turning axis (the viewer sees the front ones).
  for (const char* f : {"du2\\loadlevl.du2", "du2\\loadlevpf.du2"}) {
    int wrong = 0;
    // The turning axis is y, so height is left out and just x and z decide whether a face looks
    // away from the axis.
    forEachTriangle(model(f), [&](V3 n, V3 c) { wrong += (n.x * c.x + n.z * c.z) < 0 ? 1 : 0; });
    EXPECT_EQ(wrong, 0) << f;
  }
}

TEST(ModelSet, CraftFitTheContactGridAndShadowsAreTranslucent) {
  for (int level = 1; level <= kLevelCount; ++level) {
    const LevelCatalogueEntry& e = levelEntry(level);
    for (int s = 0; s < e.craftCount; ++s) {
      GameObjData craft = model(e.craft[s].model.file);
      // The limits start inside out, so the first vertex sets them all. A model without vertices
      // keeps a negative size and fails the lower bound below.
      float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
      for (size_t i = 0; i + 2 < craft.vertices.size(); i += 3) {
        x0 = std::min(x0, craft.vertices[i]);
        x1 = std::max(x1, craft.vertices[i]);
        y0 = std::min(y0, craft.vertices[i + 1]);
        y1 = std::max(y1, craft.vertices[i + 1]);
      }
      // About the 3 x 3 cells of 12 units the contact pass marks.
      EXPECT_LE(std::max(x1 - x0, y1 - y0), 42.0f) << e.craft[s].model.file;
      EXPECT_GE(std::max(x1 - x0, y1 - y0), 26.0f) << e.craft[s].model.file;
      GameObjData shadow = model(e.craft[s].shadow.file);
      EXPECT_NE(shadow.hasAlpha, 0) << e.craft[s].shadow.file;
    }
  }
}

TEST(ModelSet, HudPanelsHoldTheirReadoutsOnScreen) {
  // The HUD plane 285 units away shows x within 318 and y within 239 of the middle.
  const HudLayout& l = hudLayout();
  const FontLook& hud = fontLook(FontKind::Hud);
  const FontLook& game = fontLook(FontKind::Game);
  // Multiplying by this ratio, about 1.54, carries a point at depth 185 to the place on the HUD
  // plane where it is seen. The left end of the lives, -170, becomes about -262.
  const float projected =
      285.0f / 185.0f;  // lives and bombs are drawn 100 units nearer, scaled 0.6
  const struct {
    const char* what;
    HudPanel panel;
    float firstX, lastX, y, halfW, halfH;  // glyph centres and half sizes of the readout
    // Tells which side of the divider the readout is on: from the divider to x1 when true, from x0
    // to the divider when false.
    bool captionLeft = false;
  } cases[] = {
      {"ammo", l.ammo, -260, -260 + 3 * 24, l.ammoY, hud.quadWidth / 2, hud.quadHeight / 2},
      {"shield", l.shield, -260, -260 + 3 * 24, l.shieldY, hud.quadWidth / 2, hud.quadHeight / 2},
      {"cubes", l.cubes, -260, -260 + 3 * 24, l.cubesY, hud.quadWidth / 2, hud.quadHeight / 2},
      {"score", l.score, 58, 58 + 8 * 23 * 1.2f, l.scoreY, hud.quadWidth / 2 * 1.2f,
       hud.quadHeight / 2 * 1.4f, true},
      {"lives", l.livesBombs, -170 * projected, (-170 + (50 + 18) * 0.6f) * projected, l.livesY,
       game.quadWidth * 0.3f * projected, game.quadHeight * 0.3f * projected},
      {"bombs", l.livesBombs, -170 * projected, (-170 + (50 + 18) * 0.6f) * projected, l.bombsY,
       game.quadWidth * 0.3f * projected, game.quadHeight * 0.3f * projected},
  };
  for (const auto& c : cases) {
    const HudPanel& p = c.panel;
    EXPECT_GE(p.x0, -318) << c.what;
    EXPECT_LE(p.x1, 318) << c.what;
    EXPECT_GE(p.y0, -239) << c.what;
    EXPECT_LE(p.y1, 239) << c.what;
    // Half a glyph is added at each end because the positions are centres. One unit of overlap is
    // allowed at the divider and at the top and bottom edges, but none at the outer sides.
    EXPECT_GE(c.firstX - c.halfW, c.captionLeft ? p.divider - 1 : p.x0)
        << c.what << " readout starts outside its place";
    EXPECT_LE(c.lastX + c.halfW, c.captionLeft ? p.x1 : p.divider + 1)
        << c.what << " readout runs out of its place";
    EXPECT_GE(c.y - c.halfH, p.y0 - 1) << c.what;
    EXPECT_LE(c.y + c.halfH, p.y1 + 1) << c.what;
  }
}

}  // namespace
}  // namespace hxd::contentgen
