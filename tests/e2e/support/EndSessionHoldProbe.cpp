// A hook DLL that Wine loads into Mirrowen's thread: it notes the answered end of the session
// and then holds the thread in its message loop (see EndSessionHoldProbe.h).
#include <windows.h>

#include "support/EndSessionHoldProbe.h"

namespace {

bool answered = false;

void Hold() {
  HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, e2e::kEndSessionHeldEvent);
  HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, e2e::kEndSessionReleaseEvent);
  if (held) SetEvent(held);
  if (release) WaitForSingleObject(release, e2e::kEndSessionHoldLimitMs);
  if (release) CloseHandle(release);
  if (held) CloseHandle(held);
}

}  // namespace

// Runs after the window procedure and before the answer reaches the sender.
extern "C" __declspec(dllexport) LRESULT CALLBACK EndSessionHoldAfterCall(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (call->message == WM_ENDSESSION && call->wParam && !answered) {
      answered = true;
      // Posted messages come before a quit, so the next GetMessage surely returns one.
      PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK EndSessionHoldOnGet(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && answered) {
    answered = false;
    Hold();
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
