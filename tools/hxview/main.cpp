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
#include "tools/hxview/model_views.h"

using namespace hxd;
using namespace hxd::hxview;

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: hxview [options] MODEL.du2 OUT.png\n"
               "       hxview [options] --sheet DIR OUT.png\n"
               "options:\n"
               "  --size N        pixels per view (default 256; sheets 192)\n"
               "  --angle DEG     heading of the angled view about the vertical axis (default 35)\n"
               "  --elevation DEG height of the angled view above the ground plane (default 30)\n"
               "  --frame N       show texture frame N of a frame-animated model\n"
               "  --columns N     cards per row of a sheet (default 4)\n"
               "  --flat          every face lit as facing the light (normal 0,0,1)\n"
               "  --fog           keep the game's fog (300..800 units from the viewer)\n");
}

bool number(const char* s, double& out) {
  char* end = nullptr;
  out = std::strtod(s, &end);
  return end && end != s && *end == 0;
}

}  // namespace

int main(int argc, char** argv) {
  ViewOptions opt;
  bool sheet = false, sizeGiven = false;
  int columns = 4;
  std::string positional[2];
  int npos = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](double& v) {
      if (i + 1 >= argc || !number(argv[i + 1], v)) {
        std::fprintf(stderr, "hxview: %s needs a number\n", a.c_str());
        std::exit(1);
      }
      ++i;
    };
    double v = 0;
    if (a == "--sheet") {
      sheet = true;
    } else if (a == "--size") {
      value(v);
      opt.size = int(v);
      sizeGiven = true;
    } else if (a == "--angle") {
      value(v);
      opt.azimuth = float(v);
    } else if (a == "--elevation") {
      value(v);
      opt.elevation = float(v);
    } else if (a == "--frame") {
      value(v);
      opt.frame = int(v);
    } else if (a == "--columns") {
      value(v);
      columns = int(v);
    } else if (a == "--flat") {
      opt.fileNormals = false;
    } else if (a == "--fog") {
      opt.fog = true;
    } else if (a == "-h" || a == "--help") {
      usage();
      return 0;
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "hxview: unknown option %s\n", a.c_str());
      usage();
      return 1;
    } else if (npos < 2) {
      positional[npos++] = a;
    } else {
      usage();
      return 1;
    }
  }
  if (npos != 2) {
    usage();
    return 1;
  }
  if (!sizeGiven && sheet) opt.size = 192;
  if (opt.size < 16 || opt.size > 2048 || columns < 1) {
    std::fprintf(stderr, "hxview: size must be 16..2048 and columns at least 1\n");
    return 1;
  }

  ModelRenderer renderer(opt.size);
  if (!renderer.valid()) {
    std::fprintf(stderr, "hxview: no GL context: %s\n", renderer.error().c_str());
    return 3;
  }

  std::vector<std::filesystem::path> files;
  if (sheet) {
    files = modelFilesIn(positional[0]);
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
    if (!loadGameObjFile(f.string(), d, &why)) {
      ++unreadable;
      std::printf("%-24s UNREADABLE: %s\n", name.c_str(), why.c_str());
      cards.push_back(modelCard(renderer, name, nullptr, "unreadable: " + why, opt));
      continue;
    }
    std::printf("%-24s %s\n", name.c_str(), statsLine(d).c_str());
    cards.push_back(modelCard(renderer, name, &d, "", opt));
  }
  Picture out = sheet ? contactSheet(cards, columns) : cards.front();
  if (!out.savePng(positional[1])) {
    std::fprintf(stderr, "hxview: cannot write %s\n", positional[1].c_str());
    return 2;
  }
  std::printf("wrote %s (%dx%d)\n", positional[1].c_str(), out.width, out.height);
  return unreadable ? 2 : 0;
}
