/*
 * Translates between the words of the options file and the binding lists, and answers which
 * actions a key or pad button triggers. Loading lays parsed options over the defaults, lookups
 * turn the lists into bit masks, and storing formats the lists back into text. In each action's
 * list the bindings in use sit at the front and the count says how many there are; code that edits
 * a list must keep both in step.
 */
#include "frontend/input_bindings.h"

#include <cstdio>

#include "common/options_file.h"
#include "platform/joystick.h"
#include "platform/keys.h"

namespace hxd {

InputBindings inputBindings;
BindingCapture bindingCapture;

namespace {

// clang-format off
constexpr ActionInfo kActions[kActionCount] = {
    {"up",            "Steer up",      "key:Up key:W"},
    {"down",          "Steer down",    "key:Down key:S"},
    {"left",          "Steer left",    "key:Left key:A"},
    {"right",         "Steer right",   "key:Right key:D"},
    {"fire",          "Fire",          "key:LeftCtrl key:RightCtrl pad:A"},
    {"bomb",          "Smart bomb",    "key:Space pad:B"},
    {"radar",         "Radar",         "key:LeftShift key:RightShift pad:Y"},
    {"menu",          "Menu",          "key:Escape pad:Back"},
    {"camera-near",   "Camera near",   "key:F1"},
    {"camera-middle", "Camera middle", "key:F2"},
    {"camera-far",    "Camera far",    "key:F3"},
    {"frame-rate",    "Frame rate",    "key:F12"},
    {"pause",         "Pause",         "key:P key:Pause pad:Start"},
};
// clang-format on

std::string optionKey(int action) { return std::string("bind.") + kActions[action].key; }

// Leaves `b` untouched when it returns false. Position 0 is no key, whereas button 0 is a valid
// pad button, hence the different tests.
bool parseWord(std::string_view w, Binding& b) {
  if (w.starts_with("key:")) {
    const int p = keyPositionFromName(w.substr(4));
    if (p <= 0) return false;
    b = {Binding::Key, int16_t(p)};
    return true;
  }
  if (w.starts_with("pad:")) {
    const std::string_view n = w.substr(4);
    const int button = padButtonFromName(n.data(), n.size());
    if (button < 0) return false;
    b = {Binding::Pad, int16_t(button)};
    return true;
  }
  return false;
}

}  // namespace

const ActionInfo& actionInfo(int action) { return kActions[action]; }

// Splits at spaces and tabs and keeps the order of the words. "key:Up bogus key:Up" gives one
// binding and true; "bogus" alone gives none and false.
bool parseBindings(std::string_view text, Binding (&out)[kMaxBindingsPerAction], int& count) {
  count = 0;
  bool anyWord = false;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
    if (j > i) {
      anyWord = true;
      Binding b;
      bool seen = false;
      if (parseWord(text.substr(i, j - i), b)) {
        for (int k = 0; k < count; ++k) seen = seen || out[k] == b;
        // Repeats and words past the sixth binding are passed over without making the parse fail.
        if (!seen && count < kMaxBindingsPerAction) out[count++] = b;
      }
    }
    i = j;
  }
  // An empty value is a choice too: the action is bound to nothing.
  return !anyWord || count > 0;
}

// An empty list gives an empty text, which parseBindings reads back as an action bound to nothing,
// so that choice survives saving and loading.
std::string formatBindings(const Binding* list, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    const Binding& b = list[i];
    if (b.kind == Binding::None) continue;
    if (!s.empty()) s += ' ';
    s += b.kind == Binding::Key ? "key:" + keyPositionName(b.code)
                                : std::string("pad:") + padButtonName(b.code);
  }
  return s;
}

std::string bindingLabel(const Binding& b) {
  if (b.kind == Binding::Key) return keyPositionLabel(b.code);
  if (b.kind == Binding::Pad) return std::string("Pad ") + padButtonName(b.code);
  return {};
}

void InputBindings::setDefaults() {
  for (int a = 0; a < kActionCount; ++a) parseBindings(kActions[a].defaults, list[a], count[a]);
}

