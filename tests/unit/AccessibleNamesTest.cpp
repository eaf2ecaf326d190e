#include "ui/AccessibleNames.h"

#include <gtest/gtest.h>

#include "hotkeys/HotKeySlot.h"

namespace mirrowen {
namespace {

struct NameCase {
  int id;
  const char* field;
  const char* box;
};

// Every id outside the eight rows names nothing, so no control is announced under a wrong action.
TEST(AccessibleNames, EachRowIsNamedByItsAction) {
  const NameCase cases[] = {
      {1, "Previous hot key", "Previous hot key on"},
      {2, "Play hot key", "Play hot key on"},
      {3, "Pause hot key", "Pause hot key on"},
      {4, "Stop hot key", "Stop hot key on"},
      {5, "Next hot key", "Next hot key on"},
      {6, "Open File(s) hot key", "Open File(s) hot key on"},
      {7, "Volume Up hot key", "Volume Up hot key on"},
      {8, "Volume Down hot key", "Volume Down hot key on"},
      {0, "", ""},
      {kHotKeyCount + 1, "", ""},
      {-1, "", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(KeyFieldName(c.id), c.field);
    EXPECT_EQ(KeyBoxName(c.id), c.box);
  }
}

}  // namespace
}  // namespace mirrowen
