#pragma once
// Which keys and pad buttons do what: every action of the game bound to keys by their place on
// the keyboard (the same key on every layout) and to pad buttons, kept in the options file as
// bind.<action> = key:<position name> ... pad:<button name> ...
// With no options file the bindings are the game's own keys, plus W, A, S, D for steering.
#include <cstdint>
#include <string>
#include <string_view>

namespace hxd {

class OptionsFile;

enum Action : int {
  kActionUp,
  kActionDown,
  kActionLeft,
  kActionRight,
  kActionFire,
  kActionBomb,
  kActionRadar,
  kActionMenu,
  kActionCameraNear,
  kActionCameraMiddle,
  kActionCameraFar,
  kActionFrameRate,
  kActionPause,
  kActionCount
};

struct ActionInfo {
  const char* key;       // the option's name after "bind.": "fire"
  const char* label;     // as the options page shows it
  const char* defaults;  // the option's value when the file has none
};
const ActionInfo& actionInfo(int action);

struct Binding {
  enum Kind : uint8_t { None, Key, Pad };
  Kind kind = None;
  int16_t code = 0;  // a key position (platform/keys.h) or a PadButton
  bool operator==(const Binding&) const = default;
};

constexpr int kMaxBindingsPerAction = 6;

// "key:LeftCtrl pad:A" and back. Words that name nothing are skipped; false when none was read
// from a non-empty text (the option is then left at its default).
bool parseBindings(std::string_view text, Binding (&out)[kMaxBindingsPerAction], int& count);
std::string formatBindings(const Binding* list, int count);
// The player's names: the key as the keyboard layout calls it, "Pad A" for a button.
std::string bindingLabel(const Binding& b);

class InputBindings {
 public:
  InputBindings() { setDefaults(); }
  void setDefaults();
  // Each bind.<action> the options hold and that names something replaces that action's
  // defaults.
  void load(const OptionsFile& options);
  // Writes bind.<action> for every action that differs from its default (and for those the
  // options already hold).
  void store(OptionsFile& options) const;

  // Bit masks of the actions (1 << Action) the key position or pad button is bound to.
  uint32_t actionsForKey(int position) const;
  uint32_t actionsForPadButton(int button) const;
  // Pad buttons (bits by PadButton) bound to the action.
  uint32_t padButtonsFor(int action) const;

  // Binds `b` to `action` in place of that action's bindings of the same kind, and takes it
  // from every other action, so that one key never does two things.
  void rebind(int action, const Binding& b);
  std::string describe(int action) const;  // the labels, comma separated

  Binding list[kActionCount][kMaxBindingsPerAction];
  int count[kActionCount] = {};
};

extern InputBindings inputBindings;

// The options page asks for the next key or pad button; the window procedure hands it over
// instead of acting on it. Esc cancels.
struct BindingCapture {
  bool waiting = false;
  bool cancelled = false;
  bool taken = false;
  Binding got;
};
extern BindingCapture bindingCapture;

}  // namespace hxd
