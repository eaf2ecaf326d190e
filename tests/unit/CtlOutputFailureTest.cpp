#include "ctl/OutputFailure.h"

#include <gtest/gtest.h>

namespace mirrowen::ctl {
namespace {

// Only a reader holding the file is waited out; what stays so fails at once. The second error is
// that of opening the file itself for writing, beside any reader.
TEST(CtlOutputFailure, OnlyWhatARetryCanMendIsRetried) {
  struct Case {
    const char* name;
    std::uint32_t error, openError;
    bool mendable;
  };
  const Case cases[] = {
      {"a reader holding the file without delete sharing", 5, 0, true},
      {"a reader that shares no writing either", 5, 32, true},
      {"a sharing violation", 32, 0, true},
      {"a lock violation", 33, 33, true},
      {"a sharing violation on a file that does not open", 32, 2, true},
      {"a folder, a read-only file, a file the user may not write", 5, 5, false},
      {"a folder the user may not write to", 5, 2, false},
      {"a missing folder", 3, 3, false},
      {"a missing file name", 2, 2, false},
      {"a full disk", 112, 0, false},
      {"a bad name", 123, 123, false},
  };
  for (const Case& c : cases) EXPECT_EQ(RetryMayMend(c.error, c.openError), c.mendable) << c.name;
}

}  // namespace
}  // namespace mirrowen::ctl
