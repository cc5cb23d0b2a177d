#include "assets/fatal_report.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace hxd {

// Until the platform's message box is linked in, the text goes to standard error.
void reportError(std::string_view caption, std::string_view text) {
  std::fprintf(stderr, "%.*s: %.*s\n", int(caption.size()), caption.data(), int(text.size()),
               text.data());
}

void fatalExit(std::string_view caption, std::string_view text, int exitCode) {
  reportError(caption, text);
  std::exit(exitCode);
}

}  // namespace hxd
