// The launcher's help pages: hand-written in data/html/, copied into the run directory as the
// launcher opens them.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/contentgen/generator.h"

namespace hxd::contentgen {

namespace {

const char* const kPages[] = {"page1.htm", "page2.htm", "page3.htm"};

bool copyHelpPages(const GeneratorContext& ctx) {
  bool ok = true;
  for (const char* page : kPages) {
    std::ifstream in(ctx.sourceDir / "data" / "html" / page, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "contentgen: cannot read data/html/%s\n", page);
      ok = false;
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ok = writeOutput(ctx, std::string("gamedata\\html\\") + page, text.str()) && ok;
  }
  return ok;
}

GeneratorRegistration helpPart("help-pages", copyHelpPages);

}  // namespace

}  // namespace hxd::contentgen
