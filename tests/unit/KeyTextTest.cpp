#include "hotkeys/KeyText.h"

#include <gtest/gtest.h>

namespace mirrowen {
namespace {

struct KeyCase {
  std::uint32_t modifiers;
  std::uint16_t key;
  const char* text;
  std::uint16_t keyAfter;
};

TEST(KeyToText, NamesCombinations) {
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
      {0, 124, "ERROR", 0},
      {0, 145, "Scroll Lock", 145},
      {0, 146, "ERROR", 0},
      {0, 0x0141, "ERROR", 0},  // a low byte that names a key does not name the 16-bit code
  };
  for (const KeyCase& c : cases) {
    std::uint16_t key = c.key;
    EXPECT_EQ(KeyToText(c.modifiers, key), c.text) << "modifiers " << c.modifiers << " key " << c.key;
    EXPECT_EQ(key, c.keyAfter) << "modifiers " << c.modifiers << " key " << c.key;
  }
}

TEST(KeyToText, ExactlyEightyTwoCodesHaveNames) {
  int named = 0;
  for (std::uint32_t code = 0; code <= 0xFFFF; ++code) {
    std::uint16_t key = static_cast<std::uint16_t>(code);
    const std::string text = KeyToText(0, key);
    if (key != 0) {
      ++named;
      EXPECT_EQ(key, code);
      EXPECT_NE(text, "ERROR");
      EXPECT_FALSE(text.empty());
    } else {
      EXPECT_EQ(text, "ERROR") << code;
    }
  }
  EXPECT_EQ(named, 82);
}

TEST(ShiftToModifiers, MapsOnlyShiftAltCtrl) {
  EXPECT_EQ(ShiftToModifiers({}), 0u);
  EXPECT_EQ(ShiftToModifiers({.Shift = true, .Alt = true, .Ctrl = true}), 7u);
  EXPECT_EQ(ShiftToModifiers({.Ctrl = true}), kModControl);
  EXPECT_EQ(ShiftToModifiers({.Alt = true}), kModAlt);
  EXPECT_EQ(ShiftToModifiers({.Shift = true}), kModShift);
  EXPECT_EQ(ShiftToModifiers({.Left = true, .Right = true, .Middle = true, .Double = true}), 0u);
}

}  // namespace
}  // namespace mirrowen
