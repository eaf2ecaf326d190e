/*
 * Checks the text made from a modifier mask and a key code, and what KeyToText leaves in the key
 * it is given: a code with a name stays, one without becomes 0. Picked cases cover the prefixes
 * and the codes at the edges of each range. A second test builds its own table of names and holds
 * KeyToText and KeyName against it for each 16-bit code. The last one turns shift states into
 * modifier masks.
 */
#include "hotkeys/KeyText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace mirrowen {
namespace {

// KeyToText takes the key by reference, so a case holds both the code passed in and the value that
// must be left there.
struct KeyCase {
  std::uint32_t modifiers;
  std::uint16_t key;
  const char* text;
  std::uint16_t keyAfter;
};

TEST(KeyToText, NamesCombinations) {
  // The prefixes come in the order Ctrl, Alt, Shift. "ERROR" needs an empty mask and a key without
  // a name: bit 8 writes no prefix, but it makes the mask non-zero, so {8, 0} gives an empty text.
  // A modifier's own key has no name, so Ctrl with key 17 reads "Ctrl+" and leaves 0.
  const KeyCase cases[] = {
      {0, 65, "A", 65},
      {kModControl | kModAlt, 116, "Ctrl+Alt+F5", 116},
      {kModControl | kModAlt | kModShift, 46, "Ctrl+Alt+Shift+Del", 46},
      {kModShift, 107, "Shift++", 107},
      {kModControl, 109, "Ctrl+-", 109},
      {kModShift | kModAlt | kModControl, 9, "Ctrl+Alt+Shift+Tab", 9},
      {kModControl, 17, "Ctrl+", 0},
      {kModShift, 16, "Shift+", 0},
      {kModAlt, 18, "Alt+", 0},
      {kModControl | kModShift, 16, "Ctrl+Shift+", 0},
      {0, 20, "ERROR", 0},
      {kModControl, 20, "Ctrl+", 0},
      {0, 0, "ERROR", 0},
      {8, 65, "A", 65},
      {8, 0, "", 0},
      {0x80000000u, 0, "", 0},
      {0, 108, "ERROR", 0},
      {0, 52, "4", 52},
      {0, 48, "0", 48},
      {0, 96, "Numpad 0", 96},
      {0, 105, "Numpad 9", 105},
      {0, 123, "F12", 123},
      {0, 145, "Scroll Lock", 145},
      {0, 146, "ERROR", 0},
      // The media keys and F13 to F24, and the codes on either side of them.
      {0, 124, "F13", 124},
      {kModControl | kModAlt, 124, "Ctrl+Alt+F13", 124},
      {0, 135, "F24", 135},
      {kModShift, 135, "Shift+F24", 135},
      {0, 136, "ERROR", 0},
      {kModShift, 136, "Shift+", 0},
      {0, 172, "ERROR", 0},
      {kModControl, 172, "Ctrl+", 0},
      {0, 173, "Volume Mute", 173},
      {kModControl | kModAlt | kModShift, 173, "Ctrl+Alt+Shift+Volume Mute", 173},
      {0, 174, "Volume Down", 174},
      {0, 175, "Volume Up", 175},
      {0, 176, "Next Track", 176},
      {kModAlt, 177, "Alt+Previous Track", 177},
      {0, 178, "Stop Media", 178},
      {0, 179, "Play/Pause", 179},
      {kModControl, 179, "Ctrl+Play/Pause", 179},
      {0, 180, "ERROR", 0},
      {kModAlt, 180, "Alt+", 0},
      {0, 91, "ERROR", 0},   // the Windows keys and the application key stay without a name
      {0, 93, "ERROR", 0},
      {0, 0xBC, "ERROR", 0},  // punctuation too
      {0, 0x0141, "ERROR", 0},  // a low byte that names a key does not name the 16-bit code
  };
  for (const KeyCase& c : cases) {
    // A copy, because the call may set it to 0 while the messages below still need the code that
    // went in.
    std::uint16_t key = c.key;
    EXPECT_EQ(KeyToText(c.modifiers, key), c.text)
        << "modifiers " << c.modifiers << " key " << c.key;
    EXPECT_EQ(key, c.keyAfter) << "modifiers " << c.modifiers << " key " << c.key;
  }
}

// The key table written out again, code by code, so that every one of the 65536 codes is
// checked against it: a wrong name, a missing key or an extra one all show.
std::map<std::uint16_t, std::string> ExpectedNames() {
  std::map<std::uint16_t, std::string> names = {
      {8, "Backspace"},  {9, "Tab"},        {13, "Enter"},      {19, "Pause"},
      {27, "Esc"},       {32, "Space"},     {33, "Page Up"},    {34, "Page Down"},
      {35, "End"},       {36, "Home"},      {37, "Left"},       {38, "Up"},
      {39, "Right"},     {40, "Down"},      {44, "Print Screen"}, {45, "Ins"},
      {46, "Del"},       {106, "*"},        {107, "+"},         {109, "-"},
      {110, "."},        {111, "/"},        {144, "Num Lock"},  {145, "Scroll Lock"},
      {173, "Volume Mute"}, {174, "Volume Down"}, {175, "Volume Up"}, {176, "Next Track"},
      {177, "Previous Track"}, {178, "Stop Media"}, {179, "Play/Pause"}};
  // The digit row starts at 0x30 and the numpad at 0x60: digit 4 gives code 52 "4" and code 100
  // "Numpad 4".
  for (int digit = 0; digit <= 9; ++digit) {
    names[static_cast<std::uint16_t>(0x30 + digit)] = std::to_string(digit);
    names[static_cast<std::uint16_t>(0x60 + digit)] = "Numpad " + std::to_string(digit);
  }
  // The letter keys have the codes of the capital letters, 65 to 90.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    names[static_cast<std::uint16_t>(letter)] = std::string(1, letter);
  }
  // F1 is 0x70, hence the base one below it: f = 13 gives 124 and f = 24 gives 135.
  for (int f = 1; f <= 24; ++f) {
    names[static_cast<std::uint16_t>(0x6F + f)] = "F" + std::to_string(f);
  }
  return names;
}

