/*
 * Sends a report to a modal box or, once a hook is set, to standard error and then the hook. The
 * fatal path makes its report first and only then ends the process.
 */
#include "assets/fatal_report.h"

#include <cstdio>
#include <cstdlib>

#include "platform/app.h"
#include "platform/message_box.h"

namespace hxd {
namespace {
AssetReportHook gHook = nullptr;
}

void setAssetReportHook(AssetReportHook hook) { gHook = hook; }

void reportError(std::string_view caption, std::string_view text) {
  if (!gHook) {
    showMessageBox(text, caption, MessageButtons::Ok, MessageIcon::Exclamation);
    return;
  }
  // A string_view need not end in a null, hence the explicit lengths.
  std::fprintf(stderr, "%.*s: %.*s\n", int(caption.size()), caption.data(), int(text.size()),
               text.data());
  gHook(caption, text);
}

void fatalExit(std::string_view caption, std::string_view text, int exitCode) {
  reportError(caption, text);
  // Through the shell's shutdown, never through the destructors of the globals.
  exitProcess(exitCode);
}

}  // namespace hxd
