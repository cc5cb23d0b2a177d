/*
 * Turns an item number into one of five kinds of row (volume, choice, frame cap, key binding, way
 * back) by comparing it with the range limits below, and shows or changes what stands there.
 * Values are read from the options each time; the page itself remembers only which action is being
 * bound. A binding takes several frames: choose() starts the wait in the shared bindingCapture,
 * the caught key is put there from outside, and takeCapture() passes it to inputBindings. Choosing
 * the way back calls save(), which moves the bindings into the options before writing them.
 */
#include "frontend/options_page.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "audio/snd_class.h"
#include "common/options_file.h"
#include "frontend/front_end.h"
#include "frontend/input_bindings.h"

namespace hxd {

OptionsPage optionsPage;

namespace {

// An option with a few values, selected round in turn. The first value is the default.
struct Choice {
  const char* key;
  const char* label;
  // Must not be empty: values[0] is the fallback and the steps divide by the size.
  std::vector<std::string_view> values;
};

// clang-format off
const Choice kChoices[] = {
    {"window.on-focus-loss",   "On focus loss",  {"minimise", "pause"}},
    {"game.difficulty",        "Difficulty",     {"classic", "modern"}},
    {"comfort.skip-sequences", "Skip scenes",    {"off", "on"}},
    {"comfort.diagonal-fire",  "Diagonal fire",  {"off", "on"}},
    {"display.aspect",         "Aspect",         {"keep-4:3", "widescreen"}},
    {"display.vsync",          "Vsync",          {"on", "off"}},
};
// clang-format on
constexpr int kChoiceCount = int(sizeof kChoices / sizeof kChoices[0]);
constexpr const char* kFrameCapKey = "display.frame-cap";
// Must stay in ascending order with 0, no cap, at the front; choose() and adjust() search it from
// the low end.
constexpr int kFrameCaps[] = {0, 30, 50, 60, 75, 120, 144, 240};
constexpr int kVolumeStep = 10;

// The list: two volumes, the choices, the frame cap, every action, the way back.
constexpr int32_t kFirstVolume = 1;
// With six choices the items are 1 and 2 for the volumes, 3 to 8 for the choices, 9 for the frame
// cap and 10 for the first action. A new choice moves the later rows by itself; a new volume also
// needs volumeKey() and lines() changed.
constexpr int32_t kFirstChoice = kFirstVolume + 2;
constexpr int32_t kFrameCapItem = kFirstChoice + kChoiceCount;
constexpr int32_t kFirstAction = kFrameCapItem + 1;
constexpr int32_t kBackItem = kFirstAction + kActionCount;

constexpr int kVisibleItems = 7;
constexpr float kTitleY = 108, kFirstY = 70, kRowStep = 36;
constexpr size_t kMaxValueChars = 17;

const char* volumeKey(int32_t item) {
  return item == kFirstVolume ? kOptionMusicVolume : kOptionEffectsVolume;
}

// Cuts a long value to 17 characters in all: one of 20 keeps its first 15 and gets two dots.
std::string shortened(std::string s) {
  if (s.size() > kMaxValueChars) s = s.substr(0, kMaxValueChars - 2) + "..";
  return s;
}

}  // namespace

int32_t OptionsPage::itemCount() const { return kBackItem; }

bool OptionsPage::waitingForKey() const { return bindingCapture.waiting; }

void OptionsPage::lines(int32_t item, MenuLines& out) const {
  const OptionsFile& o = options ? *options : gOptions;
  out = MenuLines{};
  out.topToBottom = true;
  MenuLines::Line& title = out.lines[out.count++];
  title.y = kTitleY;
  std::snprintf(title.text, sizeof title.text, "(Options)");
  // Puts the item in the middle of the seven rows, then holds the window inside the list: item 6
  // shows 3 to 9, item 2 would start at -1 and shows 1 to 7. The start is limited last, so it can
  // never fall below 1.
  int32_t first = item - kVisibleItems / 2;
  if (first > kBackItem - kVisibleItems + 1) first = kBackItem - kVisibleItems + 1;
  if (first < 1) first = 1;
  for (int32_t i = first; i < first + kVisibleItems && i <= kBackItem; ++i) {
    std::string label, value;
    if (i < kFirstChoice) {
      label = i == kFirstVolume ? "Music volume" : "Effects volume";
      value =
          std::to_string(o.getInt(volumeKey(i), kVolumeFullPercent, 0, kVolumeFullPercent)) + "%";
    } else if (i < kFrameCapItem) {
      const Choice& c = kChoices[i - kFirstChoice];
      label = c.label;
      value = std::string(o.getChoice(c.key, c.values, c.values[0]));
    } else if (i == kFrameCapItem) {
      label = "Frame cap";
      const int cap = o.getInt(kFrameCapKey, 0, 0, 1000);
      value = cap == 0 ? "none" : std::to_string(cap);
    } else if (i < kBackItem) {
      const int a = i - kFirstAction;
      label = actionInfo(a).label;
      // Only the row of the action being bound shows the prompt.
      value = bindingCapture.waiting && captureAction_ == a ? "press a key / Esc"
                                                            : inputBindings.describe(a);
    } else {
      label = "Go Back";
    }
    const std::string text = value.empty() ? label : label + ": " + shortened(value);
    MenuLines::Line& l = out.lines[out.count];
    l.y = kFirstY - kRowStep * float(i - first);
    if (i == item) out.highlighted = out.count;
    std::snprintf(l.text, sizeof l.text, i == item ? "[(%s)]" : "*(%s)*", text.c_str());
    ++out.count;
  }
}

bool OptionsPage::choose(int32_t item) {
  OptionsFile& o = options ? *options : gOptions;
  if (item < kFirstChoice) {
    const int v = o.getInt(volumeKey(item), kVolumeFullPercent, 0, kVolumeFullPercent);
    o.setInt(volumeKey(item), v >= kVolumeFullPercent ? 0 : v + kVolumeStep);
    sndClass.applyVolumes(o);
  } else if (item < kFrameCapItem) {
    const Choice& c = kChoices[item - kFirstChoice];
    const std::string_view now = o.getChoice(c.key, c.values, c.values[0]);
    // The remainder brings the last value round to the first: with two values, index 1 gives 2 % 2
    // = 0.
    size_t k = 0;
    while (k < c.values.size() && c.values[k] != now) ++k;
    o.set(c.key, c.values[(k + 1) % c.values.size()]);
  } else if (item == kFrameCapItem) {
    const int cap = o.getInt(kFrameCapKey, 0, 0, 1000);
    // Stays at no cap when no listed cap is larger: 60 goes to 75, an unlisted 100 to 120, and 240
    // to none.
    int next = kFrameCaps[0];
    for (int c : kFrameCaps)
      if (c > cap) {
        next = c;
        break;
      }
    o.setInt(kFrameCapKey, next);
  } else if (item < kBackItem) {
    captureAction_ = item - kFirstAction;
    // Starts from a fresh capture, so that a key left from an earlier one is not taken for this
    // action.
    bindingCapture = BindingCapture{};
    bindingCapture.waiting = true;
  } else {
    save();
    return true;
  }
  return false;
}

// Only the sign of the direction counts, and 0 steps up. Action rows and the way back do nothing
// here.
void OptionsPage::adjust(int32_t item, int32_t direction) {
  OptionsFile& o = options ? *options : gOptions;
  const int step = direction < 0 ? -1 : 1;
  if (item < kFirstChoice) {
    const int v = o.getInt(volumeKey(item), kVolumeFullPercent, 0, kVolumeFullPercent);
    const int next = std::clamp(v + step * kVolumeStep, 0, kVolumeFullPercent);
    if (next != v) o.setInt(volumeKey(item), next);
    sndClass.applyVolumes(o);
  } else if (item < kFrameCapItem) {
    const Choice& c = kChoices[item - kFirstChoice];
    const std::string_view now = o.getChoice(c.key, c.values, c.values[0]);
    size_t k = 0;
    while (k < c.values.size() && c.values[k] != now) ++k;
    const size_t n = c.values.size();
    // Adding n before the step keeps the unsigned sum from ending below zero: index 0 of 2, one
    // down, gives 0 + 2 - 1 = 1.
    o.set(c.key, c.values[(k % n + n + size_t(step)) % n]);
  } else if (item == kFrameCapItem) {
    const int cap = o.getInt(kFrameCapKey, 0, 0, 1000);
    constexpr int n = int(sizeof kFrameCaps / sizeof kFrameCaps[0]);
    // The nearest listed cap in the direction asked, round past the ends.
    int k = 0;
    while (k < n && kFrameCaps[k] < cap) ++k;
    // k is the first listed cap not below the current one. From an unlisted 100 it points at 120,
    // so up takes it as it is and down takes 75 before it.
    if (step > 0) k = (k < n && kFrameCaps[k] == cap) ? k + 1 : k;
    else k = k - 1;
    // Brings -1 round to the last entry and n to the first: down from no cap gives 240, up from
    // 240 gives no cap.
    o.setInt(kFrameCapKey, kFrameCaps[(k % n + n) % n]);
  }
}

void OptionsPage::takeCapture() {
  // The rebinding must come before the reset below, which wipes the caught key. A cancelled
  // capture skips it and leaves the binding as it was.
  if (bindingCapture.taken && captureAction_ >= 0)
    inputBindings.rebind(captureAction_, bindingCapture.got);
  if (bindingCapture.taken || bindingCapture.cancelled) {
    bindingCapture = BindingCapture{};
    captureAction_ = -1;
  }
}

void OptionsPage::save() {
  OptionsFile& o = options ? *options : gOptions;
  // Stored first, so that changed() also sees new bindings.
  inputBindings.store(o);
  if (o.changed()) saveOptions(o, base);
}

}  // namespace hxd
