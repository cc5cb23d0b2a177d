/*
 * Turns loaded model data into labelled pictures. describeModel measures the box around the drawn
 * triangles, and ModelRenderer uses that box to place a camera that just fits the model, first
 * from above and then at an angle. modelCard puts the two views over a label strip, and
 * contactSheet arranges such cards in a grid. The renderer keeps one GL context between models, so
 * each render clears the textures of the one before.
 */
#include "tools/hxview/model_views.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "assets/animated_model.h"
#include "assets/game_obj.h"
#include "assets/texture_names.h"
#include "platform/offscreen_gl.h"
#include "shell/render_state.h"

namespace hxd::hxview {
namespace {

// GameObj and AnimatedModel can share this display list id because a render compiles only one of
// them.
constexpr uint32_t kViewList = 1;
constexpr double kPi = 3.14159265358979323846;
constexpr int kLabelHeight = 38;

// The eye distance at which every corner of the model's box lies inside the square view.
double fitDistance(const ModelStats& s, const double centre[3], const double eye[3],
                   const double up[3], double radius) {
  // right = up x eye, true up = eye x right (eye points from the centre to the camera).
  double right[3] = {up[1] * eye[2] - up[2] * eye[1], up[2] * eye[0] - up[0] * eye[2],
                     up[0] * eye[1] - up[1] * eye[0]};
  // The cross product is shorter than 1 unless up is perpendicular to eye, as in the angled view.
  // up must not be parallel to eye, or the length is zero.
  double len = std::sqrt(right[0] * right[0] + right[1] * right[1] + right[2] * right[2]);
  for (double& v : right) v /= len;
  double vup[3] = {eye[1] * right[2] - eye[2] * right[1], eye[2] * right[0] - eye[0] * right[2],
                   eye[0] * right[1] - eye[1] * right[0]};
  // Half the height of the square picture at distance 1 from the eye.
  const double t = std::tan(kFieldOfViewY / 2 * kPi / 180.0);
  double need = 0;
  for (int c = 0; c < 8; ++c) {
    double o[3];
    // Each bit of c picks the high or low side of one axis: c = 5 is binary 101, so max x, min y,
    // max z.
    for (int k = 0; k < 3; ++k) o[k] = ((c >> k) & 1 ? s.max[k] : s.min[k]) - centre[k];
    double x = o[0] * right[0] + o[1] * right[1] + o[2] * right[2];
    double y = o[0] * vup[0] + o[1] * vup[1] + o[2] * vup[2];
    double towards = o[0] * eye[0] + o[1] * eye[1] + o[2] * eye[2];
    // A corner nearer to the eye needs more distance. With t = 0.5, a corner 2 units sideways and
    // 1 unit towards the eye needs 2 / 0.5 + 1 = 5.
    need = std::max(need, std::max(std::abs(x), std::abs(y)) / t + towards);
  }
  // Leaves an 8 percent margin; the radius term keeps the distance above zero for a model without
  // extent.
  return std::max(need * 1.08, radius * 0.5);
}

}  // namespace

// Only vertices used by grouped triangles count towards the box, so stray vertices do not push the
// camera away. With no usable vertex the box stays at zero.
ModelStats describeModel(const GameObjData& d) {
  ModelStats s;
  s.triangles = d.groupedTriangles();
  bool first = true;
  for (int64_t e = 0; e < s.triangles * 3 && size_t(e) < d.faceVertexIndices.size(); ++e) {
    int64_t off = floatIndexOffset(d.faceVertexIndices[size_t(e)]);
    // Skips an index whose three floats would not lie wholly inside the vertex array.
    if (off < 0 || off + 3 > int64_t(d.vertices.size())) continue;
    for (int k = 0; k < 3; ++k) {
      // The first vertex replaces the initial zeros; otherwise the box would stretch to the origin
      // for a model lying away from it.
      float v = d.vertices[size_t(off + k)];
      s.min[k] = first ? v : std::min(s.min[k], v);
      s.max[k] = first ? v : std::max(s.max[k], v);
    }
    first = false;
  }
  if (d.textureCount > 1 && s.triangles > 0 && d.groupTriangleCounts[0] == s.triangles)
    s.frameAnimated = true;
  return s;
}

std::string statsLine(const GameObjData& d) {
  ModelStats s = describeModel(d);
  char buf[256];
  std::snprintf(buf, sizeof buf, "%lld tris, %d %s %d%s%s%s, %gx%gx%g", (long long)s.triangles,
                d.textureCount, s.frameAnimated ? "frames" : "tex", d.textureSize,
                d.hasAlpha ? " RGBA" : "", isModelTextureSize(d.textureSize) ? "" : " (no images)",
                d.colourCount() ? ", colours" : "", double(s.max[0] - s.min[0]),
                double(s.max[1] - s.min[1]), double(s.max[2] - s.min[2]));
  return buf;
}

ModelRenderer::ModelRenderer(int size)
    : gl_(std::make_unique<OffscreenGl>(size, size)), size_(size) {}
// Defined here because the header only forward-declares OffscreenGl, and destroying the unique_ptr
// needs the complete type.
ModelRenderer::~ModelRenderer() = default;
bool ModelRenderer::valid() const { return gl_->valid(); }
std::string ModelRenderer::error() const { return gl_->error(); }

void ModelRenderer::render(const GameObjData& d, const ViewOptions& opt, Picture& top,
                           Picture& angled) {
  gl_->makeCurrent();
  // The light is given in eye space by the render state, so the model-view must be the identity.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  InitRenderState();
  // Comes after InitRenderState so that the setup cannot override the choice.
  if (!opt.fog) glDisable(GL_FOG);
  glViewport(0, 0, size_, size_);

  ModelStats s = describeModel(d);
  double centre[3], r = 0;
  for (int k = 0; k < 3; ++k) {
    centre[k] = (double(s.min[k]) + s.max[k]) / 2;
    // Sums the squared half edges, so r becomes half the box diagonal: edges 2, 4 and 4 give
    // sqrt(1 + 4 + 4) = 3.
    r += (double(s.max[k]) - s.min[k]) * (double(s.max[k]) - s.min[k]) / 4;
  }
  r = std::max(std::sqrt(r), 0.01);

  // A model without images would show the previous model's textures under its names; start
  // each model from no textures at all (an unknown name draws untextured).
  for (GLuint name = 1; name <= GLuint(usedNames_); ++name) glDeleteTextures(1, &name);
  // The next render deletes names 1 up to this count, which relies on the name counter restarting
  // at 0 before each compile.
  usedNames_ = std::max(0, d.textureCount);

  // Compile as the game would: one texture per group, or one frame for the whole model.
  TextureNameCounter = 0;
  GameObj obj;
  AnimatedModel anim;
  // Asking for a frame forces the frame path even if the model was not recognised as
  // frame-animated.
  const bool frames = s.frameAnimated || opt.frame >= 0;
  if (frames) {
    anim.data = d;
    anim.listId = kViewList;
    anim.compile();
  } else {
    obj.data = d;
    obj.listId = kViewList;
    obj.useFileNormals = opt.fileNormals;
    obj.compile();
  }
  // The inner max keeps the upper bound at 0 or more for a model without textures, as std::clamp
  // requires. Frame 9 of 4 textures becomes 3.
  int frame = std::clamp(opt.frame < 0 ? 0 : opt.frame, 0, std::max(0, d.textureCount - 1));

  for (int view = 0; view < 2; ++view) {
    // Eye direction (from the centre towards the eye) and the picture's up direction.
    double eye[3] = {0, 0, 1}, up[3] = {0, 1, 0};
    if (view == 1) {
      double az = opt.azimuth * kPi / 180.0, el = opt.elevation * kPi / 180.0;
      // Azimuth 0 looks from -y and 90 from +x. The defaults, 35 and 30 degrees, give about (0.50,
      // -0.71, 0.50), already of unit length.
      eye[0] = std::sin(az) * std::cos(el);
      eye[1] = -std::cos(az) * std::cos(el);
      eye[2] = std::sin(el);
      up[0] = up[1] = 0;
      up[2] = 1;
    }
    const double dist = fitDistance(s, centre, eye, up, r);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The depth range encloses the model's sphere with 10 percent to spare. When the eye is close
    // to or inside that sphere, the near plane falls back to a thousandth of the distance, since
    // it must stay positive.
    gluPerspective(kFieldOfViewY, 1.0, std::max(dist - r * 1.1, dist * 0.001), dist + r * 1.1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(centre[0] + dist * eye[0], centre[1] + dist * eye[1], centre[2] + dist * eye[2],
              centre[0], centre[1], centre[2], up[0], up[1], up[2]);
    if (frames) anim.drawFrame(frame);
    else obj.draw();
    glFinish();
    (view == 0 ? top : angled) = pictureFromGl(size_, size_, gl_->readPixels());
  }
  obj.release();
  anim.release();
}

Picture modelCard(ModelRenderer& r, const std::string& title, const GameObjData* d,
                  const std::string& error, const ViewOptions& opt) {
  const int s = opt.size;
  Picture card(2 * s, s + kLabelHeight, 0x202428);
  if (d && error.empty()) {
    Picture top, angled;
    r.render(*d, opt, top, angled);
    card.blit(top, 0, 0);
    card.blit(angled, s, 0);
    card.fill(s, 0, 1, s, 0x202428);  // a seam between the views
    card.text(4, s + 3, title, 0xffffff, 14);
    card.text(4, s + 20, statsLine(*d), 0xb8c4cc, 12);
  } else {
    card.fill(0, 0, 2 * s, s, 0x5a1e1e);
    card.text(4, s + 3, title, 0xffffff, 14);
    card.text(4, s + 20, error, 0xff9090, 12);
  }
  return card;
}

Picture contactSheet(const std::vector<Picture>& cards, int columns) {
  if (cards.empty()) return Picture(64, 64, 0x101214);
  // Fewer cards than columns narrow the sheet, so three cards with four columns make a row of
  // three.
  columns = std::max(1, std::min(columns, int(cards.size())));
  const int gap = 6;
  // The first card sets the cell size for the whole grid, so the cards are expected to be equally
  // large.
  const int cw = cards[0].width, ch = cards[0].height;
  // Rounds up: 9 cards in 4 columns give (9 + 3) / 4 = 3 rows.
  const int rows = (int(cards.size()) + columns - 1) / columns;
  Picture sheet(gap + columns * (cw + gap), gap + rows * (ch + gap), 0x101214);
  for (size_t i = 0; i < cards.size(); ++i)
    sheet.blit(cards[i], gap + int(i % size_t(columns)) * (cw + gap),
               gap + int(i / size_t(columns)) * (ch + gap));
  return sheet;
}

// Errors go into ec instead of being thrown, and one that stops the iteration ends the list early.
std::vector<std::filesystem::path> modelFilesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string ext = it->path().extension().string();
    // Goes through unsigned char because tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".du2" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the sheet repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace hxd::hxview
