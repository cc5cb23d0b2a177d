#pragma once
// The assets layer's one way of telling the user about a file it cannot do without, and of
// reporting files it can go on without.
#include <string_view>

namespace hxd {

// Shows a modal box (exclamation icon, no owner) and ends the process with `exitCode`.
[[noreturn]] void fatalExit(std::string_view caption, std::string_view text, int exitCode);

// Shows a modal box (exclamation icon, no owner); the caller goes on.
void reportError(std::string_view caption, std::string_view text);

// Tools and tests that must not block on a box route the reports here instead (null restores
// the box). The text still goes to standard error.
using AssetReportHook = void (*)(std::string_view caption, std::string_view text);
void setAssetReportHook(AssetReportHook hook);

}  // namespace hxd
