#include "ctl/OutputFailure.h"

namespace mirrowen::ctl {

bool RetryMayMend(std::uint32_t lastError, const OutputTarget& target) {
  constexpr std::uint32_t kAccessDenied = 5, kSharingViolation = 32, kLockViolation = 33;
  if (lastError == kSharingViolation || lastError == kLockViolation) return true;
  return lastError == kAccessDenied && target.exists && !target.folder && !target.readOnly;
}

}  // namespace mirrowen::ctl
