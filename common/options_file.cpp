/*
 * Parses options text into an ordered list of lines, answers typed lookups from it and formats it
 * back, keeping comments and unknown keys. loadOptions clears the state, reads the file with a
 * size bound and hands the text to parse. Setters then edit the list and raise the changed flag,
 * which saveOptions lowers once the file is written. A load that finds the file unreadable, or
 * cannot copy a damaged one, blocks later saves.
 */
#include "common/options_file.h"

#include <charconv>
#include <cstdio>

#include "common/file_read.h"
#include "common/path_lookup.h"
#include "common/whole_file.h"

namespace hxd {

OptionsFile gOptions;

namespace {

std::string_view trim(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  size_t e = s.size();
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool validKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// A line break inside a value would be read back as a separate line, so "a\nb" is stored as "a".
std::string firstLine(std::string_view value) {
  size_t end = value.find_first_of("\r\n");
  return std::string(trim(value.substr(0, end)));
}

}  // namespace

bool OptionsFile::parse(std::string_view text, std::string* why) {
  lines_.clear();
  changed_ = false;
  // Lines taken before the bad one are dropped too, so no half-read set of options remains.
  auto fail = [&](int lineNo, const char* reason) {
    lines_.clear();
    if (why) *why = "line " + std::to_string(lineNo) + ": " + reason;
    return false;
  };
  if (text.find('\0') != std::string_view::npos) return fail(1, "not a text file");
  bool sawVersion = false;
  int lineNo = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    // For a last line without a line break, pos becomes size + 1 and the loop ends. A closing line
    // break adds no blank line, so repeated loads and saves don't grow the file.
    pos = end + 1;
    ++lineNo;
    std::string_view t = trim(raw);
    if (t.empty() || t.front() == '#') {
      lines_.push_back({{}, {}, std::string(trim(raw.substr(0, raw.find('\r'))))});
      continue;
    }
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return fail(lineNo, "expected \"key = value\"");
    std::string_view key = trim(t.substr(0, eq));
    if (!validKey(key)) return fail(lineNo, "not a valid key");
    std::string_view value = trim(t.substr(eq + 1));
    // Only the first setting is tested. from_chars must use up the whole value, so "1x" is
    // refused, while 2 passes as a newer version.
    if (!sawVersion) {
      int v = 0;
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      if (key != "version" || ec != std::errc() || p != value.data() + value.size() || v < 1)
        return fail(lineNo, "the first setting must be \"version = N\"");
      sawVersion = true;
    }
    lines_.push_back({std::string(key), std::string(value), {}});
  }
  if (!sawVersion && !lines_.empty()) {
    bool onlyComments = true;
    for (const Line& l : lines_) onlyComments = onlyComments && l.key.empty();
    if (!onlyComments) return fail(lineNo, "no version line");
  }
  return true;
}

std::string OptionsFile::format() const {
  std::string out;
  // Options built from no file, or from comments alone, have no version line; without one, parse
  // would refuse the saved text at its first setting.
  bool hasVersion = has("version");
  if (!hasVersion) {
    out += "# Hexadrome options; see the manual page hexadrome(6). Unknown keys are kept.\n";
    out += "version = " + std::to_string(kOptionsVersion) + "\n";
  }
  for (const Line& l : lines_) {
    if (l.key.empty()) {
      out += l.text;
    } else {
      out += l.key;
      out += " = ";
      out += l.value;
    }
    out += '\n';
  }
  return out;
}

// Runs to the end instead of stopping at the first match, so that a repeated key gives its last
// value. The pointer goes into lines_ and holds only until that list changes.
const OptionsFile::Line* OptionsFile::find(std::string_view key) const {
  const Line* found = nullptr;
  for (const Line& l : lines_)
    if (!l.key.empty() && l.key == key) found = &l;
  return found;
}

bool OptionsFile::has(std::string_view key) const { return find(key) != nullptr; }

std::string_view OptionsFile::get(std::string_view key, std::string_view fallback) const {
  const Line* l = find(key);
  return l ? std::string_view(l->value) : fallback;
}

int OptionsFile::getInt(std::string_view key, int fallback, int lo, int hi) const {
  const Line* l = find(key);
  if (!l) return fallback;
  int v = 0;
  const char* b = l->value.data();
  const char* e = b + l->value.size();
  auto [p, ec] = std::from_chars(b, e, v);
  // With bounds 0 to 1000, "60" gives 60, while "60fps", "-1" and an empty value give the
  // fallback; nothing is clamped.
  if (ec != std::errc() || p != e || v < lo || v > hi) return fallback;
  return v;
}

bool OptionsFile::getBool(std::string_view key, bool fallback) const {
  const Line* l = find(key);
  if (!l) return fallback;
  const std::string& v = l->value;
  if (v == "on" || v == "yes" || v == "true" || v == "1") return true;
  if (v == "off" || v == "no" || v == "false" || v == "0") return false;
  return fallback;
}

std::string_view OptionsFile::getChoice(std::string_view key,
                                        const std::vector<std::string_view>& choices,
                                        std::string_view fallback) const {
  const Line* l = find(key);
  if (!l) return fallback;
  // Returns the caller's own choice, not the stored text, so the result doesn't depend on the
  // options staying unchanged.
  for (std::string_view c : choices)
    if (l->value == c) return c;
  return fallback;
}

void OptionsFile::set(std::string_view key, std::string_view value) {
  if (!validKey(key)) return;
  std::string v = firstLine(value);
  // Of repeated keys the last is edited, as that is the one find reads.
  Line* last = nullptr;
  for (Line& l : lines_)
    if (l.key == key) last = &l;
  if (last) {
    if (last->value == v) return;
    last->value = v;
  } else {
    lines_.push_back({std::string(key), v, {}});
  }
  changed_ = true;
}

void OptionsFile::setInt(std::string_view key, int value) { set(key, std::to_string(value)); }

void OptionsFile::setBool(std::string_view key, bool value) { set(key, value ? "on" : "off"); }

void OptionsFile::clear() {
  lines_.clear();
  changed_ = false;
  saveBlocked_ = false;
}

OptionsLoad loadOptions(OptionsFile& options, const std::filesystem::path& base) {
  // Unlike parse, clear also lifts the save block, so one set by an earlier load doesn't outlast
  // it.
  options.clear();
  std::filesystem::path path = resolveGamePath(kOptionsFile, base);
  std::string text, why;
  switch (readFileBounded(path, kOptionsFileMaxBytes, text, &why)) {
    case FileReadResult::missing: return OptionsLoad::Missing;
    case FileReadResult::ok: break;
    default:
      std::fprintf(stderr, "%s: %s; the options are the defaults and the file is left as it is\n",
                   path.c_str(), why.c_str());
      options.setSaveBlocked(true);
      return OptionsLoad::Unreadable;
  }
  if (options.parse(text, &why)) return OptionsLoad::Read;
  std::filesystem::path aside = path;
  aside += ".damaged";
  std::string keepWhy;
  // The copy is made before defaults can be saved over the damaged file. If it fails, that file is
  // the only one left, so saving is blocked.
  bool kept = writeWholeFile(aside, text, &keepWhy);
  std::fprintf(stderr, "%s: damaged (%s); the options are the defaults", path.c_str(), why.c_str());
  if (kept) {
    std::fprintf(stderr, ", the damaged file is kept as %s\n", aside.c_str());
  } else {
    std::fprintf(stderr, "; it is left as it is (%s)\n", keepWhy.c_str());
    options.setSaveBlocked(true);
  }
  return OptionsLoad::Damaged;
}

bool saveOptions(OptionsFile& options, const std::filesystem::path& base) {
  std::filesystem::path path = resolveGamePath(kOptionsFile, base);
  if (options.saveBlocked()) {
    std::fprintf(stderr, "%s: not saved, as the file there could not be read\n", path.c_str());
    return false;
  }
  std::string why;
  if (!writeWholeFile(path, options.format(), &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return false;
  }
  // Reached only after a successful write, so a failed save leaves changed() as it was.
  options.markSaved();
  return true;
}

}  // namespace hxd
