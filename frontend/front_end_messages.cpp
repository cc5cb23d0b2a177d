/*
 * Reports menu errors in a message box or, while a hook is set, on stderr and to the hook, and for
 * fatal ones ends the process afterwards.
 */
#include "frontend/front_end_messages.h"

#include <cstdio>

#include "common/process_values.h"
#include "platform/app.h"
#include "platform/message_box.h"

namespace hxd {
namespace {
FrontEndMessageHook gHook = nullptr;
}

void setFrontEndMessageHook(FrontEndMessageHook hook) { gHook = hook; }

void frontEndMessage(std::string_view text, bool ownedByMainWindow) {
  if (gHook) {
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "Error: %.*s\n", int(text.size()), text.data());
    gHook(text, ownedByMainWindow);
    return;
  }
  showMessageBox(text, "Error", MessageButtons::Ok, MessageIcon::Exclamation,
                 ownedByMainWindow ? mainWindow : nullptr);
}

void frontEndFatal(std::string_view text, bool ownedByMainWindow, int exitCode) {
  frontEndMessage(text, ownedByMainWindow);
  exitProcess(exitCode);
}

}  // namespace hxd
