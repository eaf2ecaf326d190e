/*
 * Tells from two system error codes whether a failed file step can succeed later.
 */
#include "ctl/OutputFailure.h"

namespace mirrowen::ctl {
namespace {

constexpr std::uint32_t kAccessDenied = 5, kSharingViolation = 32, kLockViolation = 33;

bool HeldByAReader(std::uint32_t error) { return error == kSharingViolation || error == kLockViolation; }

}  // namespace

bool RetryMayMend(std::uint32_t lastError, std::uint32_t openError) {
  if (HeldByAReader(lastError)) return true;
  // Error 5 with openError 32 is mendable; 5 with 5 is not.
  return lastError == kAccessDenied && (openError == 0 || HeldByAReader(openError));
}

}  // namespace mirrowen::ctl
