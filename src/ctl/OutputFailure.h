#pragma once
// Why the output file could not be replaced, and whether trying again can mend it. Platform-free.
#include <cstdint>
#include <string>

namespace mirrowen::ctl {

// Whether a failed step may pass by itself. lastError is the step's error; openError that of
// opening the file it wrote or moved over for writing, beside any reader (0 when it opened). A
// sharing or lock violation is a reader's, and so is access denied on a file that opens for
// writing: a reader holding it open without delete sharing. What does not open stays so: a
// folder, a read-only file, one the user may not write to, a folder missing or not writable.
bool RetryMayMend(std::uint32_t lastError, std::uint32_t openError);

struct OutputFailure {
  std::string reason;     // the system's text
  bool mendable = false;  // a later try may succeed (RetryMayMend)
};

}  // namespace mirrowen::ctl
