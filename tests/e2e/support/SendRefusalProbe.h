#pragma once
// Shared between the send-refusal probe DLL and the test side. Loaded into mirrowen.exe or
// mirrowenctl.exe, the probe points the exe's import of SendMessageTimeoutA at a stand-in that,
// while refuse is set, fails every send with ERROR_ACCESS_DENIED at once, as the system does for
// a window of a process that runs elevated above the sender; otherwise it passes the call on.
#include <cstdint>

namespace e2e {

inline constexpr const char* kSendRefusalBlock = "MirrowenE2eSendRefusalBlock";
// Does nothing: hooked as WH_GETMESSAGE into a running Mirrowen to load the probe there.
inline constexpr const char* kSendRefusalHook = "SendRefusalHook";

struct SendRefusalBlock {
  std::int32_t refuse;   // set by the test
  std::int32_t patched;  // the number of processes whose import points at the stand-in
  std::int32_t refused;  // sends refused
};

}  // namespace e2e
