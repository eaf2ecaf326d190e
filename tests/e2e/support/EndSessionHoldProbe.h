#pragma once
// Shared between the end-of-session hold DLL and the test side. Once a window of the hooked
// thread has answered WM_ENDSESSION(TRUE), the thread stops in its next GetMessage until the
// test lets it go: whatever the program would do after the answer has not happened while the
// test looks, as if the system had ended it there.
namespace e2e {

inline constexpr const char* kEndSessionHoldAfterCall = "EndSessionHoldAfterCall";  // WH_CALLWNDPROCRET
inline constexpr const char* kEndSessionHoldOnGet = "EndSessionHoldOnGet";          // WH_GETMESSAGE
inline constexpr const char* kEndSessionHeldEvent = "MirrowenE2eEndSessionHeld";
inline constexpr const char* kEndSessionReleaseEvent = "MirrowenE2eEndSessionRelease";
inline constexpr unsigned long kEndSessionHoldLimitMs = 60000;  // a test that never releases

}  // namespace e2e
