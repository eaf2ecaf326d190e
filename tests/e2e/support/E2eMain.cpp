#include <windows.h>

#include <cstdlib>
#include <gtest/gtest.h>

// A test program must never stop at a dialog: no error boxes, no abort boxes.
int main(int argc, char** argv) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  _set_error_mode(_OUT_TO_STDERR);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
