/*
 * Checks the table that links keys and pad buttons to game actions, from names and option text to
 * the lookups made with it. Actions come back as bit masks, so one key can stand for several, or
 * for none with 0. Each test builds its own InputBindings, which starts with the defaults, and
 * then loads, stores or rebinds on top of them, so the tests share no state.
 */
#include "frontend/input_bindings.h"

#include <gtest/gtest.h>

#include "common/options_file.h"
#include "platform/joystick.h"
#include "platform/keys.h"

namespace hxd {
namespace {

// An unknown name gives 0, so 0 is never the position of a named key.
int key(const char* name) { return keyPositionFromName(name); }
uint32_t bit(int action) { return 1u << action; }

TEST(InputBindings, DefaultsAreTheGamesKeysPlusWasd) {
  const InputBindings b;
  const struct {
    const char* key;
    uint32_t actions;
  } cases[] = {
      {"Up", bit(kActionUp)},
      {"W", bit(kActionUp)},
      {"Down", bit(kActionDown)},
      {"S", bit(kActionDown)},
      {"Left", bit(kActionLeft)},
      {"A", bit(kActionLeft)},
      {"Right", bit(kActionRight)},
      {"D", bit(kActionRight)},
      {"LeftCtrl", bit(kActionFire)},
      {"RightCtrl", bit(kActionFire)},
      {"Space", bit(kActionBomb)},
      {"LeftShift", bit(kActionRadar)},
      {"RightShift", bit(kActionRadar)},
      {"Escape", bit(kActionMenu)},
      {"F1", bit(kActionCameraNear)},
      {"F2", bit(kActionCameraMiddle)},
      {"F3", bit(kActionCameraFar)},
      {"F12", bit(kActionFrameRate)},
      {"P", bit(kActionPause)},
      {"Pause", bit(kActionPause)},
      {"Return", 0},
      {"Q", 0},
  };
  for (const auto& c : cases) {
    // Without this check a misspelt name in a row that expects no action could pass unnoticed.
    ASSERT_NE(key(c.key), 0) << c.key;
    EXPECT_EQ(b.actionsForKey(key(c.key)), c.actions) << c.key;
  }
  EXPECT_EQ(b.actionsForPadButton(kPadA), bit(kActionFire));
  EXPECT_EQ(b.actionsForPadButton(kPadB), bit(kActionBomb));
  EXPECT_EQ(b.actionsForPadButton(kPadStart), bit(kActionPause));
}

TEST(InputBindings, NamesAreThePlaceAndReadBackInAnyCase) {
  EXPECT_EQ(keyPositionName(key("leftctrl")), "LeftCtrl");
  EXPECT_EQ(keyPositionName(key("KEYPAD1")), "Keypad1");
  EXPECT_EQ(key("NoSuchKey"), 0);
  EXPECT_EQ(padButtonFromName("dpadup", 6), kPadDPadUp);
  // An unknown pad button gives -1, unlike an unknown key, which gives 0.
  EXPECT_EQ(padButtonFromName("Z", 1), -1);
}

TEST(InputBindings, ParseAndFormatRoundTrip) {
  const struct {
    const char* text;
    bool ok;
    const char* formatted;
  } cases[] = {
      {"key:F pad:X", true, "key:F pad:X"},
      {"  key:f\tkey:F  pad:x ", true, "key:F pad:X"},  // doubles are one
      {"key:F key:Nonsense", true, "key:F"},            // what names nothing is left out
      {"key:Nonsense pad:Nonsense", false, ""},         // nothing usable: the default stays
      {"", true, ""},                                   // bound to nothing, on purpose
  };
  for (const auto& c : cases) {
    Binding list[kMaxBindingsPerAction];
    int n = 0;
    // The result tells an empty text, which is valid and binds nothing, from a text in which no
    // name was usable. The list is empty in both cases, so callers must look at the result and not
    // at n.
    EXPECT_EQ(parseBindings(c.text, list, n), c.ok) << c.text;
    EXPECT_EQ(formatBindings(list, n), c.formatted) << c.text;
  }
}

TEST(InputBindings, TheOptionsReplaceOnlyWhatTheyName) {
  OptionsFile o;
  ASSERT_TRUE(
      o.parse("version = 1\nbind.fire = key:F pad:X\nbind.pause = key:Nonsense\n"
              "bind.radar =\n"));
  InputBindings b;
  b.load(o);
  EXPECT_EQ(b.actionsForKey(key("F")), bit(kActionFire));
  EXPECT_EQ(b.actionsForKey(key("LeftCtrl")), 0u) << "the fire keys are replaced";
  EXPECT_EQ(b.padButtonsFor(kActionFire), 1u << kPadX);
  EXPECT_EQ(b.actionsForKey(key("P")), bit(kActionPause)) << "an unusable value keeps the default";
  EXPECT_EQ(b.actionsForKey(key("LeftShift")), 0u) << "an empty value unbinds";
  EXPECT_EQ(b.actionsForKey(key("W")), bit(kActionUp));

  // Only what differs from the defaults (or was there) is written back.
  OptionsFile out;
  InputBindings defaults;
  defaults.store(out);
  // Storing untouched defaults must not even mark the file as changed.
  EXPECT_FALSE(out.changed());
  b.store(out);
  EXPECT_EQ(out.get("bind.fire"), "key:F pad:X");
  EXPECT_EQ(out.get("bind.radar"), "");
  // An unbound action is written as an empty value. If the line were left out, the next load would
  // bring the default keys back.
  EXPECT_TRUE(out.has("bind.radar"));
  EXPECT_FALSE(out.has("bind.up"));
}

TEST(InputBindings, RebindingTakesTheKeyFromEveryOtherAction) {
  InputBindings b;
  // A rebind replaces the action's bindings of the same kind only, so a new key leaves its pad
  // button, and takes the new key away from any action that had it.
  b.rebind(kActionFire, Binding{Binding::Key, int16_t(key("Space"))});
  EXPECT_EQ(b.actionsForKey(key("Space")), bit(kActionFire));
  EXPECT_EQ(b.actionsForKey(key("LeftCtrl")), 0u) << "fire's keys replaced";
  EXPECT_EQ(b.padButtonsFor(kActionFire), 1u << kPadA) << "its pad button stays";
  EXPECT_EQ(b.count[kActionBomb], 1) << "the bomb keeps only its pad button";
  b.rebind(kActionBomb, Binding{Binding::Pad, kPadA});
  EXPECT_EQ(b.padButtonsFor(kActionBomb), 1u << kPadA);
  EXPECT_EQ(b.padButtonsFor(kActionFire), 0u);
  // Fire has lost its pad button to the bomb by now, so only the key is left to describe.
  EXPECT_EQ(b.describe(kActionFire), "Space");
}

}  // namespace
}  // namespace hxd
