#pragma once
// Text rasterised with FreeType from the DejaVu faces, as coverage masks that the painting kit
// composites with outlines and glows. Shared by the glyph tables, the model textures and the
// launcher art tool (so it depends on nothing of the game).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentgen/models/paint.h"

namespace hxd::contentgen {

// Where the DejaVu faces of fonts-dejavu-core are installed.
std::string dejavuPath(std::string_view file);  // e.g. "DejaVuSans-Bold.ttf"

// A coverage mask, row 0 at the top. The pen origin of the text (left end of the baseline)
// lies at (originX, baseline) in mask pixels.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> a;
  float originX = 0, baseline = 0;
  float advance = 0;  // pen advance of the whole text in pixels
  // Ink box within the mask (empty when nothing was drawn).
  int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;

  float at(int x, int y) const {
    return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f : a[size_t(y) * width + x];
  }
  bool empty() const { return inkX1 <= inkX0 || inkY1 <= inkY0; }
};

class FontFace {
 public:
  explicit FontFace(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool ok() const { return ok_; }
  // Renders a line of text with an em size of `pixelSize`, stretched horizontally by xScale,
  // with `tracking` extra pixels between characters. `pad` pixels of margin on every side.
  Mask render(std::string_view text, float pixelSize, float xScale = 1.0f, float tracking = 0.0f,
              int pad = 4) const;
  // Height of capital letters, in pixels, at this em size.
  float capHeight(float pixelSize) const;
  // Hinted outlines snap to whole pixels: crisper small text on screen pictures.
  void setHinted(bool hinted) { hinted_ = hinted; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool ok_ = false;
  bool hinted_ = false;
};

// Mask operations for outlines and glows.
Mask dilated(const Mask& m, float radius);
Mask blurred(const Mask& m, int radius);

// Composites a mask onto an image with the mask's pen origin at (x, y). With yUp the image's
// row 0 is the bottom of the picture (GL texture order), so the text is flipped to read upright.
void drawMask(Image& img, const Mask& m, float x, float y, const Rgba& c, bool yUp,
              bool additive = false);

struct TextStyle {
  Rgba fill = rgb(1, 1, 1);
  Rgba outline = rgb(0, 0, 0, 0);  // alpha 0: none
  float outlineWidth = 0;
  Rgba glowColour = rgb(0, 0, 0, 0);  // alpha 0: none
  int glowRadius = 0;
  float xScale = 1.0f;
  float tracking = 0.0f;
};

// Draws a line of text centred on (cx, cy): horizontally on its ink, vertically on the capital
// height. `pixelSize` is the em size. Returns the ink width in pixels.
float drawTextCentred(Image& img, const FontFace& face, std::string_view text, float cx, float cy,
                      float pixelSize, const TextStyle& style, bool yUp);
// The same with the left end of the ink at x.
float drawTextLeft(Image& img, const FontFace& face, std::string_view text, float x, float cy,
                   float pixelSize, const TextStyle& style, bool yUp);
// The em size at which the text's ink fits within maxWidth x maxCapHeight pixels.
float fitTextSize(const FontFace& face, std::string_view text, float maxWidth, float maxCapHeight,
                  float xScale = 1.0f, float tracking = 0.0f);

}  // namespace hxd::contentgen
