#pragma once
// Why the output file could not be replaced, and whether trying again can mend it. Platform-free.
#include <cstdint>
#include <string>

namespace mirrowen::ctl {

// The file a failed step wrote to or moved over, as the shell found it after the failure.
struct OutputTarget {
  bool exists = false;
  bool folder = false;
  bool readOnly = false;
};

// Whether the failure may pass by itself: a sharing or lock violation, or access denied on an
// existing plain file that is not read-only, which is a reader holding it open without delete
// sharing. A folder, a read-only file, a missing folder or one we may not write to stays so.
bool RetryMayMend(std::uint32_t lastError, const OutputTarget& target);

struct OutputFailure {
  std::string reason;     // the system's text
  bool mendable = false;  // a later try may succeed (RetryMayMend)
};

}  // namespace mirrowen::ctl
