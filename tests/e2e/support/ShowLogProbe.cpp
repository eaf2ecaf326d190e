// A hook DLL that Wine loads into Mirrowen's thread: it writes each change of place or show
// state of a top-level window into the test's shared block (see ShowLogProbe.h).
#include <windows.h>

#include "support/ShowLogProbe.h"
#include "testkit/SharedBlock.h"

namespace {

void Note(const CWPRETSTRUCT& call) {
  testkit::WriteSharedBlock<e2e::ShowLogBlock>(e2e::kShowLogBlock, [&](e2e::ShowLogBlock& log) {
    const int at = log.count++;
    if (at < 0 || at >= e2e::kShowLogMaxEntries) return;
    e2e::ShowLogEntry& entry = log.entries[at];
    entry.window = reinterpret_cast<std::uintptr_t>(call.hwnd);
    entry.message = call.message;
    entry.wParam = static_cast<std::uint32_t>(call.wParam);
    entry.flags = call.message == WM_WINDOWPOSCHANGED ? reinterpret_cast<const WINDOWPOS*>(call.lParam)->flags : 0;
    entry.iconic = IsIconic(call.hwnd) != FALSE;
    entry.visible = IsWindowVisible(call.hwnd) != FALSE;
  });
}

}  // namespace

// Runs after the window procedure, so the states are those the message left.
extern "C" __declspec(dllexport) LRESULT CALLBACK ShowLogHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    const bool watched =
        call->message == WM_SIZE || call->message == WM_SHOWWINDOW || call->message == WM_WINDOWPOSCHANGED;
    if (watched && !(GetWindowLongA(call->hwnd, GWL_STYLE) & WS_CHILD)) Note(*call);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
