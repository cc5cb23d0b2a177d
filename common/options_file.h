#pragma once
// The player's options beyond the four of gsetup.sgs and the video record of vsetup.dat: one text
// file, gamedata\options.cfg, which the path lookup keeps with the settings
// ($XDG_CONFIG_HOME/hexadrome/options.cfg installed, gamedata/options.cfg in a run directory).
//
// Format, version 1 (UTF-8 text, at most kOptionsFileMaxBytes):
//   # comment lines start with '#'; blank lines are allowed
//   version = 1
//   display.aspect = keep-4:3
//   bind.fire = key:LeftCtrl key:RightCtrl pad:A
// One "key = value" per line. A key is made of lower-case letters, digits and '.', '_', '-'; the
// value is the rest of the line with the spaces around it trimmed (it may be empty). A key seen
// twice keeps its last value. A file of a newer version is read for the keys this game knows.
//
// Each part of the game that has options defines its keys and their defaults next to the code that
// uses them and reads them through the typed getters, so a missing or unknown value is always the
// default. Lines this game does not know, comments and the order of lines survive a rewrite, so
// options of a newer game are not lost by starting an older one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hxd {

constexpr const char* kOptionsFile = "gamedata\\options.cfg";
constexpr int kOptionsVersion = 1;
constexpr size_t kOptionsFileMaxBytes = 64 * 1024;

class OptionsFile {
 public:
  // Reads `text`; false (with "line N: reason" in `why`) for a damaged file, which then leaves the
  // options empty, so every getter gives its default.
  bool parse(std::string_view text, std::string* why = nullptr);
  // The text of the options: the lines read, changed values in place, new keys at the end.
  std::string format() const;

  bool has(std::string_view key) const;
  std::string_view get(std::string_view key, std::string_view fallback = {}) const;
  // A whole number in [lo, hi]; anything else (missing, not a number, out of range) gives
  // `fallback`.
  int getInt(std::string_view key, int fallback, int lo, int hi) const;
  // "on"/"off", "yes"/"no", "true"/"false", "1"/"0"; anything else gives `fallback`.
  bool getBool(std::string_view key, bool fallback) const;
  // One of `choices` (exact spelling); anything else gives `fallback`.
  std::string_view getChoice(std::string_view key, const std::vector<std::string_view>& choices,
                             std::string_view fallback) const;

  // Values must be one line; a line break in `value` ends it there.
  void set(std::string_view key, std::string_view value);
  void setInt(std::string_view key, int value);
  void setBool(std::string_view key, bool value);
  void clear();

  // Set when a setter changed a value since the last parse or markSaved.
  bool changed() const { return changed_; }
  void markSaved() { changed_ = false; }

  // Set by loadOptions when the file exists but could not be read: saving over it could lose
  // what the player has there.
  bool saveBlocked() const { return saveBlocked_; }
  void setSaveBlocked(bool blocked) { saveBlocked_ = blocked; }

 private:
  struct Line {
    std::string key;  // empty for a comment or blank line
    std::string value;
    std::string text;  // the line as read, for comments and blank lines
  };
  const Line* find(std::string_view key) const;
  std::vector<Line> lines_;
  bool changed_ = false;
  bool saveBlocked_ = false;
};

// The game's one set of options, loaded by the shell (or the launcher) at the start.
extern OptionsFile gOptions;

enum class OptionsLoad { Read, Missing, Damaged, Unreadable };

// Reads the options file through the path lookup (or below `base`). Missing: empty options, the
// defaults. Damaged: empty options, the reason on stderr, and the damaged file's bytes kept aside
// as options.cfg.damaged so nothing the player wrote is lost when the defaults are saved over it.
// Unreadable (permission, a folder in its place, ...): empty options, the reason on stderr; the
// file is left as it is.
OptionsLoad loadOptions(OptionsFile& options, const std::filesystem::path& base = {});

// Writes the options whole through the crash-safe writer. False with "PATH: reason" on stderr.
// Refuses to write over a file loadOptions found unreadable.
bool saveOptions(OptionsFile& options, const std::filesystem::path& base = {});

}  // namespace hxd
