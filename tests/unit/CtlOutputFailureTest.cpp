#include "ctl/OutputFailure.h"

#include <gtest/gtest.h>

namespace mirrowen::ctl {
namespace {

// Only a reader holding a plain file is waited out; what stays so fails at once.
TEST(CtlOutputFailure, OnlyWhatARetryCanMendIsRetried) {
  struct Case {
    const char* name;
    std::uint32_t error;
    OutputTarget target;
    bool mendable;
  };
  const OutputTarget plainFile{true, false, false}, folder{true, true, false}, readOnly{true, false, true},
      none{false, false, false};
  const Case cases[] = {
      {"a reader holding the file", 5, plainFile, true},
      {"a sharing violation", 32, plainFile, true},
      {"a lock violation", 33, plainFile, true},
      {"a sharing violation on a new file", 32, none, true},
      {"a folder as the target", 5, folder, false},
      {"a read-only file", 5, readOnly, false},
      {"a folder we may not write to", 5, none, false},
      {"a missing folder", 3, none, false},
      {"a missing file name", 2, none, false},
      {"a full disk", 112, plainFile, false},
      {"a bad name", 123, none, false},
  };
  for (const Case& c : cases) EXPECT_EQ(RetryMayMend(c.error, c.target), c.mendable) << c.name;
}

}  // namespace
}  // namespace mirrowen::ctl