// Starts from the defaults, so loading again also undoes earlier changes that the options do not
// hold.
void InputBindings::load(const OptionsFile& options) {
  setDefaults();
  for (int a = 0; a < kActionCount; ++a) {
    const std::string key = optionKey(a);
    if (!options.has(key)) continue;
    // Parsed into a separate list because parseBindings resets its count at once; a bad value
    // would otherwise wipe the default.
    Binding got[kMaxBindingsPerAction];
    int n = 0;
    if (!parseBindings(options.get(key), got, n)) {
      std::fprintf(stderr, "%s: no key or pad button named there, the default stays\n",
                   key.c_str());
      continue;
    }
    // Copies all six slots, so those past the count become None instead of keeping leftover
    // defaults.
    for (int i = 0; i < kMaxBindingsPerAction; ++i) list[a][i] = got[i];
    count[a] = n;
  }
}

void InputBindings::store(OptionsFile& options) const {
  for (int a = 0; a < kActionCount; ++a) {
    const std::string key = optionKey(a);
    const std::string value = formatBindings(list[a], count[a]);
    Binding def[kMaxBindingsPerAction];
    int n = 0;
    parseBindings(kActions[a].defaults, def, n);
    // An option already present is rewritten when its text differs, even if the player is back at
    // the default; an absent one is added only when it differs from the default. The default is
    // parsed and formatted first so that both sides are spelled the same way.
    if (options.has(key) ? options.get(key) != value : value != formatBindings(def, n))
      options.set(key, value);
  }
}

// Several actions may share a key through the options file, so this gathers them all. Left Ctrl by
// default gives 1 << kActionFire, which is 16.
uint32_t InputBindings::actionsForKey(int position) const {
  uint32_t mask = 0;
  if (position <= 0) return 0;
  for (int a = 0; a < kActionCount; ++a)
    for (int i = 0; i < count[a]; ++i)
      if (list[a][i].kind == Binding::Key && list[a][i].code == position) mask |= 1u << a;
  return mask;
}

uint32_t InputBindings::actionsForPadButton(int button) const {
  uint32_t mask = 0;
  for (int a = 0; a < kActionCount; ++a)
    for (int i = 0; i < count[a]; ++i)
      if (list[a][i].kind == Binding::Pad && list[a][i].code == button) mask |= 1u << a;
  return mask;
}

// The reverse lookup: the bits here are button codes, not actions.
uint32_t InputBindings::padButtonsFor(int action) const {
  uint32_t bits = 0;
  for (int i = 0; i < count[action]; ++i)
    if (list[action][i].kind == Binding::Pad) bits |= 1u << list[action][i].code;
  return bits;
}

// Binding Space to Fire by default takes it from Smart bomb, which keeps pad B, and drops both
// Ctrl keys from Fire, which ends as Space, pad A.
void InputBindings::rebind(int action, const Binding& b) {
  for (int a = 0; a < kActionCount; ++a) {
    int kept = 0;
    for (int i = 0; i < count[a]; ++i) {
      const Binding& x = list[a][i];
      const bool drop = x == b || (a == action && x.kind == b.kind);
      // Packs the survivors to the front in place; `kept` never passes `i`, so no entry is
      // overwritten before it has been looked at.
      if (!drop) list[a][kept++] = x;
    }
    // Clears the freed slots so that no dropped binding lingers past the count.
    for (int i = kept; i < kMaxBindingsPerAction; ++i) list[a][i] = Binding{};
    count[a] = kept;
  }
  // The new one first: it is what the player just chose.
  if (count[action] == kMaxBindingsPerAction) --count[action];
  // Shifts from the end backwards, so each entry is copied before its slot is overwritten. A list
  // still full, such as six pad buttons when a key is added, has just lost its last entry to make
  // room.
  for (int i = count[action]; i > 0; --i) list[action][i] = list[action][i - 1];
  list[action][0] = b;
  ++count[action];
}

std::string InputBindings::describe(int action) const {
  std::string s;
  for (int i = 0; i < count[action]; ++i) {
    if (!s.empty()) s += ", ";
    s += bindingLabel(list[action][i]);
  }
  return s.empty() ? "none" : s;
}

}  // namespace hxd
