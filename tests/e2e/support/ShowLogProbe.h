#pragma once
// Shared between the show-log probe DLL and the test side: every change of place or show state
// of the hooked thread's top-level windows, as the window itself sees it, with whether it was
// minimized (iconic) and visible at that moment. A test sees states that pass too quickly to be
// caught from outside.
#include <cstdint>

namespace e2e {

inline constexpr const char* kShowLogBlock = "MirrowenE2eShowLogBlock";
inline constexpr const char* kShowLogHook = "ShowLogHook";  // WH_CALLWNDPROCRET
inline constexpr int kShowLogMaxEntries = 64;

struct ShowLogEntry {
  std::uint64_t window;
  std::uint32_t message;  // WM_SIZE, WM_SHOWWINDOW or WM_WINDOWPOSCHANGED
  std::uint32_t wParam;   // WM_SIZE's kind, WM_SHOWWINDOW's flag
  std::uint32_t flags;    // WM_WINDOWPOSCHANGED's SWP_ flags
  std::int32_t iconic;
  std::int32_t visible;
};

struct ShowLogBlock {
  std::int32_t count;  // entries written; those past kShowLogMaxEntries are counted, not kept
  ShowLogEntry entries[kShowLogMaxEntries];
};

}  // namespace e2e