TEST(KeyToText, EveryCodeAgainstTheKeyTable) {
  const std::map<std::uint16_t, std::string> names = ExpectedNames();
  // Two entries for one code would merge in the map without a sound; the count shows it before the
  // table is used as the measure.
  ASSERT_EQ(names.size(), 101u);  // 24 named keys, 10 digits, 26 letters, 10 numpad keys, F1 to F24, 7 media keys
  // The counter is wider than the codes: a 16-bit one would wrap from 0xFFFF to 0 and the loop
  // would not end.
  for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
    const auto found = names.find(static_cast<std::uint16_t>(code));
    const bool named = found != names.end();
    // One empty mask and one with prefixes, because a code without a name reads "ERROR" in the
    // first case and just the prefix in the second.
    for (const std::uint32_t modifiers : {0u, kModControl | kModShift}) {
      std::uint16_t key = static_cast<std::uint16_t>(code);
      const std::string text = KeyToText(modifiers, key);
      const std::string prefix = modifiers == 0 ? "" : "Ctrl+Shift+";
      // ASSERT stops at the first wrong code, where EXPECT could print many thousands of failures.
      ASSERT_EQ(text, named ? prefix + found->second : modifiers == 0 ? "ERROR" : prefix) << code;
      ASSERT_EQ(key, named ? code : 0u) << code;
    }
    const char* name = KeyName(static_cast<std::uint16_t>(code));
    ASSERT_EQ(name != nullptr, named) << code;
  }
}

TEST(ShiftToModifiers, MapsOnlyShiftAltCtrl) {
  EXPECT_EQ(ShiftToModifiers({}), 0u);
  // Alt is 1, Ctrl 2 and Shift 4, which add up to 7.
  EXPECT_EQ(ShiftToModifiers({.Shift = true, .Alt = true, .Ctrl = true}), 7u);
  EXPECT_EQ(ShiftToModifiers({.Ctrl = true}), kModControl);
  EXPECT_EQ(ShiftToModifiers({.Alt = true}), kModAlt);
  EXPECT_EQ(ShiftToModifiers({.Shift = true}), kModShift);
  // The mouse flags of a shift state must not leak into the mask.
  EXPECT_EQ(ShiftToModifiers({.Left = true, .Right = true, .Middle = true, .Double = true}), 0u);
}

}  // namespace
}  // namespace mirrowen
