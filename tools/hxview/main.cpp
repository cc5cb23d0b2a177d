// hxview: renders du2 models into PNG pictures, headless.
//
//   hxview model.du2 out.png            one model: top view and angled view, labelled
//   hxview --sheet dir out.png          every model of a folder as a contact sheet
//
// Options: --size N (pixels per view), --angle DEG, --elevation DEG, --frame N, --columns N,
//          --flat (light every face as facing the light), --fog (keep the game's fog).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/du2_file.h"
#include "common/command_line.h"
#include "tools/hxview/model_views.h"

using namespace hxd;
using namespace hxd::hxview;

namespace {

constexpr const char* kUsage =
    "usage: hxview [options] MODEL.du2 OUT.png\n"
    "       hxview [options] --sheet DIR OUT.png\n"
    "options:\n"
    "  --size N        pixels per view, 16..2048 (default 256; sheets 192)\n"
    "  --angle DEG     heading of the angled view about the vertical axis (default 35)\n"
    "  --elevation DEG height of the angled view above the ground plane (default 30)\n"
    "  --frame N       show texture frame N of a frame-animated model\n"
    "  --columns N     cards per row of a sheet (default 4)\n"
    "  --flat          every face lit as facing the light (normal 0,0,1)\n"
    "  --fog           keep the game's fog (300..800 units from the viewer)\n"
    "  --help          this text\n";

}  // namespace

// The exit status is 0 when every model was read and the picture was written, 2 for an unreadable
// model, a folder without models or an unwritable output, and 3 without a GL context.
int main(int argc, char** argv) {
  ViewOptions opt;
  bool sheet = false, sizeGiven = false;
  int columns = 4;
  std::string positional[2];
  int npos = 0;
  cli::Arguments args(argc, argv, "hxview", kUsage);
  while (args.next()) {
    const std::string_view a = args.current();
    if (a == "--sheet") {
      sheet = true;
    } else if (a == "--size") {
      opt.size = int(args.intValue(16, 2048));
      sizeGiven = true;
    } else if (a == "--angle") {
      opt.azimuth = float(args.numberValue());
    } else if (a == "--elevation") {
      opt.elevation = float(args.numberValue());
    } else if (a == "--frame") {
      // -1 is accepted because it is also the default, meaning that no frame was asked for.
      opt.frame = int(args.intValue(-1, 1 << 20));
    } else if (a == "--columns") {
      columns = int(args.intValue(1, 1 << 10));
    } else if (a == "--flat") {
      opt.fileNormals = false;
    } else if (a == "--fog") {
      opt.fog = true;
    } else if (!args.isOption() && npos < 2) {
      // The first argument that is not an option is the model or folder, the second the output
      // picture; a third falls through to the rejection below.
      positional[npos++] = a;
    } else {
      args.rejectCurrent();
    }
  }
  if (npos != 2) args.reject("wants a model (or --sheet and a folder) and an output picture");
  // Decided after the loop so that --size and --sheet work in either order, and an explicit size
  // wins over the sheet default.
  if (!sizeGiven && sheet) opt.size = 192;

  // The GL surface gets its fixed size here, so opt.size must be final by now: the cards are laid
  // out from opt.size, while the rendered views have the renderer's size.
  ModelRenderer renderer(opt.size);
  if (!renderer.valid()) {
    std::fprintf(stderr, "hxview: no GL context: %s\n", renderer.error().c_str());
    return 3;
  }

  std::vector<std::filesystem::path> files;
  if (sheet) {
    files = modelFilesIn(positional[0]);
    // A folder that cannot be opened also ends here, since modelFilesIn returns an empty list for
    // it.
    if (files.empty()) {
      std::fprintf(stderr, "hxview: no .du2 files in %s\n", positional[0].c_str());
      return 2;
    }
  } else {
    files.push_back(positional[0]);
  }

  std::vector<Picture> cards;
  int unreadable = 0;
  for (const auto& f : files) {
    GameObjData d;
    std::string why;
    std::string name = f.filename().string();
    // A bad file does not stop the run. It gets a card showing the reason, the picture is still
    // written, and only the exit status at the end reports it.
    if (!loadGameObjFile(f.string(), d, &why)) {
      ++unreadable;
      std::printf("%-24s UNREADABLE: %s\n", name.c_str(), why.c_str());
      cards.push_back(modelCard(renderer, name, nullptr, "unreadable: " + why, opt));
      continue;
    }
    std::printf("%-24s %s\n", name.c_str(), statsLine(d).c_str());
    cards.push_back(modelCard(renderer, name, &d, "", opt));
  }
  // Without --sheet exactly one file was queued, and each file adds one card whether it loads or
  // not, so front() is valid.
  Picture out = sheet ? contactSheet(cards, columns) : cards.front();
  if (!out.savePng(positional[1])) {
    std::fprintf(stderr, "hxview: cannot write %s\n", positional[1].c_str());
    return 2;
  }
  std::printf("wrote %s (%dx%d)\n", positional[1].c_str(), out.width, out.height);
  return unreadable ? 2 : 0;
}
