#pragma once
// Renders du2 models headless with the game's render state (lighting, culling, blending), each
// from above and at an angle, into pictures and labelled contact sheets.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/du2_file.h"
#include "tools/hxview/picture.h"

namespace hxd {
class OffscreenGl;
}

namespace hxd::hxview {

struct ViewOptions {
  int size = 256;           // edge of one view in pixels
  float azimuth = 35.0f;    // angled view: camera heading about the vertical axis, 0 = from -y
  float elevation = 30.0f;  // angled view: degrees above the ground plane
  int frame = -1;           // texture frame of a frame-animated model; -1 picks frame 0
  bool fileNormals = true;  // light with the file's face normals (else every face faces the light)
  bool fog = false;         // keep the game's fog (300..800 units from the viewer)
};

struct ModelStats {
  int64_t triangles = 0;
  float min[3] = {0, 0, 0};
  float max[3] = {0, 0, 0};
  bool frameAnimated = false;  // several textures, every triangle in the first group
};

ModelStats describeModel(const GameObjData& d);
// One line: triangles, textures, size and format, colours, extent.
std::string statsLine(const GameObjData& d);

class ModelRenderer {
 public:
  explicit ModelRenderer(int size);
  ~ModelRenderer();
  bool valid() const;
  std::string error() const;

  // The view from straight above (+y up on the picture) and the angled view.
  void render(const GameObjData& d, const ViewOptions& opt, Picture& top, Picture& angled);

 private:
  std::unique_ptr<OffscreenGl> gl_;
  int size_;
  int32_t usedNames_ = 0;  // texture names 1.. filled by the last model
};

// Top view and angled view side by side over a label strip: `title` and the stats, or `error`
// (then `d` may be null).
Picture modelCard(ModelRenderer& r, const std::string& title, const GameObjData* d,
                  const std::string& error, const ViewOptions& opt);
Picture contactSheet(const std::vector<Picture>& cards, int columns);

// The .du2 files of a folder (any letter case), by name.
std::vector<std::filesystem::path> modelFilesIn(const std::filesystem::path& dir);

}  // namespace hxd::hxview
