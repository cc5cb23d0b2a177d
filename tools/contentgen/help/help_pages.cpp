// The launcher's help pages: hand-written in data/html/, copied into the run directory as the
// launcher opens them.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/contentgen/generator.h"

namespace hxd::contentgen {

namespace {

// The pages share one stylesheet, copied beside them.
const char* const kFiles[] = {"page1.htm", "page2.htm", "page3.htm", "help.css"};

bool copyHelpPages(const GeneratorContext& ctx) {
  bool ok = true;
  for (const char* file : kFiles) {
    std::ifstream in(ctx.sourceDir / "data" / "html" / file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "contentgen: cannot read data/html/%s\n", file);
      ok = false;
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ok = writeOutput(ctx, std::string("gamedata\\html\\") + file, text.str()) && ok;
  }
  return ok;
}

GeneratorRegistration helpPart("help-pages", copyHelpPages);

}  // namespace

}  // namespace hxd::contentgen
