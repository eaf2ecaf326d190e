/*
 * Checks when the first-start balloon becomes pending. Start gets the state of the stored record
 * and a callback for the shell's major version; Pending then tells the outcome.
 */
#include "ui/FirstStartBalloon.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace mirrowen {
namespace {

TEST(FirstStartBalloonTest, OnlyAStartWithNoValueOnAVersion5ShellShowsItAndAsksTheShellOnlyThen) {
  struct Case {
    const char* name;
    StoredRecord stored;
    std::uint32_t shellMajor;
    bool pending;
    bool asksShell;
  };
  const Case cases[] = {
      {"no value, shell 6", StoredRecord::Absent, 6, true, true},
      {"no value, shell 5", StoredRecord::Absent, 5, true, true},
      {"no value, shell 4.71", StoredRecord::Absent, 4, false, true},
      {"no value, no DllGetVersion", StoredRecord::Absent, 0, false, true},
      {"a record", StoredRecord::Present, 6, false, false},
      {"a value that cannot be used", StoredRecord::Unusable, 6, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstStartBalloon balloon;
    // Counts the callback's runs, since a right outcome alone wouldn't show a needless question to
    // the shell. With a present or unusable record the count must stay 0, even for shell 6.
    int asked = 0;
    balloon.Start(c.stored, [&] {
      ++asked;
      return c.shellMajor;
    });
    EXPECT_EQ(balloon.Pending(), c.pending);
    EXPECT_EQ(asked, c.asksShell ? 1 : 0);
  }
}

}  // namespace
}  // namespace mirrowen
