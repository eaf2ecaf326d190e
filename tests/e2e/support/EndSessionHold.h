#pragma once
// The test side of the end-of-session hold: hooks Mirrowen's thread before the end is sent,
// waits until the thread is held after answering it, and lets it go on Release or at the end
// of the scope.
#include <windows.h>

#include "support/EndSessionHoldProbe.h"
#include "support/Harness.h"

namespace e2e {

class EndSessionHold {
 public:
  EndSessionHold()
      : held_(CreateEventA(nullptr, TRUE, FALSE, kEndSessionHeldEvent)),
        release_(CreateEventA(nullptr, TRUE, FALSE, kEndSessionReleaseEvent)) {}
  EndSessionHold(const EndSessionHold&) = delete;
  EndSessionHold& operator=(const EndSessionHold&) = delete;
  ~EndSessionHold() {
    Release();
    if (held_) CloseHandle(held_);
    if (release_) CloseHandle(release_);
    if (probe_) FreeLibrary(probe_);
  }

  bool Install(DWORD thread) {
    if (!held_ || !release_) return false;
    probe_ = LoadLibraryA(ExePath("e2e_end_session_hold.dll").c_str());
    if (!probe_) return false;
    const auto proc = [&](const char* name) {
      return reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe_, name)));
    };
    afterCall_ = SetWindowsHookExA(WH_CALLWNDPROCRET, proc(kEndSessionHoldAfterCall), probe_, thread);
    onGet_ = SetWindowsHookExA(WH_GETMESSAGE, proc(kEndSessionHoldOnGet), probe_, thread);
    return afterCall_ && onGet_;
  }

  bool WaitHeld(DWORD ms) const { return held_ && WaitForSingleObject(held_, ms) == WAIT_OBJECT_0; }

  void Release() {
    if (release_) SetEvent(release_);
    if (afterCall_) UnhookWindowsHookEx(afterCall_);
    if (onGet_) UnhookWindowsHookEx(onGet_);
    afterCall_ = onGet_ = nullptr;
  }

 private:
  HANDLE held_ = nullptr;
  HANDLE release_ = nullptr;
  HMODULE probe_ = nullptr;
  HHOOK afterCall_ = nullptr;
  HHOOK onGet_ = nullptr;
};

}  // namespace e2e
