#include "ctl/Win32MirrowenWindow.h"

#include <windows.h>

namespace ctl {

namespace {

// A running Mirrowen answers at once; one that has not within the time the system gives a window
// before it counts as hung is taken for none.
constexpr UINT kAnswerTimeoutMs = 5000;

}  // namespace

// Every top-level window of the class is asked in turn: the first that answers with the mark is
// Mirrowen's.
std::optional<std::uint32_t> Win32MirrowenWindow::Ask(mirrowen::SuspendRequest request) {
  const UINT message = RegisterWindowMessageA(mirrowen::kSuspendMessageName);
  if (message == 0) return std::nullopt;
  for (HWND window = FindWindowExA(nullptr, nullptr, mirrowen::kMainWindowClass, nullptr); window;
       window = FindWindowExA(nullptr, window, mirrowen::kMainWindowClass, nullptr)) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, message, static_cast<WPARAM>(request), 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs,
                             &answer))
      continue;
    const auto value = static_cast<std::uint32_t>(answer);
    if ((value & mirrowen::kSuspendAnswerMarkMask) == mirrowen::kSuspendAnswerMark) return value;
  }
  return std::nullopt;
}

}  // namespace ctl
